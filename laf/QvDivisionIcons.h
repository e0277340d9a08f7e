#pragma once
#include <juce_graphics/juce_graphics.h>

#include <array>

/** The eight sub-division icons ("x", "xx", "_x", "xxx", "xx_", "x_x", "_xx", "__x") in a
    100 x 100 box: a note is a full-height bar, a rest a line along the bottom edge. */
class QvDivisionIcons
{
public:
    QvDivisionIcons();
    void build();

    std::array<juce::Path, 8> paths;
    juce::Rectangle<float> box;
};
