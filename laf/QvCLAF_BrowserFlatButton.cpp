/*
 * Paints a button in two passes that split its width: the background pass draws the face and, for
 * three known captions, an icon at the left; the text pass fills the right 70 %. "Stop" is the
 * exception, with its icon across the button and no text. Both passes send their colour through
 * dimmedWhenDisabled.
 */
#include "laf/QvCLAF_BrowserFlatButton.h"
#include "resources/QvIconData.h"

QvCLAF_BrowserFlatButton::QvCLAF_BrowserFlatButton() = default;
QvCLAF_BrowserFlatButton::~QvCLAF_BrowserFlatButton() = default;

namespace
{
juce::Colour dimmedWhenDisabled (juce::Colour colour, const juce::Button& button)
{
    if (button.isEnabled())
        return colour;
    // Scales the colour's own alpha, so a translucent colour stays in proportion: the icon's 170
    // becomes 51.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (0.3f * (float) colour.getAlpha())));
}
} // namespace

void QvCLAF_BrowserFlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const juce::Colour& backgroundColour, bool, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // Keyboard focus, on the button or a child, shows as 30 % more saturation, limited to the full
    // value.
    const auto base = button.hasKeyboardFocus (true)
                          ? backgroundColour.withSaturation (juce::jmin (1.0f, backgroundColour.getSaturation() * 1.3f))
                          : backgroundColour;
    // The face stops 6 % short of the bottom, and the darker shape beneath shows there as the
    // edge: height 50 leaves a strip of 3.
    const auto face = h - juce::jmin (h, 0.06f * h);

    g.setColour (base.darker (0.6f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);
    g.setColour (base);
    g.fillRoundedRectangle (0.0f, 0.0f, w, face, 4.0f);

    const auto text = button.getButtonText();
    const char* iconName = text == "Preview" ? "film-preview" : text == "Load" ? "floppy-load"
                         : text == "Stop" ? "stop-ring" : nullptr;
    const auto* icon = iconName != nullptr ? QvIconData::find (iconName) : nullptr;
    // Any other caption gets the plain face; its text still follows in drawButtonText.
    if (icon == nullptr)
        return;

    juce::Rectangle<float> area;
    if (text == "Stop")
    {
        // The inset comes from the width alone: a button of 40 by 40 gives 7 and an icon of 26 by
        // 26.
        const auto i = (float) (int) (0.18f * w);
        area = { i, i, w - 2.0f * i, h - 2.0f * i };
    }
    else
    {
        // The left third, shrunk to 58 % about its centre.
        const juce::Rectangle<float> third (0.0f, 0.0f, juce::jmin (w, 0.33f * w), face);
        area = third.withSizeKeepingCentre (0.58f * third.getWidth(), 0.58f * third.getHeight());
    }

    g.setColour (dimmedWhenDisabled (juce::Colours::white.withAlpha ((juce::uint8) 0xaa), button));
    icon->fill (g, area);
}

void QvCLAF_BrowserFlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    if (text == "Stop")
        return;

    const auto w = button.getWidth(), h = button.getHeight();
    const auto c = juce::jmin (w, (int) (0.7f * (float) w));
    const auto d = (int) (0.05f * (float) h);
    // The area is set against the right edge: at a width of 105 it is 73 wide and starts at 32.
    const juce::Rectangle<int> area (w - c, d, c, juce::jmax (0, h - d));

    auto colour = button.getState() == juce::Button::buttonDown
                      ? button.findColour (juce::TextButton::textColourOnId)
                      : button.findColour (juce::TextButton::textColourOffId);
    // Hovering brightens the text only while the button is not pressed.
    if (button.getState() != juce::Button::buttonDown && button.isOver())
        colour = colour.brighter (0.3f);

    g.setColour (dimmedWhenDisabled (colour, button));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) (int) (0.38f * (float) area.getHeight())));
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
}
