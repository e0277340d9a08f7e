/*
 * Paints a flat body, a thin grey frame on hover, and the reload icon over both. A press changes
 * the icon's colour alone, since the background ignores it.
 */
#include "laf/QvCLAF_ReloadButton.h"
#include "resources/QvIconData.h"

QvCLAF_ReloadButton::QvCLAF_ReloadButton() = default;
QvCLAF_ReloadButton::~QvCLAF_ReloadButton() = default;

void QvCLAF_ReloadButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));
    if (highlighted)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QvCLAF_ReloadButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // Both insets follow the width.
    const auto inset = 0.03f * (float) button.getWidth();
    // A width of 100 insets the icon by 3 on all four sides, whatever the height. Without the icon
    // the body stays empty.
    if (const auto* icon = QvIconData::find ("reload"))
        icon->fill (g, button.getLocalBounds().toFloat().reduced (inset, inset));
}
