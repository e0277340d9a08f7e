/*
 * Leaves an item's background to QvSelectorFace and draws the text itself, in a colour that
 * follows the toggle state.
 */
#include "QvCLAF_SliceButton.h"
#include "QvSelectorFace.h"

void QvCLAF_SliceButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    QvSelectorFace::drawItemBackground (g, button, highlighted);
}

void QvCLAF_SliceButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A tenth is taken off each side. At height 20 the text area is 16 high, so the size asked for
    // is 0.78 * 16 = 12.48.
    const auto area = button.getLocalBounds().reduced ((int) (0.1f * (float) button.getWidth()), (int) (0.1f * (float) button.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont (QvSelectorFace::font ("SemiBold", 0.78f * (float) area.getHeight()));
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1, 0.3f);
}
