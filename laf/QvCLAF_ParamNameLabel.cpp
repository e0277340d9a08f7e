/*
 * Fills the label's background and writes its text in one centred line.
 */
#include "laf/QvCLAF_ParamNameLabel.h"

QvCLAF_ParamNameLabel::QvCLAF_ParamNameLabel() = default;
QvCLAF_ParamNameLabel::~QvCLAF_ParamNameLabel() = default;

void QvCLAF_ParamNameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    g.setColour (label.findColour (juce::Label::textColourId));
    // The label's own font is not used: a height of 25 gives 17 points.
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.68f * (float) label.getHeight()));
    g.drawFittedText (label.getText(), label.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
