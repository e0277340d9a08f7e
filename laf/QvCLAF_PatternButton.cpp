/*
 * Draws a rounded button whose colour reacts to focus, hover and press, then its text. The
 * background works from the colour passed in while enabled, and the text picks its own colours by
 * toggle state and mouse position. Nothing is kept between the two calls.
 */
#include "laf/QvCLAF_PatternButton.h"

QvCLAF_PatternButton::QvCLAF_PatternButton() = default;
QvCLAF_PatternButton::~QvCLAF_PatternButton() = default;

void QvCLAF_PatternButton::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                 const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    // One pixel less, together with the 0.5 offset below, keeps the shape half a pixel inside: a
    // width of 100 spans 0.5 to 99.5. Sides of one pixel or less draw nothing.
    const auto w = (float) button.getWidth() - 1.0f;
    const auto h = (float) button.getHeight() - 1.0f;
    if (w <= 0.0f || h <= 0.0f)
        return;

    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 1.0f);
    // A press wins over hover, so the two contrasts never add up.
    if (down)
        base = base.contrasting (0.2f);
    else if (highlighted)
        base = base.contrasting (0.1f);

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    juce::Path shape;
    // A corner is round only if neither of its two sides is connected. A button connected on the
    // left alone gets both left corners square.
    shape.addRoundedRectangle (0.5f, 0.5f, w, h, 4.0f, 4.0f, ! (left || top), ! (right || top),
                               ! (left || bottom), ! (right || bottom));

    // The disabled fill ignores base, and with it the focus, hover and press changes.
    g.setColour (button.isEnabled() ? base
                                    : button.findColour (juce::TextButton::buttonColourId).withMultipliedAlpha (0.5f));
    g.fillPath (shape);

    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId).brighter (0.3f).withAlpha ((juce::uint8) 0xb2));
        g.strokePath (shape, juce::PathStrokeType (1.5f));
    }
}

void QvCLAF_PatternButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto h = button.getHeight();
    const auto factor = button.getName() == "section" ? 0.85f : 0.6f;
    // The size is cut to whole points: a height of 30 gives 16, or 23 for "section".
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) (int) (factor * (float) (h - 2))));

    auto colour = button.findColour (juce::TextButton::textColourOffId);
    // The on colour wins, so hover brightens the text of an untoggled button only.
    if (button.getToggleState())
        colour = button.findColour (juce::TextButton::textColourOnId);
    else if (button.isMouseOver (false))
        colour = colour.brighter (0.3f);
    g.setColour (colour);
    g.drawFittedText (button.getButtonText(), { 2, 1, button.getWidth() - 4, h - 2 }, juce::Justification::centred, 1,
                      0.3f);
}
