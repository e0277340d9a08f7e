/*
 * Paints a label's background and one line of its text, sized by the label's height and not by its
 * font.
 */
#include "laf/QvCLAF_LogoLabel.h"

QvCLAF_LogoLabel::QvCLAF_LogoLabel() = default;
QvCLAF_LogoLabel::~QvCLAF_LogoLabel() = default;

void QvCLAF_LogoLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth(), h = label.getHeight();
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // Rounded to a whole point height: 30 px gives 15.3, drawn as 15.
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) juce::roundToInt (0.51f * (float) h)));
    g.setColour (label.findColour (juce::Label::textColourId));
    g.drawFittedText (label.getText(), { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) },
                      label.getJustificationType(), 1, 0.1f);
}

// drawLabel does not call this, so the returned font has no effect on the painted text.
juce::Font QvCLAF_LogoLabel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
