/*
 * Paints a footer title as a filled, outlined box whose bold font size is looked up from the
 * label's exact text and scaled by its height.
 */
#include "laf/QvCLAF_SectionLabel.h"

QvCLAF_SectionLabel::QvCLAF_SectionLabel() = default;
QvCLAF_SectionLabel::~QvCLAF_SectionLabel() = default;

std::optional<float> QvCLAF_SectionLabel::pointHeightFactorFor (const juce::String& text)
{
    if (text == "OUTPUT")
        return 0.62f;
    if (text == "CHAINER")
        return 0.45f;
    if (text == "MIDI TRIG")
        return 0.6f;
    return std::nullopt;
}

void QvCLAF_SectionLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();
    const auto text = label.getText();
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    g.setColour (label.findColour (juce::Label::textColourId));
    // The lookup is case-sensitive. "OUTPUT" in a label 20 pixels high gets 0.62 * 20 = 12.4
    // points.
    if (const auto factor = pointHeightFactorFor (text))
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (*factor * (float) label.getHeight()));
    g.drawRect (bounds, 1);
    g.drawFittedText (text, bounds, juce::Justification::centred, 1, 0.3f);
}
