/*
 * Smooths up to two channels in place, moving towards the input by one coefficient while it lies
 * above the state and by another otherwise.
 */
#include "engine/fx/QvSlewSmoother.h"

void QvSlewSmoother::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer ((size_t) channel);
        auto s = state[channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i];
            s += (x - s) * (x > s ? riseCoef : fallCoef);
            samples[i] = s;
        }

        // A state within 1e-8 of zero is stored as zero, so decay cannot linger in denormals.
        state[channel] = (s >= -1.0e-8f && s <= 1.0e-8f) ? 0.0f : s;
    }
}
