#include "engine/fx/dsp/QvOnePoleFilter.h"

#include <cmath>

QvOnePoleFilter::QvOnePoleFilter (float initialCutoff) noexcept
{
    setCutoff (initialCutoff);
}

void QvOnePoleFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = juce::jmax ((float) newSampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    setCutoff (cutoff);
}

void QvOnePoleFilter::setCutoff (float frequencyHz) noexcept
{
    cutoff = frequencyHz;

    // Prewarped at the rate's Nyquist the tangent turns negative and the integrator unstable; a
    // cutoff at or above half the rate (only reachable below 14 kHz rates) is held just under it.
    const auto warped = juce::jlimit (0.0f, 0.4999f * sampleRate, cutoff);
    const auto t = std::tan (juce::MathConstants<float>::twoPi * warped * invSampleRate * 0.5f)
                     * (2.0f * sampleRate) * invSampleRate * 0.5f;
    g = t / (1.0f + t);
}

void QvOnePoleFilter::processLowPass (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer ((size_t) channel);
        auto s = state[channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto v = (samples[i] - s) * g;
            const auto low = s + v;
            s = low + v;
            samples[i] = low;
        }

        state[channel] = std::abs (s) <= 1.0e-8f ? 0.0f : s;
    }
}

void QvOnePoleFilter::reset() noexcept
{
    state[0] = state[1] = 0.0f;
}
