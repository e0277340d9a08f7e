/*
 * Paints a button that has no body of its own: the background pass adds only a hover tint and a
 * frame while toggled on, so whatever lies behind shows through. The text pass then draws an icon
 * for two known captions or the caption itself.
 */
#include "laf/QvCLAF_ChangeRootButton.h"
#include "resources/QvIconData.h"

QvCLAF_ChangeRootButton::QvCLAF_ChangeRootButton() = default;
QvCLAF_ChangeRootButton::~QvCLAF_ChangeRootButton() = default;

void QvCLAF_ChangeRootButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool highlighted, bool)
{
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x33));

    if (button.getToggleState())
    {
        g.setColour (juce::Colour (0xff539388));
        // The frame is 17 % of the height, 5 pixels at 30, and never thinner than 1.
        g.drawRect (button.getLocalBounds(), juce::jmax (1, (int) (0.17f * (float) button.getHeight())));
    }
}

void QvCLAF_ChangeRootButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const bool down = button.getState() == juce::Button::buttonDown;
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    const auto text = button.getButtonText();
    // The match is exact and case-sensitive, so renaming a button turns its icon into text.
    const char* iconName = text == "Up" ? "up-arrow" : text == "Menu" ? "menu-bars" : nullptr;

    if (iconName != nullptr)
    {
        // The inset follows the height for both directions: 5 at a height of 30.
        const auto i = (int) (0.18f * (float) h);
        if (const auto* icon = QvIconData::find (iconName))
            icon->fill (g, juce::Rectangle<int> (i, i, w - 2 * i, h - 2 * i).toFloat());
        return;
    }

    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) h));
    g.drawFittedText (text, 0, 0, w, h, juce::Justification::centred, 1, 0.3f);
}
