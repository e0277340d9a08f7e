/*
 * Runs the allpass over a buffer in place, split wherever the ring wraps.
 */
#include "engine/fx/dsp/QvAllpassDelay.h"

#include <algorithm>

void QvAllpassDelay::process (float* samples, int numSamples) noexcept
{
    auto* data = ring.data();
    auto p = position;
    const auto gain = g;

    // Runs up to the ring's end.
    for (int done = 0; done < numSamples;)
    {
        // With length 100, p at 90 and 64 samples, the runs are 10 and 54.
        const auto run = std::min (numSamples - done, length - p);
        stepStraight (data + p, gain, samples + done, run);
        done += run;
        p += run;

        if (p >= length)
            p = 0;
    }

    position = p;
}
