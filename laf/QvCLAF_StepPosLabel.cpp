/*
 * Fills the label and draws its text in a bold font sized from the height, ignoring the font set
 * on the label.
 */
#include "laf/QvCLAF_StepPosLabel.h"

QvCLAF_StepPosLabel::QvCLAF_StepPosLabel() = default;
QvCLAF_StepPosLabel::~QvCLAF_StepPosLabel() = default;

void QvCLAF_StepPosLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRect (bounds);
    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.99f * (float) label.getHeight()));
    // JUCE may squeeze a wide text to 30% of its width to keep it on one line.
    g.drawFittedText (label.getText(), bounds, juce::Justification::centred, 1, 0.3f);
}
