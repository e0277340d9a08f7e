/*
 * Draws a closed selector in two steps: QvSelectorFace::draw paints the face and returns a
 * rectangle, then the selected item's icon or word is fitted inside it. The box's label still
 * holds the item's text, but gets a font of zero height.
 */
#include "QvCLAF_WaveMenu.h"
#include "QvSelectorFace.h"

void QvCLAF_WaveMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    const auto r = QvSelectorFace::draw (g, box, width, height, bx, by, bw, bh);
    // With nothing selected the index is -1 and only the face appears.
    const auto k = box.getSelectedItemIndex();
    if (width <= 0 || height <= 0 || r.isEmpty() || k < 0 || k > 51)
        return;

    // For a face 100 by 40 at the origin this is x 15, y 7.6, 55 wide and 24.8 high.
    const juce::Rectangle<float> area (0.15f * r.getWidth(), r.getY() + 0.19f * r.getHeight(), 0.55f * r.getWidth(), 0.62f * r.getHeight());
    g.setColour (box.findColour (juce::ComboBox::textColourId));

    // Indices 49 to 51 are words; lower ones go straight into the icon paths, which must therefore
    // hold at least 49 entries.
    if (k >= 49)
    {
        const char* const words[] = { "Random", "Table1", "Table2" };
        g.setFont (QvSelectorFace::font ("Bold", 0.7f * area.getHeight()));
        g.drawFittedText (words[k - 49], area.toNearestInt(), juce::Justification::centred, 1, 0.3f);
        return;
    }

    auto icon = shapeIcons.paths[(size_t) k];
    icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    g.strokePath (icon, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font QvCLAF_WaveMenu::getComboBoxFont (juce::ComboBox&)
{
    // The icon stands for the item, so the label's text is kept out of sight.
    return juce::Font ("Bold", 0.0f, juce::Font::plain);
}

void QvCLAF_WaveMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A box 100 by 20 gives the label x 4, y 3, width 75 and height 19.
    const auto w = (float) box.getWidth(), h = (float) box.getHeight();
    QvSelectorFace::placeLabel (label, { juce::roundToInt (0.04f * w), juce::roundToInt (0.16f * h), box.getWidth() - juce::roundToInt (0.25f * w),
                                         box.getHeight() - juce::roundToInt (0.03f * h) },
                                getComboBoxFont (box), juce::Justification::topLeft);
}

juce::Font QvCLAF_WaveMenu::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
