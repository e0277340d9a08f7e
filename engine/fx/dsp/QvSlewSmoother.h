#pragma once

#include <juce_dsp/juce_dsp.h>

// One-pole glide per channel with separate coefficients for rising and falling input: the delay
// times of the comb and the delay glide through it.
struct QvSlewSmoother
{
    // Each sample of each channel (at most two) is replaced by the glided value; states within
    // 1e-8 of 0 are flushed to 0 after the block.
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    // The same for one channel's samples.
    void processChannel (int channel, float* samples, int numSamples) noexcept;

    // Lands a channel on a value, so that the next block starts there without a glide.
    void setState (int channel, float value) noexcept   { state[channel] = value; }

    float sampleRate = 44100.0f;
    float state[2] = { 0.0f, 0.0f };
    float riseCoef = 1.0f;
    float fallCoef = 1.0f;
};
