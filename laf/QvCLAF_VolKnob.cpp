/*
 * Draws a knob as two arcs of equal radius and thickness, the full range first and the value over
 * it.
 */
#include "laf/QvCLAF_VolKnob.h"

QvCLAF_VolKnob::QvCLAF_VolKnob() = default;
QvCLAF_VolKnob::~QvCLAF_VolKnob() = default;

void QvCLAF_VolKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position,
                                       float startAngle, float endAngle, juce::Slider& slider)
{
    const auto cx = 0.5f * (float) width, cy = 0.5f * (float) height;
    const auto r = (float) height * 0.74f * 0.5f * 0.95f;
    const juce::PathStrokeType stroke (juce::jmax (1.0f, 0.12f * (float) width), juce::PathStrokeType::beveled,
                                       juce::PathStrokeType::square);

    // Besides the stroke, this fills the area between the arc and the straight line joining its
    // ends.
    const auto drawArc = [&] (float to, juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (cx, cy, r, r, 0.0f, arcStart, to, true);
        g.setColour (colour);
        g.strokePath (arc, stroke);
        g.fillPath (arc);
    };

    drawArc (arcEnd, slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    // At the knob's start the value arc has no length; square caps would still draw a dot.
    if (const auto to = startAngle + position * (endAngle - startAngle); to > arcStart)
        drawArc (to, slider.findColour (juce::Slider::trackColourId));
}
