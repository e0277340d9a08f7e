/*
 * Splits the label into a fixed caption and a field with the label's text, each with a font sized
 * from the height.
 */
#include "laf/QvCLAF_SampleNameLabel.h"

QvCLAF_SampleNameLabel::QvCLAF_SampleNameLabel() = default;
QvCLAF_SampleNameLabel::~QvCLAF_SampleNameLabel() = default;

void QvCLAF_SampleNameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = label.getWidth(), h = label.getHeight();
    const auto background = label.findColour (juce::Label::backgroundColourId);
    const auto ink = label.findColour (juce::Label::textColourId);
    g.fillAll (background);

    g.setColour (ink);
    // Rounded to whole points: a height of 20 gives 15 here and 16 for the file name.
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight ((float) juce::roundToInt (0.74f * (float) h)));
    const auto captionWidth = (int) (0.25f * (float) w);
    g.drawFittedText ("Sample File  :  ", { 0, 0, captionWidth, h }, juce::Justification::centred, 1, 0.1f);

    // A width of 400 gives a caption of 100 and a field from 101, 299 wide. The limits keep the
    // field from going negative in a tiny label.
    const auto x0 = juce::jmin (w, captionWidth + 1);
    const juce::Rectangle<int> field (x0, 0, juce::jmax (w - x0, 0), h);
    g.setColour (background);
    g.fillRoundedRectangle (field.toFloat(), 2.0f);

    g.setColour (ink);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight ((float) juce::roundToInt (0.8f * (float) h)));
    // Unlike the caption, the name is cut rather than squeezed.
    g.drawText (label.getText(), field, juce::Justification::centred, true);
}

juce::Font QvCLAF_SampleNameLabel::getLabelFont (juce::Label& label)
{
    // drawLabel sets its own fonts, so this one has no effect on the painting above.
    return label.getFont();
}
