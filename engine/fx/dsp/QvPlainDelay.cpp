/*
 * Sizes and empties the ring that step walks; with at least one slot, a value comes back exactly
 * length samples after it went in.
 */
#include "engine/fx/dsp/QvPlainDelay.h"

#include "engine/fx/dsp/QvPlateLength.h"

#include <algorithm>

void QvPlainDelay::prepare (double newSampleRate, double seconds)
{
    sampleRate = (float) newSampleRate;
    delaySeconds = (float) seconds;
    length = QvPlateLength::samplesFor (seconds, newSampleRate);
    ring.assign ((size_t) length, 0.0f);
    position = 0;
}

void QvPlainDelay::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
}
