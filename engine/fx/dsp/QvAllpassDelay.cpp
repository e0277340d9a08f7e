#include "engine/fx/dsp/QvAllpassDelay.h"

#include "engine/fx/dsp/QvPlateLength.h"

#include <algorithm>

void QvAllpassDelay::prepare (double newSampleRate, double seconds)
{
    sampleRate = (float) newSampleRate;
    delaySeconds = (float) seconds;
    length = QvPlateLength::samplesFor (seconds, newSampleRate);
    ring.assign ((size_t) length, 0.0f);
    position = 0;
}

void QvAllpassDelay::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
}

void QvAllpassDelay::process (float* samples, int numSamples) noexcept
{
    auto* data = ring.data();
    auto p = position;

    for (int i = 0; i < numSamples; ++i)
        samples[i] = step (data, length, p, g, samples[i]);

    position = p;
}
