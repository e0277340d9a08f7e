/*
 * Paints a toggle button as a full-height block and then a fixed caption over it. Both steps read
 * the toggle state from the button, so block and caption change colour together; hover and press
 * have no effect.
 */
#include "laf/QvCLAF_GridRevButton.h"

QvCLAF_GridRevButton::QvCLAF_GridRevButton() = default;
QvCLAF_GridRevButton::~QvCLAF_GridRevButton() = default;

void QvCLAF_GridRevButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    const bool on = button.getToggleState();
    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // The block stays 2 px clear of either side; a button narrower than 4 px gets zero width, not
    // a negative one.
    g.fillRect (2, 0, juce::jmax (button.getWidth() - 4, 0), button.getHeight());
}

void QvCLAF_GridRevButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const bool on = button.getToggleState();
    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // The point height follows the caption's box: a 20 px high button gives 1.05 * 18 = 18.9.
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (1.05f * (float) juce::jmax (h - 2, 0)));
    // The row's buttons carry the step's text; the look always says what the row does.
    g.drawFittedText ("Rev", 1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0), juce::Justification::centred, 1, 0.3f);
}
