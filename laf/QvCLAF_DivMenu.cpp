/*
 * Draws a combo box that shows its selected item as a division icon. The selector face is painted
 * first and returns the rectangle from which the icon's place is worked out, while the label gets
 * a font of zero height.
 */
#include "QvCLAF_DivMenu.h"
#include "QvSelectorFace.h"

void QvCLAF_DivMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    const auto r = QvSelectorFace::draw (g, box, width, height, bx, by, bw, bh);
    // With nothing selected the index is -1, which leaves the face without an icon.
    const auto k = box.getSelectedItemIndex();
    if (width <= 0 || height <= 0 || r.isEmpty() || k < 0 || k >= (int) divisionIcons.paths.size())
        return;

    // For an r 100 wide and 20 high, the icon gets a box 55 wide and 8 high, 6 below the top of r.
    const juce::Rectangle<float> area (0.15f * r.getWidth(), r.getY() + 0.3f * r.getHeight(), 0.55f * r.getWidth(), 0.4f * r.getHeight());
    auto icon = divisionIcons.paths[(size_t) k];
    // Passing false lets the icon stretch to fill the box instead of keeping its proportions.
    icon.applyTransform (icon.getTransformToScaleToFit (area, false));
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    g.strokePath (icon, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font QvCLAF_DivMenu::getComboBoxFont (juce::ComboBox&)
{
    // The icon stands for the item, so the label's text is kept out of sight.
    return juce::Font ("Bold", 0.0f, juce::Font::plain);
}

void QvCLAF_DivMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = (float) box.getWidth(), h = (float) box.getHeight();
    // A 100 by 20 box puts the label at x 4, y 3, with a width of 75 and a height of 19.
    QvSelectorFace::placeLabel (label, { juce::roundToInt (0.04f * w), juce::roundToInt (0.16f * h), box.getWidth() - juce::roundToInt (0.25f * w),
                                         box.getHeight() - juce::roundToInt (0.03f * h) },
                                getComboBoxFont (box), juce::Justification::topLeft);
}

juce::Font QvCLAF_DivMenu::getLabelFont (juce::Label& label)
{
    // The label keeps whatever font was last set on it.
    return label.getFont();
}
