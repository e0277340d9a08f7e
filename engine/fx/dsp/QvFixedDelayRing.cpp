/*
 * Sizes, empties and rewinds the ring that fixed delays and allpasses run on.
 */
#include "engine/fx/dsp/QvFixedDelayRing.h"

#include "engine/fx/dsp/QvPlateLength.h"

#include <algorithm>

void QvFixedDelayRing::prepare (double newSampleRate, double seconds)
{
    sampleRate = (float) newSampleRate;
    delaySeconds = (float) seconds;
    length = QvPlateLength::samplesFor (seconds, newSampleRate);
    ring.assign ((size_t) length, 0.0f);
    position = 0;
}

void QvFixedDelayRing::clear() noexcept
{
    // The position can stay: with every slot zero, any starting point sounds alike.
    std::fill (ring.begin(), ring.end(), 0.0f);
}
