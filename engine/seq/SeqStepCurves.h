#pragma once
#include <juce_dsp/juce_dsp.h>

/** The curves that turn a step's attack and gate parameters into what the voices use. Shared per
    process so that the parameter intake and a restored pattern map values identically. */
class SeqStepCurves
{
public:
    SeqStepCurves();

    double attack (double value) const noexcept { return attackCurve.processSample (value); }
    double gate (double value) const noexcept   { return gateCurve.processSample (value); }

private:
    juce::dsp::LookupTableTransform<double> attackCurve, gateCurve;
};
