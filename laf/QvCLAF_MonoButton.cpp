/*
 * Paints a toggle button as a flat fill with its caption. Both steps read the toggle state, so
 * fill and text colours switch together. The hover tint is laid on in the background step, before
 * the text, and so does not wash out the caption.
 */
#include "laf/QvCLAF_MonoButton.h"

QvCLAF_MonoButton::QvCLAF_MonoButton() = default;
QvCLAF_MonoButton::~QvCLAF_MonoButton() = default;

void QvCLAF_MonoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool)
{
    g.fillAll (button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x33));
}

void QvCLAF_MonoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    // Moves the caption down slightly, in whole pixels: 1 px at a height of 40, nothing below 34.
    const auto m = (int) (0.03f * (float) h);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) h));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), { 0, m, button.getWidth(), h - m }, juce::Justification::centred, 1, 0.3f);
}
