#pragma once
#include "engine/QvConstants.h"
#include "engine/rt/QvRelaxed.h"
#include <juce_core/juce_core.h>
#include <array>

/** Per-step groove offsets, -0.4999 (early) .. +0.4999 (late) of a step. */
struct GrooveStepTable
{
    std::array<QvRelaxed<double>, qv::numSteps> offsets {};
    juce::CriticalSection lock;

    /** A groove knob's 0..1 as an offset: 0.5 gives exactly no shift. */
    static double offsetFromKnob (float value) noexcept { return (double) (value * 0.9998f - 0.4999f); }
};
