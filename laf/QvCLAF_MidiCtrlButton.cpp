/*
 * Paints a toggle button as a flat field with an icon in place of its caption. The on or off state
 * shows only in the icon's colour. The field's "on" colour is used for the hover frame instead,
 * whatever the toggle state.
 */
#include "laf/QvCLAF_MidiCtrlButton.h"
#include "resources/QvIconData.h"

QvCLAF_MidiCtrlButton::QvCLAF_MidiCtrlButton() = default;
QvCLAF_MidiCtrlButton::~QvCLAF_MidiCtrlButton() = default;

void QvCLAF_MidiCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QvCLAF_MidiCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    // The one-pixel margin keeps the icon clear of the hover frame, which is one pixel thick.
    if (const auto* keyboard = QvIconData::find ("keyboard"))
        keyboard->fill (g, button.getLocalBounds().reduced (1).toFloat());
}
