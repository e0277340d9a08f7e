#pragma once
#include <juce_graphics/juce_graphics.h>

namespace qvtest
{
/** Same size and every pixel equal. */
bool sameImages (const juce::Image& a, const juce::Image& b);

/** True when any pixel of `area` is not fully transparent. */
bool anyInk (const juce::Image& image, juce::Rectangle<int> area);

/** Pixels in `area` that are nearly opaque and within `tolerance` of `colour` (sum of the three
    channel differences): how much of a look's fill or ink of that colour landed there. */
int opaquePixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance);

/** The colour most pixels of `area` have: a region's fill, against which drawing shows. Transparent
    black for an empty area. */
juce::Colour mostCommonColour (const juce::Image& image, juce::Rectangle<int> area);
} // namespace qvtest
