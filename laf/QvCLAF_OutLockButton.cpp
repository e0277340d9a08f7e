/*
 * Fills a closed or open padlock according to the toggle state, which also picks the colour; hover
 * and press change nothing.
 */
#include "laf/QvCLAF_OutLockButton.h"
#include "resources/QvIconData.h"

QvCLAF_OutLockButton::QvCLAF_OutLockButton() = default;
QvCLAF_OutLockButton::~QvCLAF_OutLockButton() = default;

void QvCLAF_OutLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    const bool locked = button.getToggleState();
    g.setColour (button.findColour (locked ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // An icon that is not found leaves the button blank.
    if (const auto* padlock = QvIconData::find (locked ? "padlock-closed" : "padlock-open"))
        padlock->fill (g, button.getLocalBounds().toFloat());
}

// Empty on purpose, so the button's text is not written over the padlock.
void QvCLAF_OutLockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
