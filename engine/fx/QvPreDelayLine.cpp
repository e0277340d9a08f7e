/*
 * Sizes, empties and bounds a ring of one second of samples; a delay reaches at most its length
 * less one.
 */
#include "engine/fx/QvPreDelayLine.h"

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
