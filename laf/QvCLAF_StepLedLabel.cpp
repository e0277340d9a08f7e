/*
 * Draws only a frame, leaving the label's middle and its text unpainted.
 */
#include "laf/QvCLAF_StepLedLabel.h"

QvCLAF_StepLedLabel::QvCLAF_StepLedLabel() = default;
QvCLAF_StepLedLabel::~QvCLAF_StepLedLabel() = default;

void QvCLAF_StepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    // At height 20 the frame is 5 thick; below height 8 it stays at 2.
    g.drawRect (label.getLocalBounds(), (int) juce::jmax (0.25f * (float) label.getHeight(), 2.0f));
}
