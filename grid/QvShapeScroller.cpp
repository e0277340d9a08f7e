/*
 * Places a grid inside a viewport and sizes both from the popup.
 */
#include "grid/QvShapeScroller.h"

void QvShapeScroller::setUp (juce::Component& popup, juce::Viewport& viewport, juce::Component& grid)
{
    popup.addAndMakeVisible (grid);
    popup.addAndMakeVisible (viewport);
    viewport.setScrollBarThickness (scrollBarThickness);
    // False keeps the grid's ownership with the caller.
    viewport.setViewedComponent (&grid, false);
}

void QvShapeScroller::layOut (juce::Component& popup, juce::Viewport& viewport, juce::Component& grid)
{
    const auto w = popup.getWidth(), h = popup.getHeight();
    viewport.setBounds (0, 0, w, h);
    // A 200 by 100 popup gives a 192 by 200 grid.
    grid.setBounds (0, 0, juce::jmax (0, w - scrollBarThickness), 2 * h);
}
