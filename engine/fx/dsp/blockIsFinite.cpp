#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getChannelPointer (channel);

        // x * 0 is 0 for every finite x and NaN otherwise, in whatever order the products are
        // summed; sixteen sums (four vectors) keep the additions from waiting on each other.
        constexpr size_t numSums = 16;
        float sums[numSums] {};
        size_t i = 0;

        for (; i + numSums <= numSamples; i += numSums)
            for (size_t lane = 0; lane < numSums; ++lane)
                sums[lane] += samples[i + lane] * 0.0f;

        for (; i < numSamples; ++i)
            sums[0] += samples[i] * 0.0f;

        float total = 0.0f;

        for (const auto sum : sums)
            total += sum;

        if (! std::isfinite (total))
            return false;
    }

    return true;
}
