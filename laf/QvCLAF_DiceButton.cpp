/*
 * Paints a button as a thin frame with a die icon. The background pass does all the work, and the
 * button's text is only compared, to decide how far the icon is inset. The icon's area and path
 * live in members that are rebuilt on each paint, so one object can serve buttons of different
 * sizes.
 */
#include "laf/QvCLAF_DiceButton.h"
#include "resources/QvIconData.h"

QvCLAF_DiceButton::QvCLAF_DiceButton() = default;
QvCLAF_DiceButton::~QvCLAF_DiceButton() = default;

void QvCLAF_DiceButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                              bool down)
{
    bounds = button.getLocalBounds();
    iconArea = bounds.toFloat();
    iconPath.clear();

    // The on/off and reverse rows are lower, so their dice keep the whole button.
    const auto text = button.getButtonText();
    if (text != "onoff" && text != "rev")
    {
        // The inset is taken from the width but applied to both axes: a 50 by 40 button loses 6.5
        // on each side and leaves 37 by 27. The clamp to zero makes the area of a very flat button
        // empty, and the icon is then skipped.
        const auto w = iconArea.getWidth(), h = iconArea.getHeight(), inset = 0.13f * w;
        iconArea = { inset, inset, juce::jmax (w - 2.0f * inset, 0.0f), juce::jmax (h - 2.0f * inset, 0.0f) };
    }

    if (const auto* die = QvIconData::find ("row-dice"); die != nullptr && ! iconArea.isEmpty())
    {
        iconPath = die->decode();
        iconPath.applyTransform (iconPath.getTransformToScaleToFit (iconArea, true, juce::Justification::centred));
    }

    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.drawRect (bounds, 1);
    // While the button is held down the die is left out and only the frame remains.
    if (! down)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOffId));
        g.fillPath (iconPath);
    }
}

void QvCLAF_DiceButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
