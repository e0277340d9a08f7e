#include "engine/fx/dsp/QvSlewSmoother.h"

void QvSlewSmoother::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), 2);

    for (int channel = 0; channel < numChannels; ++channel)
        processChannel (channel, block.getChannelPointer ((size_t) channel), (int) block.getNumSamples());
}

void QvSlewSmoother::processChannel (int channel, float* samples, int numSamples) noexcept
{
    auto s = state[channel];
    const auto rise = riseCoef, fall = fallCoef;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        s += (x - s) * (x > s ? rise : fall);
        samples[i] = s;
    }

    state[channel] = (s >= -1.0e-8f && s <= 1.0e-8f) ? 0.0f : s;
}
