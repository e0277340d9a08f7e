/*
 * Paints a rotary slider as a horizontal bar that grows both ways from its centre, with the shift
 * written over it. The constructor fills a table of positions once, and each paint looks the
 * floored value up in it. A value of 48 is the neutral middle.
 */
#include "laf/QvCLAF_StepPitchKnob.h"

#include <cmath>

QvCLAF_StepPitchKnob::QvCLAF_StepPitchKnob()
{
    for (size_t i = 0; i < pitchPositions.size(); ++i)
        pitchPositions[i] = (double) i * 0.01041666666;
}

QvCLAF_StepPitchKnob::~QvCLAF_StepPitchKnob() = default;

void QvCLAF_StepPitchKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                             juce::Slider& slider)
{
    // The stored size starts at -1, so the first paint computes the geometry.
    if (width != lastWidth || height != lastHeight)
    {
        lastWidth = width;
        lastHeight = height;
        barX = 2;
        barY = 0;
        barWidth = juce::jmax (width - 4, 0);
        barHeight = juce::jmax (height, 0);
    }

    const juce::Rectangle<float> bar ((float) barX, (float) barY, (float) barWidth, (float) barHeight);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRect (bar);

    const auto value = slider.getValue();
    const auto k = std::floor (value);
    // The parameter keeps the value within 0..96; anything else beyond the table draws no bar.
    if (k >= 0.0 && k < (double) pitchPositions.size() && k != 48.0)
    {
        const auto x = (float) (barX + barWidth * pitchPositions[(size_t) k]);
        const auto cx = (float) barX + (float) barWidth / 2.0f;
        const auto halfHeight = (float) barHeight / 2.0f;
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha ((juce::uint8) 0x80));
        // Downward shifts fill the lower half and upward ones the upper half. With barWidth 96 the
        // centre is at 50: a value of 36 fills from about 38 to 50, and 60 fills from 50 to about
        // 62.
        if (k <= 47.0)
            g.fillRect (juce::Rectangle<float> (x, (float) barY + halfHeight, cx - x, halfHeight));
        else
            g.fillRect (juce::Rectangle<float> (cx, (float) barY, x - cx, halfHeight));
    }

    // Floor, unlike a plain cast, rounds downwards below zero too: 47.5 gives -1, in step with the
    // bar drawn for 47. The minus sign comes from the number itself, so only the plus is added.
    const auto shift = (int) std::floor (value - 48.0);
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) (barHeight - 2)));
    g.drawFittedText ((shift > 0 ? "+" : "") + juce::String (shift) + "st", barX, barY + 2, barWidth,
                      juce::jmax (barHeight - 2, 0), juce::Justification::centred, 1, 0.3f);

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        g.drawRect (bar, 3.0f);
    }
}
