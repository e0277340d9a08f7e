#include "engine/fx/dsp/QvPreDelayLine.h"

#include <algorithm>

namespace
{
template <bool scaled>
void runDelay (float* ring, int length, int& writePosition, int delay, float* samples, int numSamples,
               const float* gains) noexcept
{
    auto write = writePosition;

    // A run no longer than the delay reads only values written before it, and one that passes
    // neither ring end reads and writes in straight lines: no sample waits on another, so it
    // vectorises. A delay of 0 reads each sample's own slot before writing it, which any run
    // length keeps.
    const auto longestRun = delay > 0 ? delay : numSamples;

    for (int done = 0; done < numSamples;)
    {
        auto read = write - delay;
        if (read < 0)
            read += length;

        const auto run = std::min ({ numSamples - done, longestRun, length - write, length - read });
        const auto* from = ring + read;
        auto* to = ring + write;
        auto* s = samples + done;

        if constexpr (scaled)
        {
            const auto* g = gains + done;

            for (int i = 0; i < run; ++i)
            {
                const auto y = from[i];
                to[i] = s[i];
                s[i] = y * g[i];
            }
        }
        else
        {
            for (int i = 0; i < run; ++i)
            {
                const auto y = from[i];
                to[i] = s[i];
                s[i] = y;
            }
        }

        done += run;
        write += run;

        if (write >= length)
            write = 0;
    }

    writePosition = write;
}
} // namespace

void QvPreDelayLine::prepare (double sampleRate)
{
    preLength = std::max (1, (int) sampleRate);
    ring.assign ((size_t) preLength, 0.0f);
    writePosition = 0;
    preDelay = 0;
}

void QvPreDelayLine::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
}

void QvPreDelayLine::setDelay (int samples) noexcept
{
    preDelay = std::clamp (samples, 0, preLength - 1);
}

void QvPreDelayLine::process (float* samples, int numSamples) noexcept
{
    delayInPlace (ring.data(), preLength, writePosition, preDelay, samples, numSamples);
}

void QvPreDelayLine::delayInPlace (float* ring, int length, int& writePosition, int delay,
                                   float* samples, int numSamples) noexcept
{
    runDelay<false> (ring, length, writePosition, delay, samples, numSamples, nullptr);
}

void QvPreDelayLine::delayInPlace (float* ring, int length, int& writePosition, int delay,
                                   float* samples, int numSamples, const float* gains) noexcept
{
    runDelay<true> (ring, length, writePosition, delay, samples, numSamples, gains);
}
