/*
 * Glides a channel's value towards its input and keeps the state from block to block. A held
 * target takes a shortcut past the per-sample recursion once that recursion can no longer move the
 * value.
 */
#include "engine/fx/dsp/QvSlewSmoother.h"

void QvSlewSmoother::processSteady (int channel, float target, float* samples, int numSamples) noexcept
{
    const auto s = state[channel];

    if (s == target)
    {
        juce::FloatVectorOperations::fill (samples, target, numSamples);
        return;
    }

    // Once one step leaves the value where it is, every later step computes the same.
    const auto next = s + (target - s) * (target > s ? riseCoef : fallCoef);

    if (next == s)
    {
        juce::FloatVectorOperations::fill (samples, next, numSamples);
        state[channel] = flushed (next);
        return;
    }

    // The target fills the buffer first because processChannel reads its input from the samples it
    // overwrites.
    juce::FloatVectorOperations::fill (samples, target, numSamples);
    processChannel (channel, samples, numSamples);
}

void QvSlewSmoother::processChannel (int channel, float* samples, int numSamples) noexcept
{
    auto s = state[channel];
    const auto rise = riseCoef, fall = fallCoef;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        // With a rise coefficient of 0.5, a state of 0 and inputs of 1 give 0.5, 0.75, 0.875.
        s += (x - s) * (x > s ? rise : fall);
        samples[i] = s;
    }

    state[channel] = flushed (s);
}

// Without this, a glide decaying to 0 would linger in denormal numbers, which are slow to compute.
float QvSlewSmoother::flushed (float s) noexcept
{
    return (s >= -1.0e-8f && s <= 1.0e-8f) ? 0.0f : s;
}
