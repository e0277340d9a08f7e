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
    static constexpr int maxEntries = 32768;   // twice the largest bit depth's bound, and more

    // Not on the audio thread.
    void allocate();

    // Audio thread, before a block's lookups; costs nothing while the levels stay.
    void fill (float levels, float bound) noexcept;

    // roundHalfAwayFromZero (x) / levels: the truncation plus one from half a step up. Near 0 the
    // table value takes the sign of x, as the rounding's zero does.
    inline float roundedOver (float x) const noexcept
    {
        if (x > -0.5f && x < reach)
        {
            const auto whole = (int) x;
            return std::copysign (entries[whole + (x - (float) whole >= 0.5f ? 1 : 0)], x);
        }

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
