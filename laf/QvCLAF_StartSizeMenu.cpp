/*
 * Paints a flat combo box with a thin outline and a stroked chevron near the right edge, and gives
 * the text about three quarters of the width. All geometry comes from the box's size; the button
 * rectangle that JUCE passes in is ignored.
 */
#include "QvCLAF_StartSizeMenu.h"
#include "QvSelectorFace.h"

void QvCLAF_StartSizeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // A box inside a property panel's choice row gets square corners.
    const auto corner = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The half-pixel offset centres the one-pixel stroke on whole pixels, which keeps the straight
    // edges sharp and inside the box.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), corner, 1.0f);

    const auto x0 = (int) (0.78f * (float) width);
    // At width 120, x0 is 93 and zw is 112 - 93 = 19, so the chevron runs from 96 through 102.5 to
    // 109.
    const auto zw = juce::jmax ((int) (0.94f * (float) width) - x0, 0);
    const auto cy = height / 2;
    juce::Path arrow;
    arrow.startNewSubPath ((float) (x0 + 3), (float) (cy - 2));
    arrow.lineTo ((float) x0 + (float) zw / 2.0f, (float) (cy + 3));
    arrow.lineTo ((float) (x0 + zw - 3), (float) (cy - 2));
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

juce::Font QvCLAF_StartSizeMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QvSelectorFace::font ("Bold", (float) juce::roundToInt (0.49f * (float) box.getHeight()));
}

void QvCLAF_StartSizeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth(), h = box.getHeight();
    QvSelectorFace::placeLabel (label, { 2, 1, w - juce::roundToInt (0.25f * (float) w), h - juce::roundToInt (0.03f * (float) h) },
                                getComboBoxFont (box), juce::Justification::centredLeft);
}
