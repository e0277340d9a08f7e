/*
 * Turns a ramp time into whole steps, rounded down and never negative.
 */
#include "engine/fx/dsp/QvRampLength.h"

#include <algorithm>
#include <cmath>

int QvRampLength::steps (double sampleRate, double seconds) noexcept
{
    return std::max (0, (int) std::floor (sampleRate * seconds));
}

int QvRampLength::nodeSteps (double sampleRate) noexcept
{
    return steps (sampleRate, 0.0004);
}

int QvRampLength::switchSteps (double sampleRate) noexcept
{
    // At 50 kHz the single-precision value gives 19.9999995, so 19 steps rather than 20.
    return steps (sampleRate, (double) 0.0004f);
}
