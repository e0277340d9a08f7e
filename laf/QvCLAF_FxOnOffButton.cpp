/*
 * Paints an on/off switch in the background pass, with a dot at one end and the state's word at
 * the other. The colour set for the outline stays current for both, and the button's own text is
 * not used.
 */
#include "laf/QvCLAF_FxOnOffButton.h"

QvCLAF_FxOnOffButton::QvCLAF_FxOnOffButton() = default;
QvCLAF_FxOnOffButton::~QvCLAF_FxOnOffButton() = default;

void QvCLAF_FxOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    // A 64 by 22 button gives c = 62 and e = 20, so the dot is 14.8 across and the text area is 43
    // by 18 at x 10.
    const auto c = (float) juce::jmax (0, button.getWidth() - 2);
    const auto e = (float) juce::jmax (0, button.getHeight() - 2);
    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.drawRoundedRectangle (1.0f, 1.0f, c, e, 6.0f, 1.5f);

    const juce::Rectangle<int> textArea (juce::roundToInt (1.0f + 0.15f * c), 2, juce::roundToInt (0.7f * c),
                                         juce::roundToInt (juce::jmax (0.0f, e - 2.0f)));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.63f * (float) textArea.getHeight()));

    const auto dot = 0.74f * e;
    const auto y = 1.0f + 0.13f * e;
    if (button.getToggleState())
    {
        // With c = 62 the dot's left edge is at about 43.9 here and at about 4.3 when off, and the
        // word takes the opposite end.
        g.fillEllipse (c + 1.0f - dot - 0.07f * c, y, dot, dot);
        g.drawFittedText ("ON", textArea, juce::Justification::centredLeft, 1, 0.5f);
    }
    else
    {
        g.fillEllipse (0.07f * c, y, dot, dot);
        g.drawFittedText ("OFF", textArea, juce::Justification::centredRight, 1, 0.5f);
    }
}

// Left empty so that no inherited drawing puts the button's text over the switch.
void QvCLAF_FxOnOffButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
