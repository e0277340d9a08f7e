#pragma once

#include <cstddef>
#include <vector>

// A fixed delay of N samples: the short delay in each branch of the plate's tank.
struct QvPlainDelay
{
    void prepare (double newSampleRate, double seconds);
    void clear() noexcept;

    // Oldest value out, x in, on a ring whose position the caller holds; `position` moves on.
    static inline float step (float* ring, int length, int& position, float x) noexcept
    {
        const auto y = ring[position];
        ring[position] = x;

        if (++position >= length)
            position = 0;

        return y;
    }

    int getLength() const noexcept   { return length; }

    float sampleRate = 44100.0f;
    float delaySeconds = 0.0f;

    // The ring, public as the rest of this plain structure: the plate runs its loops on local copies.
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int length = 1;
    int position = 0;
};
