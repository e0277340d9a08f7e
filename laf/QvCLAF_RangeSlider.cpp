/*
 * Paints a translucent band between the slider's minimum and maximum values, with a bar at each
 * end. The positions come from the slider's values and full width, not from the pixel positions
 * JUCE passes in.
 */
#include "laf/QvCLAF_RangeSlider.h"

QvCLAF_RangeSlider::QvCLAF_RangeSlider() = default;
QvCLAF_RangeSlider::~QvCLAF_RangeSlider() = default;

void QvCLAF_RangeSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = slider.getWidth();
    const auto h = (float) slider.getHeight();
    // The values count as fractions of the width: 0.25 of 400 gives 100. The limits keep the ends
    // inside the slider.
    const auto lo = juce::jlimit (0, w, (int) ((double) w * slider.getMinValue()));
    const auto hi = juce::jlimit (0, w, (int) ((double) w * slider.getMaxValue()));
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);

    g.setColour (thumb.brighter (0.3f).withAlpha (0.33f));
    g.fillRect ((float) juce::jmin (lo, hi), 0.0f, (float) juce::jmax (hi - lo, 0), h);

    // Both bars lie inside the stretch, so equal ends draw them on top of each other.
    const auto t = 0.18f * (float) height;
    g.setColour (thumb.withAlpha (0.8f));
    // A line is centred on its coordinates, hence the half-thickness shift: with t 9 and lo 100
    // the bar covers 100 to 109.
    g.drawLine ((float) lo + 0.5f * t, 0.0f, (float) lo + 0.5f * t, h, t);
    g.drawLine ((float) hi - 0.5f * t, 0.0f, (float) hi - 0.5f * t, h, t);
}
