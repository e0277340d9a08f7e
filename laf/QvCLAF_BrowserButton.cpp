/*
 * Paints a text button in two passes: the background is left to QvCLAF_PresetButton::drawBody, so
 * both looks share one body, and the caption pass then adds a chevron or the text on top.
 */
#include "laf/QvCLAF_BrowserButton.h"
#include "laf/QvCLAF_PresetButton.h"
#include "resources/QvIconData.h"

QvCLAF_BrowserButton::QvCLAF_BrowserButton() = default;
QvCLAF_BrowserButton::~QvCLAF_BrowserButton() = default;

void QvCLAF_BrowserButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool down)
{
    QvCLAF_PresetButton::drawBody (g, button, highlighted, down);
}

void QvCLAF_BrowserButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const auto text = button.getButtonText();
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.49f * (float) h));
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    if (text == "<" || text == ">")
    {
        // The margin follows the height in both directions: at 40 by 30 it is 9, leaving 22 by 12.
        // The jmax calls stop a narrow button from producing a negative size.
        const auto m = (int) (0.3f * (float) h);
        if (const auto* icon = QvIconData::find (text == "<" ? "round-chevron-left" : "round-chevron-right"))
            icon->fill (g, juce::Rectangle<int> (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m)).toFloat());
        return;
    }
    // A slight drop for the text, which truncates to 0 below a height of 34.
    const auto d = (int) (0.03f * (float) h);
    g.drawFittedText (text, { 0, d, w, h - d }, juce::Justification::centred, 1, 0.3f);
}
