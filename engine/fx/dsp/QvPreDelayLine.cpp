#include "engine/fx/dsp/QvPreDelayLine.h"

#include <algorithm>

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
    auto* data = ring.data();
    auto write = writePosition;
    const auto length = preLength, delay = preDelay;

    for (int i = 0; i < numSamples; ++i)
    {
        auto read = write - delay;
        if (read < 0)
            read += length;

        const auto y = data[read];
        data[write] = samples[i];

        if (++write >= length)
            write = 0;

        samples[i] = y;
    }

    writePosition = write;
}
