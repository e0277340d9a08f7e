#include "engine/fx/dsp/QvAllpassDelay.h"

void QvAllpassDelay::process (float* samples, int numSamples) noexcept
{
    auto* data = ring.data();
    auto p = position;

    for (int i = 0; i < numSamples; ++i)
        samples[i] = step (data, length, p, g, samples[i]);

    position = p;
}
