#pragma once

#include <atomic>

#include <juce_dsp/juce_dsp.h>

#include "engine/fx/dsp/QvNodeRamp.h"

// The comb's sweep: a phase 0..1 per sample for the left channel and, offset by stereoOffset, for
// the right one. The rate glides through its ramp with the phase running on.
struct QvPhaseLfo
{
    QvPhaseLfo() noexcept;

    // Rate, ramp length (10 ms) and phase 0.
    void prepare (double newSampleRate) noexcept;

    // Any thread; the rate glides there from the next block.
    void setRate (float hz) noexcept   { rateRamp.setTargetValue (hz); }

    // Phases of the next numSamples samples into left and right (each holding numSamples).
    void render (float* left, float* right, int numSamples) noexcept;

    QvNodeRamp rateRamp { 0.1f };
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float phase = 0.0f;
    std::atomic<float> stereoOffset { 0.0f };
};
