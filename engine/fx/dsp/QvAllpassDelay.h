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

    // The step on n samples in place over n ring slots in a row that hold the values written one
    // turn before: no sample waits on another, so the loop vectorises.
    static inline void stepStraight (float* __restrict slots, float g, float* __restrict samples, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const auto z = slots[i];
            const auto v = samples[i] - g * z;
            slots[i] = v;
            samples[i] = g * v + z;
        }
    }

    float g = 0.5f;
};
