#pragma once

#include <array>

#include "engine/fx/dsp/QvAllpassDelay.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/QvPreDelayLine.h"

// The plate's mono input section: pre-delay, bandwidth low-pass and four diffusers.
struct QvPlateInput
{
    void prepare (double newSampleRate);
    void clear() noexcept;

    // One block of the mono input, in place. The pre-delay control steps once per block.
    void process (float* samples, int numSamples) noexcept;

    // Diffuser lengths in samples, the same at every rate, and their coefficients.
    static constexpr int diffuserLengths[4] { 142, 107, 379, 277 };
    static constexpr float diffuserCoefficients[4] { 0.75f, 0.75f, 0.625f, 0.625f };

    float sampleRate = 44100.0f;
    std::array<QvAllpassDelay, 4> diffusers;
    QvOnePoleFilter bandwidthFilter { 9300.0f };
    QvPreDelayLine preDelayLine;
    QvNodeRamp preDelayRamp { 0.0f };   // no ramp length: a new setting applies at once

private:
    bool preDelayRingClear = true;
};
