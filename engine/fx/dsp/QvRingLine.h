#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The comb's and the delay's line memory: per channel a ring of length + 1 samples (the buffer
// holds one more) and a write position. A read interpolates linearly between the sample `whole`
// behind the write position and the one before it, so a whole delay of `length` still has its
// neighbour inside the ring.
struct QvRingLine
{
    // Clears the memory and puts every write position at `length`.
    void allocate (int numChannels, int newLength);

    // Zeroes the memory; the write positions stay.
    void clear() noexcept                        { buffer.clear(); }

    int getNumChannels() const noexcept          { return buffer.getNumChannels(); }
    int getRingSize() const noexcept             { return length + 1; }
    float* getChannel (int channel) noexcept     { return buffer.getWritePointer (channel); }

    static inline float read (const float* line, int position, int ringSize, int whole, float frac) noexcept
    {
        auto ia = position - whole;
        if (ia < 0)
            ia += ringSize;

        const auto ib = ia == 0 ? ringSize - 1 : ia - 1;
        const auto a = line[ia];
        return a + (line[ib] - a) * frac;
    }

    juce::AudioBuffer<float> buffer;
    int length = 0;
    int writePosition[2] = { 0, 0 };
};
