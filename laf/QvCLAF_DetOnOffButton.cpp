/*
 * Paints a toggle button completely in the background pass, including its fixed caption, and
 * leaves the text pass empty. The toggle state picks the colours and whether the box is filled.
 */
#include "laf/QvCLAF_DetOnOffButton.h"

QvCLAF_DetOnOffButton::QvCLAF_DetOnOffButton() = default;
QvCLAF_DetOnOffButton::~QvCLAF_DetOnOffButton() = default;

void QvCLAF_DetOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto on = button.getToggleState();
    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.drawRoundedRectangle (bounds, 2.0f, 1.0f);
    if (on)
        g.fillRoundedRectangle (bounds, 2.0f);

    // Hovering thickens the outline in the "on" colour in either state, so it must come after the
    // fill.
    if (button.isMouseOver())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.drawRoundedRectangle (bounds, 2.0f, 2.0f);
    }

    // The same word whatever the button's own text.
    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.83f * bounds.getHeight()));
    g.drawFittedText ("Detector", button.getLocalBounds(), juce::Justification::centred, 1, 0.5f);
}

// Has to stay overridden and empty, or the inherited version would draw the button's own text over
// the caption.
void QvCLAF_DetOnOffButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
