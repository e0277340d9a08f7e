/*
 * Draws a zoom icon chosen by the button's text, all in the background step. Disabled buttons get
 * a faint outline and leave early; enabled ones get a filled icon and a frame on hover.
 */
#include "laf/QvCLAF_ScaleButton.h"
#include "resources/QvIconData.h"

QvCLAF_ScaleButton::QvCLAF_ScaleButton() = default;
QvCLAF_ScaleButton::~QvCLAF_ScaleButton() = default;

void QvCLAF_ScaleButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool down)
{
    // Exactly "Up" zooms in; "up" and every other text zoom out.
    const auto* icon = QvIconData::find (button.getButtonText() == "Up" ? "zoom-in" : "zoom-out");
    const auto bounds = button.getLocalBounds().toFloat();
    const auto colour = button.findColour (juce::TextButton::buttonColourId);
    // Stops before the scaling below, which needs an area to fit the path into.
    if (icon == nullptr || bounds.isEmpty())
        return;

    if (! button.isEnabled())
    {
        const auto path = icon->decode();
        g.setColour (colour.withMultipliedAlpha (0.7f));
        // The transform acts on the path before it is stroked, so the line stays one pixel thick
        // at any size.
        g.strokePath (path, juce::PathStrokeType (1.0f),
                      path.getTransformToScaleToFit (bounds, true, juce::Justification::centred));
        return;
    }

    g.setColour (down ? button.findColour (juce::TextButton::buttonOnColourId) : colour);
    icon->fill (g, bounds);
    if (highlighted)
    {
        g.setColour (colour.withAlpha (0.8f));
        g.drawRect (bounds, 1.0f);
    }
}

// Empty because the text serves as a selector and must not cover the icon.
void QvCLAF_ScaleButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
