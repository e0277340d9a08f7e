#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getChannelPointer (channel);

        // x * 0 is 0 for every finite x and NaN otherwise; four sums keep the loop short.
        float sums[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        size_t i = 0;

        for (; i + 4 <= numSamples; i += 4)
            for (size_t lane = 0; lane < 4; ++lane)
                sums[lane] += samples[i + lane] * 0.0f;

        for (; i < numSamples; ++i)
            sums[0] += samples[i] * 0.0f;

        if (! std::isfinite (sums[0] + sums[1] + sums[2] + sums[3]))
            return false;
    }

    return true;
}
