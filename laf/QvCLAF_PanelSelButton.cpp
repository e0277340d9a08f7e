/*
 * Paints a flat button and its caption, both coloured by the toggle state, so hover and press
 * leave no mark. JUCE calls the background first and the text after it.
 */
#include "laf/QvCLAF_PanelSelButton.h"

QvCLAF_PanelSelButton::QvCLAF_PanelSelButton() = default;
QvCLAF_PanelSelButton::~QvCLAF_PanelSelButton() = default;

void QvCLAF_PanelSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool)
{
    g.fillAll (button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
}

void QvCLAF_PanelSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A height of 20 gives 14 points. A long caption is squeezed on its one line, down to 0.3 of
    // its width.
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) button.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
