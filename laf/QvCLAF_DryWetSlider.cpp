/*
 * Draws a horizontal slider by passing its own style numbers and two end captions to the output
 * knob's shared routine; the minimum and maximum positions and the slider style are ignored.
 */
#include "laf/QvCLAF_DryWetSlider.h"
#include "laf/QvCLAF_OutKnob.h"

QvCLAF_DryWetSlider::QvCLAF_DryWetSlider() = default;
QvCLAF_DryWetSlider::~QvCLAF_DryWetSlider() = default;

void QvCLAF_DryWetSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const QvCLAF_OutKnob::Style style { 0.4f, 0.8f, 0.25f, 6.5f, 1.0f, false };
    QvCLAF_OutKnob::drawHorizontal (g, slider, x, y, width, height, sliderPos, style,
                                    std::pair<juce::String, juce::String> { "DRY", "WET" }, true);
}
