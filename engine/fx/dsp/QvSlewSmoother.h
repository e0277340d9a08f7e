#pragma once

#include <juce_dsp/juce_dsp.h>

// One-pole glide per channel with separate coefficients for rising and falling input: the delay
// times of the comb and the delay glide through it.
struct QvSlewSmoother
{
    // Each of one channel's samples is replaced by the glided value; a state within 1e-8 of 0 is
    // flushed to 0 after the block.
    void processChannel (int channel, float* samples, int numSamples) noexcept;

    // The glide of one channel towards a target held over numSamples, into samples. A glide that
    // has arrived, or whose next step rounds away to nothing (a one-pole stops short of its target
    // in single precision), gives that value on every sample and need not run.
    void processSteady (int channel, float target, float* samples, int numSamples) noexcept;

    // Lands a channel on a value, so that the next block starts there without a glide.
    void setState (int channel, float value) noexcept   { state[channel] = value; }

    static float flushed (float s) noexcept;

    float sampleRate = 44100.0f;
    float state[2] = { 0.0f, 0.0f };
    float riseCoef = 1.0f;
    float fallCoef = 1.0f;
};
