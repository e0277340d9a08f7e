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

    /** The points of slot `slot`, the guard point after the last included, for evaluate (points, x). */
    const double* getPoints (int slot) const noexcept { return points[(size_t) slot].data(); }

    /** The same value as evaluate (slot, x), by the same arithmetic as juce::dsp::LookupTableTransform,
        from the slot's points: a voice keeps the pointer and the constants in registers for a whole
        block instead of going through the table object for every sample. A voice runs the steps
        below in separate loops. */
    static double evaluate (const double* slotPoints, double x) noexcept
    {
        const auto at = locate (clampInput (x));
        return interpolate (slotPoints, at.point, at.fraction);
    }

    /** x within 0 to 1; NaN reads as 0. */
    static double clampInput (double x) noexcept
    {
        const auto aboveZero = x > 0.0 ? x : 0.0;
        return aboveZero < 1.0 ? aboveZero : 1.0;
    }

    struct TablePosition
    {
        int point;          // the table point at or below
        double fraction;    // the way from there to the next point
    };

    /** Where an input within 0 to 1 falls between the table points. */
    static TablePosition locate (double x) noexcept
    {
        const auto index = scaler * x + offset;
        // A signed conversion gives the same whole number over the table's 0 to 127.
        const auto i = static_cast<int> (index);
        return { i, index - (double) i };
    }

    static double interpolate (const double* slotPoints, int point, double fraction) noexcept
    {
        const auto x0 = slotPoints[point], x1 = slotPoints[point + 1];
        return x0 + fraction * (x1 - x0);
    }

private:
    double curve (int slot, double x) const;

    // Worked out as juce::dsp::LookupTableTransform does for the input range 0 to 1.
    static constexpr double scaler = double (numPoints - 1) / (1.0 - 0.0);
    static constexpr double offset = -0.0 * scaler;

    std::array<juce::dsp::LookupTableTransform<double>, numSlots> slots;
    std::array<std::array<double, numPoints + 1>, numSlots> points;

    JUCE_DECLARE_NON_COPYABLE (ShapeCurveLibrary)
};
