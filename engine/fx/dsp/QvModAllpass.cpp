/*
 * Prepares the window, timing and ring that the tank's loop then reads and advances in its own
 * locals. The window's 0 to 1 scales depthSeconds, which is added to baseSeconds.
 */
#include "engine/fx/dsp/QvModAllpass.h"

#include "engine/fx/dsp/QvPlateLength.h"

#include <algorithm>

QvModAllpass::QvModAllpass()
{
    // Not clamped, unlike the comb's window: it stays within 0 to 1 on its own.
    window.initialise ([] (float p)
    {
        constexpr auto twoPi = juce::MathConstants<float>::twoPi;
        // Starts at 0.46 - 0.5 + 0.04 = 0 and peaks at p = 0.5 with 0.46 + 0.5 + 0.04 = 1.
        return 0.46f - 0.5f * std::cos (twoPi * p) + 0.04f * std::cos (2.0f * twoPi * p);
    }, 0.0f, 1.0f, 128);
}

void QvModAllpass::prepare (double newSampleRate, double seconds)
{
    sampleRate = juce::jmax ((float) newSampleRate, 1000.0f);
    delaySeconds = (float) seconds;
    depthSeconds = 16.0f / sampleRate;
    baseSeconds = delaySeconds - depthSeconds;
    k = 0.7f;
    lfoIncrement = 0.1f / sampleRate;
    lfoPhase = 0.0f;

    // The extra slot keeps a read at the full delay off the slot about to be written.
    ringSize = QvPlateLength::samplesFor (seconds, (double) sampleRate) + 1;
    ring.assign ((size_t) ringSize, 0.0f);
    position = 0;
}

void QvModAllpass::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    lfoPhase = 0.0f;
}
