/*
 * Draws a toggle button as a box and a text, both sized from the button's height. drawToggleButton
 * works out the layout and leaves the box to drawTickBox; changeToggleButtonWidthToFitText sets
 * the width beforehand from its own font size.
 */
#include "laf/QvCLAF_TickButton.h"
#include "resources/QvIconData.h"

QvCLAF_TickButton::QvCLAF_TickButton() = default;
QvCLAF_TickButton::~QvCLAF_TickButton() = default;

void QvCLAF_TickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    const auto fontSize = juce::jmin (15.0f, 0.9f * (float) button.getHeight());
    const auto tickWidth = 1.1f * fontSize;
    // Rounded up so that no part of a pixel is lost: a button 10 high has font size 9 and becomes
    // 10 + text + 14 wide.
    const auto textWidth = (int) std::ceil (juce::Font (fontSize).getStringWidthFloat (button.getButtonText()));
    button.setSize (juce::roundToInt (tickWidth) + textWidth + 14, button.getHeight());
}

void QvCLAF_TickButton::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                     bool ticked, bool, bool highlighted, bool)
{
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (x, y, w, h, 2.0f, highlighted ? 2.3f : 1.0f);
    if (ticked)
        if (const auto* tick = QvIconData::find ("tick"))
        {
            g.setColour (component.findColour (juce::ToggleButton::tickColourId));
            tick->fill (g, { x, y, w, h });
        }
}

void QvCLAF_TickButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto w = button.getWidth();
    const auto h = (float) button.getHeight();
    // The button's text selects the layout, so changing that text changes the sizes too. At height
    // 20 the font is 9 for this name and 14 for others.
    const bool sync = button.getButtonText() == "SyncToHostPos";
    const auto fontSize = (sync ? 0.45f : 0.7f) * h;
    const auto tickWidth = (sync ? 1.2f : 1.1f) * fontSize;

    drawTickBox (g, button, 4.0f, (h - tickWidth) / 2.0f, tickWidth, tickWidth, button.getToggleState(),
                 button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (fontSize));
    // Must follow setColour, which would replace the opacity. The box is already drawn, so only
    // the text is dimmed.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The text ends at 98 percent of the width. On a button too narrow for it, such as w 20 with
    // left 25, the area becomes x 19 and width 0, not negative.
    const auto r = (int) (0.98f * (float) w);
    const auto left = juce::roundToInt (tickWidth) + 10;
    g.drawFittedText (button.getButtonText(), { juce::jmin (left, r), 0, juce::jmax (0, r - left), button.getHeight() },
                      juce::Justification::centredLeft, 1, 0.3f);
}
