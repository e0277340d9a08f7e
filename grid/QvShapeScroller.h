#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The scrolling of the shape popups: the grid is as wide as the space beside the scroll bar and
    twice as high as the popup, so about half the shapes show and the rest scroll into view. */
struct QvShapeScroller
{
    static constexpr int scrollBarThickness = 8;

    static void setUp (juce::Component& popup, juce::Viewport& viewport, juce::Component& grid);
    static void layOut (juce::Component& popup, juce::Viewport& viewport, juce::Component& grid);
};
