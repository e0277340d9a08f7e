#pragma once

#include <juce_core/juce_core.h>

// numDraws successive juce::Random::nextInt() results (as unsigned bits) into draws, leaving the
// generator's seed where as many calls would leave it. The generator is affine modulo 2^48, so two
// steps are one with the squared multiplier: two interleaved sequences each leap two steps, and
// each step waits on half as many before it as one call after another would.
void randomDraws (juce::Random& random, juce::uint32* draws, int numDraws) noexcept;
