#pragma once
#include "engine/QvConstants.h"
#include <juce_dsp/juce_dsp.h>
#include <array>

/** The 100 step shapes: each maps a voice's phase 0..1 to its read position within the slice, as a
    fraction of the slice, from a 128-point table. Slots 36 to 99 hold the straight line. Built once
    per process through juce::SharedResourcePointer and never changed, so the audio thread reads it
    without a lock. */
class ShapeCurveLibrary
{
public:
    static constexpr int numSlots = 100;
    static constexpr int numDistinctShapes = qv::numDistinctShapes;
    static constexpr int numPoints = 128;

    ShapeCurveLibrary();

    /** Slot `slot` (0..99) at x; x outside 0..1, or not a number, reads as the nearer end. */
    double evaluate (int slot, double x) const noexcept
    {
        const auto clamped = x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
        return slots[(size_t) slot].processSampleUnchecked (clamped);
    }

private:
    double curve (int slot, double x) const;

    std::array<juce::dsp::LookupTableTransform<double>, numSlots> slots;

    JUCE_DECLARE_NON_COPYABLE (ShapeCurveLibrary)
};
