/*
 * Paints one vertical bar cell in layers: the frame, a translucent gradient bar from the value
 * down, then a dark one-pixel line on the bar's top edge. The colours come from the slider being
 * drawn.
 */
#include "laf/QvCLAF_TableSlider.h"

QvCLAF_TableSlider::QvCLAF_TableSlider() = default;
QvCLAF_TableSlider::~QvCLAF_TableSlider() = default;

void QvCLAF_TableSlider::drawLinearSlider (juce::Graphics& g, int x, int, int width, int height, float sliderPos, float,
                                           float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId));
    g.drawRect (slider.getLocalBounds().toFloat(), 1.0f);

    auto c = slider.findColour (juce::Slider::thumbColourId).withMultipliedSaturation (slider.isEnabled() ? 1.0f : 0.5f);
    c = c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * 0.8f)));

    // sliderPos is the y of the value, so a higher value gives a smaller number and a taller bar:
    // height 100 and sliderPos 30 give a bar 71 high.
    const juce::Rectangle<float> bar ((float) x, sliderPos, (float) width, (float) height + 1.0f - sliderPos);
    g.setGradientFill (juce::ColourGradient (c.brighter (0.1f), 0.0f, 0.0f, c.darker (0.1f), 0.0f, (float) height, false));
    g.fillRect (bar);
    g.setColour (c.darker (0.9f));
    g.fillRect (juce::Rectangle<float> ((float) x, sliderPos, (float) width, 1.0f));
}
