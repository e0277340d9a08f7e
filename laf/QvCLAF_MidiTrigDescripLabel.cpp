/*
 * Paints a label's background and then its text, with colours from the label but a font of its
 * own.
 */
#include "laf/QvCLAF_MidiTrigDescripLabel.h"

QvCLAF_MidiTrigDescripLabel::QvCLAF_MidiTrigDescripLabel() = default;
QvCLAF_MidiTrigDescripLabel::~QvCLAF_MidiTrigDescripLabel() = default;

void QvCLAF_MidiTrigDescripLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    g.setColour (label.findColour (juce::Label::textColourId));
    // A 40 px high label gives a point height of 9.
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.225f * (float) label.getHeight()));
    g.drawFittedText (label.getText(), label.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
