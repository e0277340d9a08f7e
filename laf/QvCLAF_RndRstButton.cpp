/*
 * Paints a flat body that changes colour when pressed, then a chevron or a caption on it. The
 * toggle state plays no part, so these buttons show no lasting state.
 */
#include "laf/QvCLAF_RndRstButton.h"
#include "resources/QvIconData.h"

QvCLAF_RndRstButton::QvCLAF_RndRstButton() = default;
QvCLAF_RndRstButton::~QvCLAF_RndRstButton() = default;

void QvCLAF_RndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const auto off = button.findColour (juce::TextButton::buttonColourId);
    g.fillAll (down ? button.findColour (juce::TextButton::buttonOnColourId) : off);
    // The hover film is mixed from the unpressed colour even during a press. Its alpha of 0x59,
    // about 35%, lets the body show through.
    if (highlighted)
        g.fillAll (off.brighter (0.5f).withAlpha ((juce::uint8) 0x59));
}

void QvCLAF_RndRstButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) button.getHeight()));
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    const auto text = button.getButtonText();
    const auto area = button.getLocalBounds();
    // The match is exact: "<" with a space beside it would be written as text.
    if (text == "<" || text == ">")
    {
        if (const auto* chevron = QvIconData::find (text == "<" ? "chevron-left" : "chevron-right"))
            chevron->fill (g, area.toFloat());
        // Returns with or without an icon, so the bare sign is never written.
        return;
    }
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
}
