/*
 * Paints a toggle button as a padlock picked by the toggle state and scaled to the button with its
 * proportions kept. The background step does the whole drawing, which is why the text step is
 * empty. The hover frame comes last, over the icon, and is left out while the button is disabled.
 */
#include "laf/QvCLAF_GrvLockButton.h"
#include "resources/QvIconData.h"

QvCLAF_GrvLockButton::QvCLAF_GrvLockButton() = default;
QvCLAF_GrvLockButton::~QvCLAF_GrvLockButton() = default;

void QvCLAF_GrvLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const bool locked = button.getToggleState();
    const auto bounds = button.getLocalBounds().toFloat();
    const bool enabled = button.isEnabled();
    if (const auto* padlock = QvIconData::find (locked ? "padlock-closed" : "padlock-open"))
    {
        // A local path, so the scaling changes this one and not the icon found above.
        auto path = padlock->decode();
        path.applyTransform (path.getTransformToScaleToFit (bounds, true));
        if (enabled)
        {
            g.setColour (button.findColour (locked ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
            g.fillPath (path);
        }
        else
        {
            // Scales the colour's existing alpha, so a colour that is already translucent gets
            // fainter still.
            g.setColour (button.findColour (juce::TextButton::textColourOffId).withMultipliedAlpha (0.7f));
            g.strokePath (path, juce::PathStrokeType (1.0f));
        }
    }
    if (highlighted && enabled)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOnId).withAlpha ((juce::uint8) 0xcc));
        g.drawRect (bounds, 2.0f);
    }
}

void QvCLAF_GrvLockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
