/*
 * Paints a linear slider as a vertical bar with two texts over it. The slider's name selects the
 * kind of bar: "LEV" treats 1.0 as neutral and grows away from the middle, while other names fill
 * from the value's position to the bottom. The texts are drawn last so that the bar cannot cover
 * them.
 */
#include "laf/QvCLAF_GridSlider.h"

#include <cmath>

QvCLAF_GridSlider::QvCLAF_GridSlider() = default;
QvCLAF_GridSlider::~QvCLAF_GridSlider() = default;

void QvCLAF_GridSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = slider.getWidth(), h = slider.getHeight();
    const auto barWidth = (float) juce::jmax (w - 8, 0);
    const auto half = 0.5f * (float) h;
    const auto value = slider.getValue();

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    auto c = slider.findColour (juce::Slider::thumbColourId);
    // Without saturation the bar of a disabled slider turns grey.
    if (! slider.isEnabled())
        c = c.withSaturation (0.0f);
    // getAlpha() counts 0 to 255, and the cast picks the withAlpha overload on that same scale; a
    // float argument would be taken as 0 to 1. An opaque colour goes from 255 to 204.
    c = c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * 0.8f)));

    if (slider.getName() != "LEV")
    {
        g.setGradientFill (juce::ColourGradient (c.brighter (0.38f), 0.0f, 0.0f, c.darker (0.38f), 0.0f, (float) height, false));
        g.fillRect (juce::Rectangle<float> (4.0f, sliderPos, barWidth, (float) height + 1.0f - sliderPos));
    }
    else if (value > 1.0)
    {
        g.setGradientFill (juce::ColourGradient (c.brighter (0.5f), 0.0f, 0.0f, c.darker (0.5f), 0.0f, 0.5f * (float) height, false));
        // The bar ends one pixel below the centre: with a height of 40 and sliderPos 10 it runs
        // from 10 to 21. A position below that end gives zero height.
        g.fillRect (juce::Rectangle<float> (4.0f, juce::jmin (half + 1.0f, sliderPos), barWidth,
                                            juce::jmax (half + 1.0f - sliderPos, 0.0f)));
    }
    else if (value < 1.0)
    {
        const auto top = (int) half;
        // Computed from the value, not from sliderPos, on a scale with 1.0 at the centre and 0 at
        // the bottom: for h = 40 and value 0.5 it is 10 + 20 + 1 = 31, so the bar runs from 20 to
        // 31.
        const auto bottom = (int) ((1.0 - value) * 0.5 * h + half + 1.0);
        g.setGradientFill (juce::ColourGradient (c, 0.0f, half, c.darker (0.5f), 0.0f, (float) height, false));
        g.fillRect (juce::Rectangle<float> (4.0f, (float) juce::jmin (top, bottom), barWidth,
                                            (float) juce::jmax (bottom - top, 0)));
    }
    else
    {
        // At exactly 1.0 a bar would have no length, so a thin line marks the neutral position.
        g.setColour (c);
        g.drawLine (4.0f, half, barWidth + 4.0f, half, 1.0f);
    }

    g.setColour (juce::Colour (0xb2ffffff));
    const auto bw = (int) barWidth;

    // A value stored as 0.29 reads back a hair below it; the nudge keeps it from showing as 28.
    const auto shown = (int) std::floor (value * 100.0 + 1.0e-6);
    // The margin is a share of the bar's width, yet it also shortens the text box vertically.
    const auto l = (int) (0.05f * barWidth);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.41f * (float) h));
    g.drawFittedText (juce::String (shown), l + 4, (int) (0.15f * (float) h), juce::jmax (bw - 2 * l, 0),
                      juce::jmax (h - 2 * l, 0), juce::Justification::bottomRight, 1, 0.3f);

    const auto r = (int) (0.04f * barWidth);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.28f * (float) h));
    g.drawFittedText (slider.getName(), r + 4, (int) (0.06f * (float) h), juce::jmax (bw - 2 * r, 0),
                      juce::jmax (h - 2 * (int) (0.07f * barWidth), 0), juce::Justification::topLeft, 1, 0.3f);
}
