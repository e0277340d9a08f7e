#pragma once
#include <vector>

// The ring of N samples under the plate's fixed delays and allpasses, with its length set from
// seconds at a rate: N = trunc(seconds x rate), at least one sample.
struct QvFixedDelayRing
{
    // A zeroed ring of the new length.
    void prepare (double newSampleRate, double seconds);
    void clear() noexcept;

    int getLength() const noexcept   { return length; }

    float sampleRate = 44100.0f;
    float delaySeconds = 0.0f;
    // The ring, public as the rest of this plain structure: the plate runs its loops on local copies.
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int length = 1;
    int position = 0;
};
