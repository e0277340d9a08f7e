/*
 * Fills the label and draws no text, so only its background colour can show a change.
 */
#include "laf/QvCLAF_StepLedLabel2.h"

QvCLAF_StepLedLabel2::QvCLAF_StepLedLabel2() = default;
QvCLAF_StepLedLabel2::~QvCLAF_StepLedLabel2() = default;

void QvCLAF_StepLedLabel2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
}
