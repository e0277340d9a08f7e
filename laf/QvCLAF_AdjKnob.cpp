/*
 * Draws a knob in layers: track, centre marker, value arc, pointer and, under the mouse, brackets.
 * The shapes that depend only on size come from the shared geometry; the arc and pointer are built
 * at each paint from the slider's angle.
 */
#include "laf/QvCLAF_AdjKnob.h"

QvCLAF_AdjKnob::QvCLAF_AdjKnob() = default;
QvCLAF_AdjKnob::~QvCLAF_AdjKnob() = default;

void QvCLAF_AdjKnob::drawRotarySlider (juce::Graphics& g, int x, int, int width, int height, float sliderPos,
                                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    constexpr auto pi = QvRotaryGeometry::pi;
    auto& geo = geometry;
    // Must come before any path or radius is read: one look can draw knobs of different sizes.
    geo.update (x, width, height, slider.getWidth(), slider.getHeight());
    // With a range of 1.2 pi to 2.8 pi, a position of 0.75 gives 2.4 pi.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto value = (float) slider.getValue();
    const bool enabled = slider.isEnabled();
    const auto r = geo.radius;

    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    g.setColour (outline);
    g.fillPath (geo.trackPath);

    if (value == 0.5f && enabled)
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId).darker (0.1f));
        g.fillPath (geo.markerPath);
    }
    else
    {
        g.strokePath (geo.markerPath, juce::PathStrokeType (1.0f));
    }
    if (! enabled)
        return;

    if (value != 0.5f)
    {
        juce::Path arc, band;
        // Angles run clockwise from the top, where 2 pi is centre; starting 0.06 pi to either side
        // leaves room for the marker.
        arc.addCentredArc (geo.centreX, geo.centreY, 0.95f * r, 0.95f * r, 0.0f, value < 0.5f ? 1.94f * pi : 2.06f * pi,
                           angle, true);
        juce::PathStrokeType (juce::jmax (1.0f, 0.06f * (float) width), juce::PathStrokeType::beveled,
                              juce::PathStrokeType::square)
            .createStrokedPath (band, arc);
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        g.fillPath (band);
    }

    juce::Path pointer, pointerBand;
    // Built upright about the origin, so the rotation turns it round the knob's centre; moving it
    // first would swing it away.
    pointer.addRectangle (-0.041f * r, -0.75f * r, 0.082f * r, 0.7f * r);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (geo.centreX, geo.centreY));
    // The stroke is as wide as the rectangle, so it covers the inside and doubles the width to
    // 0.164 r.
    juce::PathStrokeType (0.082f * r, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (pointerBand, pointer);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (pointerBand);

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (outline);
        g.strokePath (geo.bracketPath, juce::PathStrokeType (1.2f));
    }
}
