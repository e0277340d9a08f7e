/*
 * Paints a combo box and sets its fonts, text position and popup item sizes. JUCE calls
 * positionComboBoxText while laying out the box and drawComboBox while painting it. The two are
 * linked: the arrow area passed to drawComboBox is what the label leaves free at the right. No
 * state is kept between calls.
 */
#include "laf/QvCLAF_AutoSliceMenu.h"

#include <cmath>

QvCLAF_AutoSliceMenu::QvCLAF_AutoSliceMenu() = default;
QvCLAF_AutoSliceMenu::~QvCLAF_AutoSliceMenu() = default;

void QvCLAF_AutoSliceMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                         int buttonW, int buttonH, juce::ComboBox& box)
{
    const juce::Rectangle<float> field (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (field, 1.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (field, 1.0f, 1.0f);

    const auto bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;
    juce::Path arrows;
    // Each triangle has its tip on the centre line and its base towards the middle: in an arrow
    // area 40 high the tips lie at 10 and 30, the bases at 18 and 22.
    arrows.addTriangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.67f * bw, by + 0.45f * bh, bx + 0.33f * bw, by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw, by + 0.75f * bh, bx + 0.67f * bw, by + 0.55f * bh, bx + 0.33f * bw, by + 0.55f * bh);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrows);
}

juce::Font QvCLAF_AutoSliceMenu::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) juce::roundToInt (0.7f * (float) box.getHeight()));
}

void QvCLAF_AutoSliceMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth(), h = box.getHeight();
    // In a box 100 wide the label gets 75 pixels from x = 1, which leaves 24 for the arrows.
    label.setBounds (1, 1, w - juce::roundToInt (0.25f * (float) w), h);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (0.1f);
}

void QvCLAF_AutoSliceMenu::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                      int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // Integer division gives 0 for standard heights below 10, so those fall back to 10.
        idealHeight = standardMenuItemHeight / 10 > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.2f)
        font.setHeight ((float) standardMenuItemHeight);
    const auto tall = (int) (1.5f * (float) standardMenuItemHeight);
    // A standard height of 20 gives items 30 high; without one, the font decides.
    idealHeight = tall > 0 ? tall : juce::roundToInt (1.3f * font.getHeight());
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + 2 * idealHeight;
}
