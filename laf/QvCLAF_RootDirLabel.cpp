/*
 * Lays out a folder icon and a text side by side on a rounded field, all sized from the label's
 * width and height.
 */
#include "laf/QvCLAF_RootDirLabel.h"
#include "resources/QvIconData.h"

QvCLAF_RootDirLabel::QvCLAF_RootDirLabel() = default;
QvCLAF_RootDirLabel::~QvCLAF_RootDirLabel() = default;

void QvCLAF_RootDirLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth(), h = label.getHeight();
    const auto text = label.findColour (juce::Label::textColourId);

    // This fixed colour stays visible in the corners outside the rounded field.
    g.fillAll (juce::Colour (0xff48616d));
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 3.0f);

    const auto m = (int) (0.03f * (float) w);
    // The icon gets a square cell. For 210 by 24, m is 6, s 24 and t 4, so the folder fills 16 by
    // 16 at (10, 4).
    const auto s = juce::jmin (w - 2 * m, h);
    const auto t = (int) (0.2f * (float) h);

    g.setColour (text.withAlpha ((juce::uint8) 0xcc));
    if (const auto* folder = QvIconData::find ("folder"))
        folder->fill (g, juce::Rectangle<int> (m + t, t, s - 2 * t, h - 2 * t).toFloat());

    g.setColour (text);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) h));
    const auto r = (w - 2 * m) - s;
    // In the same example r is 174 and k 6: the text starts at 36 and ends at 204, m short of the
    // edge.
    const auto k = juce::jmin ((int) (0.035f * (float) r), r);
    g.drawFittedText (label.getText(), m + s + k, 0, r - k, h, juce::Justification::centredLeft, 1, 0.3f);
}
