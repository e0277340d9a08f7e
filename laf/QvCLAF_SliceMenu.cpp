/*
 * Hands the painting of the closed box to QvSelectorFace and supplies the font and the label's
 * place, both derived from the box's current size.
 */
#include "QvCLAF_SliceMenu.h"
#include "QvSelectorFace.h"

void QvCLAF_SliceMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    QvSelectorFace::draw (g, box, width, height, bx, by, bw, bh);
}

juce::Font QvCLAF_SliceMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QvSelectorFace::font ("Bold", (float) juce::roundToInt (0.5f * (float) box.getHeight()));
}

void QvCLAF_SliceMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth(), h = box.getHeight();
    const auto labelHeight = h - juce::roundToInt (0.03f * (float) h);
    // A quarter of the width is held back from the text. A box of 120 by 30 puts the label at x 4,
    // y 1, 90 wide and 29 high.
    QvSelectorFace::placeLabel (label, { (int) (0.04f * (float) w), h / 2 - labelHeight / 2, w - juce::roundToInt (0.25f * (float) w), labelHeight },
                                getComboBoxFont (box), juce::Justification::left);
}
