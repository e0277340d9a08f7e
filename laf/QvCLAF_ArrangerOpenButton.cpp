/*
 * Draws buttons whose text works as a key: captionFor turns a known key into a longer caption with
 * its own font size, and other texts are drawn as they are. The background is built from flat
 * fills, each covering the one before.
 */
#include "laf/QvCLAF_ArrangerOpenButton.h"

QvCLAF_ArrangerOpenButton::QvCLAF_ArrangerOpenButton() = default;
QvCLAF_ArrangerOpenButton::~QvCLAF_ArrangerOpenButton() = default;

// The match is exact and case-sensitive, so changing a button's text in code also loses its
// caption.
std::optional<QvCLAF_ArrangerOpenButton::Caption> QvCLAF_ArrangerOpenButton::captionFor (const juce::String& buttonText)
{
    if (buttonText == "arranger")
        return Caption { "Step Slice Arranger", 0.41f };
    if (buttonText == "rnd")
        return Caption { "Rnd/SetAll/Rot/Dup", 0.41f };
    return std::nullopt;
}

void QvCLAF_ArrangerOpenButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                      bool highlighted, bool down)
{
    const auto off = button.findColour (juce::TextButton::buttonColourId);
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);
    g.fillAll (down ? on : off);
    if (highlighted)
        g.fillAll (off.darker (0.12f));
    // Must stay the last fill, or hover and press colours would cover the open page's.
    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillRect (button.getLocalBounds());
    }
}

void QvCLAF_ArrangerOpenButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    // Truncated to whole pixels: a height of 40 gives a top margin of 1.
    const auto m = (int) (0.03f * (float) h);
    auto text = button.getButtonText();
    if (const auto caption = captionFor (text))
    {
        text = caption->text;
        // The point height replaces the 10.0: a height of 40 gives 16.4 points.
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (caption->pointHeightFactor * (float) h));
    }
    const bool lit = button.getToggleState() || button.getState() == juce::Button::buttonDown;
    g.setColour (button.findColour (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.drawFittedText (text, { 0, m, button.getWidth(), h - m }, juce::Justification::centred, 1, 0.3f);
}
