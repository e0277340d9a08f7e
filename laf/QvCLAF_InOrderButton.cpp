/*
 * Paints a text button as a flat field with an icon in place of its caption. The background step
 * shows the hover and the text step shows the press; the toggle state is not used.
 */
#include "laf/QvCLAF_InOrderButton.h"
#include "resources/QvIconData.h"

QvCLAF_InOrderButton::QvCLAF_InOrderButton() = default;
QvCLAF_InOrderButton::~QvCLAF_InOrderButton() = default;

void QvCLAF_InOrderButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
}

void QvCLAF_InOrderButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // One margin, taken from the height, serves all four sides: a 20 px high button keeps 3 px
    // free around the icon.
    const auto m = (int) (0.15f * (float) button.getHeight());
    g.setColour (button.findColour (button.getState() == juce::Button::buttonDown ? juce::TextButton::textColourOnId
                                                                                  : juce::TextButton::textColourOffId));
    if (const auto* bars = QvIconData::find ("in-order"))
        bars->fill (g, button.getLocalBounds().reduced (m).toFloat());
}
