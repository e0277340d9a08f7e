/*
 * Fills an array with the generator's outputs from two interleaved sequences, then stores the last
 * seed used, so later draws carry on from there.
 */
#include "engine/fx/dsp/randomDraws.h"

void randomDraws (juce::Random& random, juce::uint32* draws, int numDraws) noexcept
{
    // Two steps give a(ax + c) + c = a²x + ac + c. The 64-bit products may wrap: 2^48 divides
    // 2^64, so the mask still leaves the right low 48 bits.
    constexpr juce::uint64 multiplier = 0x5deece66dULL, increment = 11, mask = 0xffffffffffffULL,
                           leapMultiplier = multiplier * multiplier, leapIncrement = multiplier * increment + increment;

    auto seed = (juce::uint64) random.getSeed();
    auto even = ((seed * multiplier) + increment) & mask;
    auto odd = ((even * multiplier) + increment) & mask;
    int j = 0;

    for (; j + 1 < numDraws; j += 2)
    {
        draws[j] = (juce::uint32) (int) (even >> 16);
        draws[j + 1] = (juce::uint32) (int) (odd >> 16);
        seed = odd;
        even = ((even * leapMultiplier) + leapIncrement) & mask;
        odd = ((odd * leapMultiplier) + leapIncrement) & mask;
    }

    // An odd count takes its last draw from the even sequence; a count of 0 leaves the seed
    // unchanged.
    if (j < numDraws)
    {
        draws[j] = (juce::uint32) (int) (even >> 16);
        seed = even;
    }

    random.setSeed ((juce::int64) seed);
}
