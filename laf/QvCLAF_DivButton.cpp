/*
 * Draws popup items as stroked division icons: the button's text is looked up in a list of
 * numbers, and its position there picks the path.
 */
#include "QvCLAF_DivButton.h"
#include "QvSelectorFace.h"

QvCLAF_DivButton::QvCLAF_DivButton()
{
    for (int i = 1; i <= 8; ++i)
        itemNumbers.add (juce::String (i));
}

void QvCLAF_DivButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    QvSelectorFace::drawItemBackground (g, button, highlighted);
}

void QvCLAF_DivButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The text "3" sits at index 2 and picks paths[2]. Text outside the list gives -1, and no icon
    // is drawn.
    const auto k = itemNumbers.indexOf (button.getButtonText());
    if (k < 0 || k >= (int) divisionIcons.paths.size())
        return;

    // The reduction applies to each side: a 40 by 20 button loses 4 left and right and 6 above and
    // below, leaving 32 by 8.
    const auto area = button.getLocalBounds().reduced ((int) (0.1f * (float) button.getWidth()), (int) (0.31f * (float) button.getHeight()));
    if (area.isEmpty())
        return; // an empty area would fit the icon at its design size
    // This is a copy, so the stored path keeps its design size for the next paint.
    auto icon = divisionIcons.paths[(size_t) k];
    icon.applyTransform (icon.getTransformToScaleToFit (area.toFloat(), false));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.strokePath (icon, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
