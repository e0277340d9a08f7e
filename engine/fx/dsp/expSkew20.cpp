/*
 * Bends a linear 0 to 1 control into an exponential curve.
 */
#include "engine/fx/dsp/expSkew20.h"

#include <juce_dsp/juce_dsp.h>

float expSkew20 (float x) noexcept
{
    constexpr float ln20 = 2.9957323f;
    return (juce::dsp::FastMathApproximations::exp (x * ln20) - 1.0f) / 19.0f;
}
