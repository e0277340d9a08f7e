#include "engine/fx/dsp/QvPhaseLfo.h"

#include <cmath>

namespace
{
// Phases are never negative, so truncation is the floor, without a library call.
inline float wrapPhase (float p) noexcept
{
    return p >= 1.0f ? p - (float) (int) p : p;
}
} // namespace

QvPhaseLfo::QvPhaseLfo() noexcept
{
    rateRamp.prepare (0);
}

void QvPhaseLfo::prepare (double newSampleRate) noexcept
{
    sampleRate = juce::jmax ((float) newSampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    rateRamp.prepare ((int) std::floor (sampleRate * 0.01f));
    phase = 0.0f;
}

void QvPhaseLfo::render (float* left, float* right, int numSamples) noexcept
{
    rateRamp.takeOverTarget();

    const auto offset = stereoOffset.load (std::memory_order_relaxed);
    auto p = phase;

    // A settled rate gives one increment for the whole block.
    const auto moving = rateRamp.isMoving();
    const auto steadyIncrement = rateRamp.getTargetValue() * invSampleRate;

    for (int j = 0; j < numSamples; ++j)
    {
        left[j] = p;
        right[j] = offset > 0.0f ? wrapPhase (p + offset) : p;

        const auto increment = moving ? rateRamp.getNextValue() * invSampleRate : steadyIncrement;
        p = wrapPhase (p + increment);
    }

    phase = p;
}
