/*
 * Outlines a button and writes its text in two independent passes. The background pass settles on
 * one colour from focus, press, hover and enabled state, then strokes a path shaped by the
 * button's connected edges. The text pass sizes its font by the text itself and picks its colour
 * from toggle and hover.
 */
#include "laf/QvCLAF_FlatButton.h"

QvCLAF_FlatButton::QvCLAF_FlatButton() = default;
QvCLAF_FlatButton::~QvCLAF_FlatButton() = default;

// The match is on the exact text, so a reworded button falls back to 0.6.
float QvCLAF_FlatButton::textFactorFor (const juce::String& text)
{
    if (text == "Slice")
        return 0.98f;
    if (text == "Delete All")
        return 0.82f;
    return 0.6f;
}

void QvCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                              bool highlighted, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    // The shape is one pixel smaller than the button each way, so a side of 1 would leave nothing
    // to draw.
    if (w - 1 <= 0 || h - 1 <= 0)
        return;

    auto colour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 1.0f);
    if (down || highlighted)
        colour = colour.contrasting (down ? 0.2f : 0.1f);
    // This comes last because it replaces the colour built from focus, press and hover.
    if (! button.isEnabled())
        colour = button.findColour (juce::TextButton::buttonColourId).withMultipliedAlpha (0.5f);

    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();
    juce::Path shape;
    // A corner is round only if neither of its two edges is connected: a button joined on the
    // right keeps both left corners round and squares both right ones. The half-pixel offset lines
    // the one-pixel stroke up with whole pixels.
    shape.addRoundedRectangle (0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 4.0f, 4.0f,
                               ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));

    g.setColour (colour);
    g.strokePath (shape, juce::PathStrokeType (1.0f));
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId).brighter (0.3f).withAlpha (0.7f));
        g.strokePath (shape, juce::PathStrokeType (1.5f));
    }
}

void QvCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const juce::Rectangle<int> area (2, 1, juce::jmax (0, button.getWidth() - 4), juce::jmax (0, button.getHeight() - 2));
    const auto text = button.getButtonText();
    // The height is cut to a whole number: in an area 20 high, "Slice" gets 19, "Delete All" 16
    // and other texts 12.
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold)
                   .withPointHeight ((float) (int) (textFactorFor (text) * (float) area.getHeight())));

    auto colour = button.findColour (juce::TextButton::textColourOffId);
    // Toggled wins over hover, so a toggled button's text does not brighten under the mouse.
    if (button.getToggleState())
        colour = button.findColour (juce::TextButton::textColourOnId);
    else if (button.isMouseOver())
        colour = colour.brighter (0.3f);
    g.setColour (colour);
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
}
