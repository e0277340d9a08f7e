/*
 * Paints a toggle button as a flat rectangle with its own caption. Each step reads the toggle
 * state for itself, so a change to the fill in one needs a matching look at the text colour in the
 * other.
 */
#include "laf/QvCLAF_LofiModeButton.h"

QvCLAF_LofiModeButton::QvCLAF_LofiModeButton() = default;
QvCLAF_LofiModeButton::~QvCLAF_LofiModeButton() = default;

void QvCLAF_LofiModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    if (button.getToggleState())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillRect (bounds);
    }
    else
    {
        g.setColour (button.findColour (juce::TextButton::buttonColourId));
        // Only the border is painted here, so whatever lies behind the button shows through an off
        // button.
        g.drawRect (bounds, 1.0f);
    }
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
}

void QvCLAF_LofiModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.65f * (float) button.getHeight()));
    // The ids are crossed: on uses textColourOffId and off uses textColourOnId, so whoever sets
    // these colours must assign them the other way round.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOffId
                                                            : juce::TextButton::textColourOnId));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
