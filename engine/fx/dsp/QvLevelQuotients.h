#pragma once

#include <juce_core/juce_core.h>

#include "engine/fx/dsp/exactRounding.h"

// The lo-fi quantiser's rounded value over its levels, looked up instead of divided, so that the
// noise shaper's feedback loop does not wait on a division: k / levels for every whole k up to
// twice the bound plus one (at most maxEntries), refilled when the levels change. Each lookup
// gives the division's own bits; outside the table (and before allocate) it divides.
class QvLevelQuotients
{
public:
    static constexpr int maxEntries = 32768;   // 14 bits: twice the bound of 16383, plus two

    // Not on the audio thread.
    void allocate();

    // Audio thread, before a block's lookups; costs nothing while the levels stay.
    void fill (float levels, float bound) noexcept;

    // roundHalfAwayFromZero (x) / levels. Twice x is exact, and its truncation is odd just when x's
    // fraction reaches one half, so half of one more than it is the rounded value: the index waits
    // on one conversion and no comparison. Zeros and negative x divide, keeping the zero's sign.
    inline float roundedOver (float x) const noexcept
    {
        if (x > 0.0f && x < reach)
            return entries[((int) (x + x) + 1) >> 1];

        return roundHalfAwayFromZero (x) / levels;
    }

    // floorExactly (x) / levels: where the table reaches, x is positive and the floor is the
    // truncation (a zero divides, keeping its sign).
    inline float flooredOver (float x) const noexcept
    {
        if (x > 0.0f && x < reach)
            return entries[(int) x];

        return floorExactly (x) / levels;
    }

private:
    juce::HeapBlock<float> entries;
    int numEntries = 0;
    float levels = 1.0f;
    float reach = -1.0f;     // one below the last entry, as rounding up reads the next one
    bool filled = false;
};
