/*
 * Paints a toggle button as one solid block whose size and colour show the state; the text step is
 * empty, so no caption appears. Hovering swaps the square corners for round ones.
 */
#include "laf/QvCLAF_GridButton.h"

QvCLAF_GridButton::QvCLAF_GridButton() = default;
QvCLAF_GridButton::~QvCLAF_GridButton() = default;

void QvCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool on = button.getToggleState();
    // Taken off each side while the button is off: at 20 px high that is 3, so the block is 14 px
    // high and starts at y = 3.
    const auto inset = on ? 0.0f : 0.15f * h;
    const juce::Rectangle<float> block (2.0f + inset, inset, juce::jmax (w - 4.0f - 2.0f * inset, 0.0f),
                                        juce::jmax (h - 2.0f * inset, 0.0f));

    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    if (highlighted)
        g.fillRoundedRectangle (block, 8.0f);
    else
        g.fillRect (block);
}

void QvCLAF_GridButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
