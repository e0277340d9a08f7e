#pragma once

#include <juce_core/juce_core.h>

#include "engine/fx/dsp/QvLanes.h"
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

    // roundHalfAwayFromZero (x) / levels: the truncation's entry, or the next one from half a step
    // up. Both are read while the half is compared, so the choice waits on no further load. Zeros
    // and negative x divide, keeping the zero's sign.
    inline float roundedOver (float x) const noexcept
    {
        if (x > 0.0f && x < reach)
        {
            // The choice as a mask, not a branch: it goes either way at random.
            const auto whole = (int) x;
            const auto half = (float) whole + 0.5f;
            const auto upward = (QvLaneBits) (QvLanes { x, x, x, x } >= QvLanes { half, half, half, half });
            const auto down = (QvLaneBits) QvLanes { entries[whole] }, up = (QvLaneBits) QvLanes { entries[whole + 1] };
            return ((QvLanes) ((up & upward) | (down & ~upward)))[0];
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
