/*
 * Fills the label's background and, outside editing, writes its text centred at 60 percent of the
 * label's height.
 */
#include "laf/QvCLAF_ZoomFactorLabel.h"

QvCLAF_ZoomFactorLabel::QvCLAF_ZoomFactorLabel() = default;
QvCLAF_ZoomFactorLabel::~QvCLAF_ZoomFactorLabel() = default;

void QvCLAF_ZoomFactorLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    if (label.isBeingEdited())
        return;

    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) label.getHeight()));
    g.setColour (label.findColour (juce::Label::textColourId));
    // Long text is squeezed to 30 percent of its width before it is cut short.
    g.drawFittedText (label.getText(), label.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
