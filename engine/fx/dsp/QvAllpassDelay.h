#pragma once

#include "engine/fx/dsp/QvFixedDelayRing.h"

// Schroeder allpass with a fixed delay of N samples: the plate's input diffusers and the tank's
// second allpass in each branch.
struct QvAllpassDelay : QvFixedDelayRing
{
    // One sample through an allpass whose state is held by the caller (the tank's loop keeps it in
    // locals); `position` moves on.
    static inline float step (float* ring, int length, int& position, float g, float x) noexcept
    {
        const auto z = ring[position];
        const auto v = x - g * z;
        ring[position] = v;

        if (++position >= length)
            position = 0;

        return g * v + z;
    }

    void process (float* samples, int numSamples) noexcept;

    float g = 0.5f;
};
