#pragma once

#include <cstddef>
#include <vector>

// The plate's pre-delay: a one-second ring on the mono input.
struct QvPreDelayLine
{
    // preLength = trunc(rate), a zeroed ring and no delay.
    void prepare (double sampleRate);
    void clear() noexcept;

    // 0 to preLength - 1.
    void setDelay (int samples) noexcept;

    inline float processSample (float x) noexcept
    {
        auto read = writePosition - preDelay;
        if (read < 0)
            read += preLength;

        const auto y = ring[(size_t) read];
        ring[(size_t) writePosition] = x;

        if (++writePosition >= preLength)
            writePosition = 0;

        return y;
    }

    void process (float* samples, int numSamples) noexcept;

    // The same on any ring of `length` samples whose write position the caller keeps: each sample
    // leaves for the ring and the one written `delay` samples before it (a whole turn for 0) takes
    // its place. The limiter's look-ahead delay runs on it too.
    static void delayInPlace (float* ring, int length, int& writePosition, int delay, float* samples, int numSamples) noexcept;

    // The same, each sample leaving the delay times its gain from `gains`: the limiter's gain curve
    // taken in the same pass.
    static void delayInPlace (float* ring, int length, int& writePosition, int delay, float* samples, int numSamples,
                              const float* gains) noexcept;

    int getLength() const noexcept   { return preLength; }
    int getDelay() const noexcept    { return preDelay; }

    // The ring, public as the rest of this plain structure: the plate runs its loops on local copies.
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int preLength = 1;
    int writePosition = 0;
    int preDelay = 0;
};
