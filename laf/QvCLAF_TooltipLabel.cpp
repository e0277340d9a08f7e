/*
 * Fills the label and writes its text on one line, at 88 percent of the label's height rounded to
 * whole points: height 20 gives 18.
 */
#include "laf/QvCLAF_TooltipLabel.h"

QvCLAF_TooltipLabel::QvCLAF_TooltipLabel() = default;
QvCLAF_TooltipLabel::~QvCLAF_TooltipLabel() = default;

void QvCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth(), h = label.getHeight();
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) juce::roundToInt (0.88f * (float) h)));
    g.setColour (label.findColour (juce::Label::textColourId));
    g.drawFittedText (label.getText(), { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) },
                      label.getJustificationType(), 1, 0.1f);
}

// Reports the font set on the label; drawLabel doesn't use it and picks its own size.
juce::Font QvCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
