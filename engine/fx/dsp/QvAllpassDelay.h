#pragma once

#include <cstddef>
#include <vector>

// Schroeder allpass with a fixed delay of N samples: the plate's input diffusers and the tank's
// second allpass in each branch.
struct QvAllpassDelay
{
    // N = trunc(seconds x rate); a zeroed ring.
    void prepare (double newSampleRate, double seconds);
    void clear() noexcept;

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

    int getLength() const noexcept   { return length; }

    float sampleRate = 44100.0f;
    float delaySeconds = 0.0f;
    float g = 0.5f;

    // The ring, public as the rest of this plain structure: the plate runs its loops on local copies.
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int length = 1;
    int position = 0;
};
