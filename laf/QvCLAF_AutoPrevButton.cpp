/*
 * Draws a rounded toggle button, caption included, in one pass: the toggle state picks the fill
 * and text colours, and the mouse adds a thicker outline.
 */
#include "laf/QvCLAF_AutoPrevButton.h"

QvCLAF_AutoPrevButton::QvCLAF_AutoPrevButton() = default;
QvCLAF_AutoPrevButton::~QvCLAF_AutoPrevButton() = default;

void QvCLAF_AutoPrevButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool, bool)
{
    const bool on = button.getToggleState();
    const auto bounds = button.getLocalBounds().toFloat();
    const auto c = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    g.setColour (c);
    // Drawn in both states, so a button that is off shows just this outline.
    g.drawRoundedRectangle (bounds, 2.0f, 1.0f);
    if (on)
        g.fillRoundedRectangle (bounds, 2.0f);

    // Comes after the fill, which would otherwise cover the inner part of the outline.
    if (button.isOver())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.drawRoundedRectangle (bounds, 2.0f, 2.0f);
    }

    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // Follows the height: 20 pixels give 10.6 points.
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.53f * (float) button.getHeight()));
    g.drawFittedText ("Auto Prev", button.getLocalBounds(), juce::Justification::centred, 1, 0.5f);
}
