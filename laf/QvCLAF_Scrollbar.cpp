/*
 * Fills the bar's background and draws a rounded thumb on it, for either direction. The two
 * branches are mirror images: the inset comes from the bar's thickness and is taken off both ends
 * of the thumb as well.
 */
#include "laf/QvCLAF_Scrollbar.h"

QvCLAF_Scrollbar::QvCLAF_Scrollbar() = default;
QvCLAF_Scrollbar::~QvCLAF_Scrollbar() = default;

void QvCLAF_Scrollbar::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                      bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                      bool isMouseOver, bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));
    // With no thumb to show, the plain background remains.
    if (thumbSize <= 0)
        return;

    juce::Rectangle<float> thumb;
    float corner;
    if (isScrollbarVertical)
    {
        // A width of 10 gives an inset of 2, a thumb 6 wide and a corner of 3, so its ends are
        // half circles.
        const auto inset = 0.2f * (float) width;
        thumb = { (float) x + inset, (float) thumbStartPosition + inset, (float) width - 2.0f * inset,
                  (float) thumbSize - 2.0f * inset };
        corner = 0.5f * ((float) width - 2.0f * inset);
    }
    else
    {
        const auto inset = 0.2f * (float) height;
        thumb = { (float) thumbStartPosition + inset, (float) y + inset, (float) thumbSize - 2.0f * inset,
                  (float) height - 2.0f * inset };
        corner = 0.5f * ((float) height - 2.0f * inset);
    }

    const auto active = isMouseOver || isMouseDown;
    // The thumb colour may be inherited from a parent component. Hover and drag look alike:
    // opaque, with a stronger outline.
    const auto colour = bar.findColour (juce::ScrollBar::thumbColourId, true).withAlpha (active ? 1.0f : 0.5f);
    juce::Path shape;
    shape.addRoundedRectangle (thumb, corner);
    g.setColour (colour);
    g.fillPath (shape);
    g.setColour (colour.contrasting (active ? 0.25f : 0.1f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}
