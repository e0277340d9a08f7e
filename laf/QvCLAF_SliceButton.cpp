#include "QvCLAF_SliceButton.h"
#include "QvSelectorFace.h"

void QvCLAF_SliceButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto bounds = button.getLocalBounds();
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOffId));
        g.drawRect (bounds, 2);
    }
    if (button.getToggleState())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillRect (bounds);
    }
}

void QvCLAF_SliceButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto area = button.getLocalBounds().reduced ((int) (0.1f * (float) button.getWidth()), (int) (0.1f * (float) button.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont (QvSelectorFace::font ("SemiBold", 0.78f * (float) area.getHeight()));
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1, 0.3f);
}
