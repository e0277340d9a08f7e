/*
 * Measures a finished render once, in the constructor, and keeps one result per channel; the
 * queries and describe() only read those results. Non-finite samples are counted apart from the
 * levels, so the report stays readable when a render contains them.
 */
#include "QvRenderLevels.h"
#include <cmath>

QvRenderLevels::QvRenderLevels (const juce::AudioBuffer<float>& render)
{
    const auto numSamples = render.getNumSamples();

    for (int ch = 0; ch < render.getNumChannels(); ++ch)
    {
        Channel result;
        double sumOfSquares = 0.0;
        const auto* samples = render.getReadPointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto s = samples[i];

            // One NaN in the sum would turn the whole channel's RMS into NaN.
            if (! std::isfinite (s))
            {
                ++result.nonFinite;
                continue;
            }

            result.peak = std::max (result.peak, std::abs (s));
            sumOfSquares += (double) s * (double) s;
        }

        // Skipped samples still count in the divisor, so they weigh as zeros; an empty render
        // keeps 0.
        if (numSamples > 0)
            result.rms = (float) std::sqrt (sumOfSquares / numSamples);

        channels.push_back (result);
    }
}

bool QvRenderLevels::isSilent() const noexcept
{
    // The test is exact: a single non-zero sample, however quiet, already counts as sound.
    for (auto& c : channels)
        if (c.peak != 0.0f || c.nonFinite != 0)
            return false;

    return true;
}

int QvRenderLevels::getNonFiniteCount() const noexcept
{
    int count = 0;

    for (auto& c : channels)
        count += c.nonFinite;

    return count;
}

juce::String QvRenderLevels::toDbfs (float linear)
{
    // Zero has no finite logarithm, so it gets a fixed text; 0.5 gives -6.02 dBFS.
    if (linear <= 0.0f)
        return "-inf dBFS";

    return juce::String (20.0 * std::log10 ((double) linear), 2) + " dBFS";
}

juce::String QvRenderLevels::describe() const
{
    static const char* const stereoNames[] = { "left", "right" };
    juce::String text;

    for (size_t ch = 0; ch < channels.size(); ++ch)
    {
        const auto& c = channels[ch];
        const juce::String name = channels.size() == 2 ? stereoNames[ch] : "channel " + juce::String (ch + 1);

        text << name.paddedRight (' ', 6) << "  peak " << toDbfs (c.peak).paddedLeft (' ', 12)
             << " (" << juce::String (c.peak, 6) << ")"
             << "  RMS " << toDbfs (c.rms).paddedLeft (' ', 12)
             << " (" << juce::String (c.rms, 6) << ")";

        if (c.nonFinite > 0)
            text << "  " << c.nonFinite << " non-finite samples";

        text << juce::newLine;
    }

    return text;
}
