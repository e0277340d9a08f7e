/*
 * Paints a small combo box whose content depends on the component's name: "shape" shows the
 * selected entry's icon, "slice" shows its text in a font scaled to the height. Both get a rounded
 * ground and an arrow at the right. positionComboBoxText stores the font in the label, and
 * getLabelFont hands that same font back when it is asked for.
 */
#include "QvCLAF_TableMenu.h"
#include "resources/QvIconData.h"

QvCLAF_TableMenu::QvCLAF_TableMenu() = default;
QvCLAF_TableMenu::~QvCLAF_TableMenu() = default;

void QvCLAF_TableMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto bw = (float) juce::jmax (0, box.getWidth() - 2);
    const auto bh = (float) juce::jmax (0, box.getHeight() - 2);
    boxArea = { 1.0f, 1.0f, bw, bh };
    const juce::Rectangle<float> iconArea (0.15f * bw, 1.0f + 0.19f * bh, 0.55f * bw, 0.62f * bh);
    const auto text = box.findColour (juce::ComboBox::textColourId);

    if (width > 0 && height > 0)
    {
        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRoundedRectangle (boxArea, 2.0f);
        g.setColour (text);

        // The index is -1 when nothing is selected, so both ends of the range are checked before
        // it is used.
        const auto i = box.getSelectedItemIndex();
        // JUCE fits nothing into an empty area: it hands back the identity, which would draw the
        // icon at its design size.
        if (box.getName() == "shape" && ! iconArea.isEmpty() && i >= 0 && i < (int) shapeIcons->paths.size())
        {
            // Works on a copy, because applyTransform changes the path in place and the stored
            // icon has to keep its design size for later paints.
            auto icon = shapeIcons->paths[(size_t) i];
            icon.applyTransform (icon.getTransformToScaleToFit (iconArea, true, juce::Justification::centred));
            g.strokePath (icon, juce::PathStrokeType (2.5f));
        }
    }

    // With bw 100 the arrow strip starts at 71 and is 92 - 71 = 21 wide. In a very narrow box left
    // passes the strip's end, the width becomes 0 and no arrow is drawn.
    const auto left = 0.7f * bw + 1.0f;
    const juce::Rectangle<float> arrowArea (juce::jmin (0.92f * bw, left), 1.0f, juce::jmax (0.0f, 0.92f * bw - left), bh);
    g.setColour (text.withAlpha ((juce::uint8) 0xb2));
    if (const auto* arrow = QvIconData::find ("tableMenuArrow"); arrow != nullptr && ! arrowArea.isEmpty())
        arrow->fill (g, arrowArea);
}

juce::Font QvCLAF_TableMenu::getComboBoxFont (juce::ComboBox& box)
{
    // Any box but a slice box gets JUCE's smallest height, which keeps a shape box's text out of sight.
    const auto points = (float) juce::roundToInt ((float) box.getHeight() * (box.getName() == "slice" ? 0.65f : 0.0f));
    // A slice box 20 high gets 13 points.
    return juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (points);
}

void QvCLAF_TableMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = (float) box.getWidth(), h = (float) box.getHeight();
    label.setBounds (juce::roundToInt (0.04f * w), 0, box.getWidth() - juce::roundToInt (0.25f * w), box.getHeight() - juce::roundToInt (0.03f * h));
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::topLeft);
    // Lets a long text be squeezed to a tenth of its width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}

juce::Font QvCLAF_TableMenu::getLabelFont (juce::Label& label)
{
    // Returning the label's own font keeps the size chosen in positionComboBoxText.
    return label.getFont();
}
