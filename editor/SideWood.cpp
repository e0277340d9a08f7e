/*
 * Keeps the bounds from the last resize, whole-numbered for the fill and floating-point for the
 * line, so painting only reads them.
 */
#include "editor/SideWood.h"

SideWood::SideWood (bool isLeftStrip) : isLeft (isLeftStrip) {}

void SideWood::resized()
{
    bounds = getLocalBounds();
    boundsF = bounds.toFloat();
}

void SideWood::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (fillArgb));
    g.fillRect (bounds);

    // The line is centred on the component's boundary, so clipping leaves about half its 1.3 width
    // visible.
    const auto x = isLeft ? boundsF.getRight() : boundsF.getX();
    g.setColour (juce::Colour (edgeArgb));
    g.drawLine (x, boundsF.getY(), x, boundsF.getBottom(), 1.3f);
}
