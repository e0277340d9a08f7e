/*
 * Draws a dark rim, a raised face and the power symbol on it. The background stores the face
 * rectangle that the text step reads, so it must run first for the same button. Buttons sharing
 * one look overwrite each other's face, which works because JUCE paints a button's background and
 * text in succession.
 */
#include "laf/QvCLAF_PowerButton.h"
#include "resources/QvIconData.h"

QvCLAF_PowerButton::QvCLAF_PowerButton() = default;
QvCLAF_PowerButton::~QvCLAF_PowerButton() = default;

void QvCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool)
{
    bounds = button.getLocalBounds().toFloat();
    // A height of 30 gives an inset of 2.4; below 12.5 the one-pixel minimum takes over.
    const auto inset = juce::jmax (0.08f * bounds.getHeight(), 1.0f);
    face = bounds.reduced (inset);
    face.setSize (juce::jmax (0.0f, face.getWidth()), juce::jmax (0.0f, face.getHeight()));
    const auto c = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                              : juce::TextButton::buttonColourId);

    g.setColour (juce::Colour (0xff050505));
    g.fillRoundedRectangle (bounds, 4.0f);
    g.setColour (c.brighter (0.4f));
    g.fillRoundedRectangle (face, 4.0f);
    g.setColour (c);
    // Moved by one pixel and made one smaller, this fill meets the face's right and bottom edges
    // and leaves a lighter strip at the top and left, which makes the face look raised.
    g.fillRoundedRectangle (face.getX() + 1.0f, face.getY() + 1.0f, face.getWidth() - 1.0f, face.getHeight() - 1.0f,
                            4.0f);
    if (highlighted)
    {
        g.setColour (c.brighter (0.35f).withAlpha ((juce::uint8) 0x80));
        g.fillRoundedRectangle (face, 4.0f);
    }
}

void QvCLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    if (const auto* power = QvIconData::find ("power"))
        power->fill (g, face.reduced (0.1f * face.getHeight()));
}
