/*
 * Paints a text button in two steps: a rounded body with its hover and toggle marks, then an icon
 * or the caption. The button's text decides which of the two is drawn, so renaming a button can
 * change its picture. The press selects the body and text colours, while the toggle state affects
 * only the frame.
 */
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "resources/QvIconData.h"

QvCLAF_GrooveCtrlButton::QvCLAF_GrooveCtrlButton() = default;
QvCLAF_GrooveCtrlButton::~QvCLAF_GrooveCtrlButton() = default;

void QvCLAF_GrooveCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const juce::Rectangle<float> body (1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2));

    g.setColour (button.findColour (down ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (body, 4.0f);
    if (highlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (body, 4.0f);
    }
    if (button.getToggleState())
    {
        g.setColour (juce::Colour (0xff539388));
        // The stroke is 17 % of the height in whole pixels, at least 1: a 30 px button gets 5. It
        // is centred on the body's edge, so half of it lies outside the body.
        g.drawRoundedRectangle (body, 4.0f, (float) juce::jmax (1, (int) (0.17f * (float) h)));
    }
}

void QvCLAF_GrooveCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const auto text = button.getButtonText();
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    // The match is exact, including case; other texts leave the name null and are drawn as
    // captions below.
    const char* iconName = text == "Menu" ? "menu" : text == "<" ? "round-chevron-left" : text == ">" ? "round-chevron-right" : nullptr;
    if (iconName != nullptr)
    {
        const auto m = (int) (0.2f * (float) h);
        if (const auto* icon = QvIconData::find (iconName))
            icon->fill (g, juce::Rectangle<int> (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m)).toFloat());
        // Leaves even when the lookup found no icon, so such a button stays blank and does not
        // fall back to its text.
        return;
    }

    const auto factor = text == "Preset" ? 0.5f : 0.4f;
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (factor * (float) h));
    g.drawFittedText (text, button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
