/*
 * Overwrites NaN and infinite samples in place; the whole-buffer form hands its full range to the
 * ranged one.
 */
#include "engine/sample/zeroNonFinite.h"

#include <cmath>

void zeroNonFinite (juce::AudioBuffer<float>& buffer) noexcept
{
    zeroNonFinite (buffer, 0, buffer.getNumSamples());
}

void zeroNonFinite (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    // Returns before getWritePointer, which would drop the buffer's cleared flag.
    if (numSamples <= 0)
        return;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel, startSample);

        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }
}
