#pragma once

#include "engine/fx/dsp/QvFixedDelayRing.h"

// A fixed delay of N samples: the short delay in each branch of the plate's tank.
struct QvPlainDelay : QvFixedDelayRing
{
    // Oldest value out, x in, on a ring whose position the caller holds; `position` moves on.
    static inline float step (float* ring, int length, int& position, float x) noexcept
    {
        const auto y = ring[position];
        ring[position] = x;

        if (++position >= length)
            position = 0;

        return y;
    }
};
