/*
 * Paints a slider in layers: a dark ground, a round-ended track, the value part over it, a thumb
 * made of two concentric discs and, under the mouse, a frame. Each layer covers part of the one
 * before, so the order of the calls makes the picture.
 */
#include "laf/QvCLAF_SensSlider.h"

QvCLAF_SensSlider::QvCLAF_SensSlider() = default;
QvCLAF_SensSlider::~QvCLAF_SensSlider() = default;

void QvCLAF_SensSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    g.setColour (juce::Colour (0xff181820));
    g.fillRect (g.getClipBounds());

    const auto horizontal = style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
                            || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    const auto midY = (float) y + 0.5f * (float) height;
    // The stroke is a fifth of the height but at most 6 pixels: a height of 20 gives 4, and 40
    // gives 6 instead of 8.
    const auto track = juce::jmin (0.2f * (float) height, 6.0f);
    const juce::Point<float> start ((float) x, midY);
    // sliderPos is already a pixel coordinate, not a proportion, so it goes into the point
    // unscaled.
    const juce::Point<float> value = horizontal ? juce::Point<float> (sliderPos, midY)
                                               : juce::Point<float> ((float) x + 0.5f * (float) width, sliderPos);
    const juce::PathStrokeType stroke (track, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path background;
    background.startNewSubPath (start);
    background.lineTo ((float) (x + width), midY);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (background, stroke);

    juce::Path valueTrack;
    valueTrack.startNewSubPath (start);
    valueTrack.lineTo (value);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.strokePath (valueTrack, stroke);

    // The diameters are cut to whole pixels. At height 20 the outer disc is 18 across and the
    // black one 11, which leaves a ring 3.5 wide.
    const auto outer = (float) (int) (0.9f * (float) height), inner = (float) (int) (0.55f * (float) height);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (outer, outer).withCentre (value));
    g.setColour (juce::Colour (0xff000000));
    g.fillEllipse (juce::Rectangle<float> (inner, inner).withCentre (value));

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (juce::Colour (0xff909090));
        g.drawRect (slider.getLocalBounds(), 1);
    }
}
