/*
 * Paints a toggle button in two steps linked by a member: the background step stores the face
 * rectangle, and the text step places the caption and icon inside it. The background must
 * therefore run first for the same button, as it does when JUCE paints a TextButton. A text step
 * run alone would use the size of whichever button was painted last.
 */
#include "laf/QvCLAF_LimBypButton.h"
#include "resources/QvIconData.h"

QvCLAF_LimBypButton::QvCLAF_LimBypButton() : outerArea(), outerAreaCopy(), innerArea() {}
QvCLAF_LimBypButton::~QvCLAF_LimBypButton() = default;

void QvCLAF_LimBypButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    outerArea = button.getLocalBounds().toFloat();
    outerAreaCopy = outerArea;
    // The rim is 8 % of the height but at least one pixel: 2 px at a height of 25, 1 px at 10.
    const auto m = juce::jmax (0.08f * outerArea.getHeight(), 1.0f);
    innerArea = outerArea.reduced (m);
    innerArea.setSize (juce::jmax (0.0f, innerArea.getWidth()), juce::jmax (0.0f, innerArea.getHeight()));

    // Gives the corners outside the rounded rim a colour of their own.
    g.fillAll (juce::Colour (0xff626a6a));
    g.setColour (juce::Colour (0xff050505));
    g.fillRoundedRectangle (outerArea, 4.0f);

    const auto c = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                              : juce::TextButton::buttonColourId);
    // The lighter colour fills the whole face, then the base colour covers it from one pixel
    // further right and down. What stays visible is a light edge at the left and top, which makes
    // the face look raised.
    g.setColour (c.brighter (0.4f));
    g.fillRoundedRectangle (innerArea, 4.0f);
    g.setColour (c);
    g.fillRoundedRectangle (innerArea.getX() + 1.0f, innerArea.getY() + 1.0f, innerArea.getWidth() - 1.0f,
                            innerArea.getHeight() - 1.0f, 4.0f);
    if (highlighted)
    {
        g.setColour (c.brighter (0.35f).withAlpha ((juce::uint8) 0x80));
        g.fillRoundedRectangle (innerArea, 4.0f);
    }
}

void QvCLAF_LimBypButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto textArea = innerArea.withTrimmedTop (juce::jmax (1.0f, 0.015f * innerArea.getHeight())).toNearestInt();
    const auto text = button.getButtonText();
    const bool limiter = text == "Limiter";
    juce::Rectangle<int> iconArea;
    if (limiter)
    {
        // The icon's column is cut from the left of the text area, so the caption is centred in
        // what remains: of 100 px the icon takes 20 and the caption 80.
        const auto iw = juce::jmin (textArea.getWidth(), (int) (0.2f * (float) textArea.getWidth()));
        textArea.removeFromLeft (iw);
        const auto u = juce::jmax (1, (int) (0.15f * (float) textArea.getHeight()));
        const auto ih = juce::jmax (0, textArea.getHeight() - 2 * u);
        // The x position counts from the button's left edge, not the face's: a 20 px column puts
        // the icon at x = 6. Vertically the icon is centred on the face.
        iconArea = { (int) (0.3f * (float) iw), (int) innerArea.getCentreY() - ih / 2, iw, ih };
    }

    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.63f * innerArea.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    if (limiter)
        if (const auto* power = QvIconData::find ("power"))
            power->fill (g, iconArea.toFloat());
    g.drawFittedText (text, textArea, juce::Justification::centred, 1, 0.3f);
}
