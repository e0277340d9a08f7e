#include "engine/fx/dsp/QvHighLowFilters.h"

#include "engine/fx/dsp/QvRampLength.h"
#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

namespace
{
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;
}

QvHighLowFilters::QvHighLowFilters()
{
    // First-order filters from the start, so that preparing them never changes their order.
    setCutoffs (true);
    hpRamp.prepare (QvRampLength::nodeSteps (sampleRate));
    lpRamp.prepare (QvRampLength::nodeSteps (sampleRate));
}

float QvHighLowFilters::highPassFrequency (float x) noexcept
{
    const auto logMin = std::log (20.0f);
    return std::exp (logMin + x * (std::log (2000.0f) - logMin));
}

float QvHighLowFilters::lowPassFrequency (float x, double rate) noexcept
{
    // The top stays clear of Nyquist: a first-order low-pass placed on it has its pole on (in single
    // precision, beyond) the unit circle, which happens at rates of 28 kHz and below.
    const auto top = juce::jmin (14000.0f, (float) (0.45 * rate));
    const auto logMin = std::log (150.0f);
    return std::exp (logMin + x * (std::log (juce::jmax (top, 150.0f)) - logMin));
}

void QvHighLowFilters::prepare (const juce::dsp::ProcessSpec& spec, int rampSteps)
{
    sampleRate = spec.sampleRate;
    filters.reset();
    hpRamp.prepare (rampSteps);
    lpRamp.prepare (rampSteps);
    setCutoffs (true);
}

void QvHighLowFilters::reset() noexcept
{
    filters.reset();
}

void QvHighLowFilters::update() noexcept
{
    hpRamp.takeOverTarget();
    lpRamp.takeOverTarget();
    setCutoffs (false);
}

void QvHighLowFilters::setCutoffs (bool rebuildAll) noexcept
{
    // Written into the filters' existing coefficient sets: no new object on the audio thread.
    if (rebuildAll || hpRamp.isMoving())
        filters.coefficients (0) = ArrayCoefficients::makeFirstOrderHighPass (sampleRate, highPassFrequency (hpRamp.getNextValue()));

    if (rebuildAll || lpRamp.isMoving())
        filters.coefficients (1) = ArrayCoefficients::makeFirstOrderLowPass (sampleRate, lowPassFrequency (lpRamp.getNextValue(), sampleRate));
}

void QvHighLowFilters::process (juce::dsp::AudioBlock<float>& piece) noexcept
{
    filters.process (piece);

    if (! blockIsFinite (piece))
        filters.reset();
}
