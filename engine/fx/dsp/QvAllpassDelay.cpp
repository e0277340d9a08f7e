#include "engine/fx/dsp/QvAllpassDelay.h"

#include <algorithm>

void QvAllpassDelay::process (float* samples, int numSamples) noexcept
{
    auto* data = ring.data();
    auto p = position;
    const auto gain = g;

    // Each sample reads the ring value written one whole turn before it, so within a run that does
    // not pass the ring's end no sample waits on another: the run vectorises.
    for (int done = 0; done < numSamples;)
    {
        const auto run = std::min (numSamples - done, length - p);
        auto* __restrict r = data + p;
        auto* __restrict s = samples + done;

        for (int i = 0; i < run; ++i)
        {
            const auto z = r[i];
            const auto v = s[i] - gain * z;
            r[i] = v;
            s[i] = gain * v + z;
        }

        done += run;
        p += run;

        if (p >= length)
            p = 0;
    }

    position = p;
}
