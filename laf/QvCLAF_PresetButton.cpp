/*
 * Draws a flat button body and then either an icon or text on it, chosen by the button's caption.
 * Press selects the body and ink colours, while the toggle state adds a frame. The body is a
 * static routine, so other looks can use it without an object of this class.
 */
#include "laf/QvCLAF_PresetButton.h"
#include "resources/QvIconData.h"

QvCLAF_PresetButton::QvCLAF_PresetButton() = default;
QvCLAF_PresetButton::~QvCLAF_PresetButton() = default;

void QvCLAF_PresetButton::drawBody (juce::Graphics& g, juce::Button& button, bool highlighted, bool down)
{
    g.fillAll (button.findColour (down ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // A thin white film over the body, so hover shows in the pressed colour too.
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha (0.12f));
    if (button.getToggleState())
    {
        g.setColour (juce::Colour (0xff539388));
        // The frame grows inwards with the height: 24 gives 4 pixels, and low buttons keep at
        // least one.
        g.drawRect (button.getLocalBounds(), juce::jmax (1, (int) (0.17f * (float) button.getHeight())));
    }
}

void QvCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    drawBody (g, button, highlighted, down);
}

void QvCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const auto text = button.getButtonText();
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.75f * (float) h));
    g.setColour (button.findColour (down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    // The bar's next-preset button also reads "<": its panel mirrors it.
    const char* iconName = text == "<" ? "round-chevron-left" : text == "Undo" ? "undo" : text == "Redo" ? "redo" : nullptr;
    if (iconName != nullptr)
    {
        // At a height of 24 the chevron gets a margin of 4, while undo and redo get 0 and fill the
        // button.
        const auto m = (int) ((text == "<" ? 0.2f : 0.01f) * (float) h);
        if (const auto* icon = QvIconData::find (iconName))
            icon->fill (g, juce::Rectangle<int> (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m)).toFloat());
        // Leaves even when the icon was not found, so an icon caption is never written as text.
        return;
    }
    // A squeezed text would otherwise fill the button edge to edge, and the edge cuts its outer letters.
    const auto margin = juce::jmax (2, juce::roundToInt (0.06f * (float) w));
    // A width of 100 leaves 6 pixels on each side; narrow buttons keep 2.
    g.drawFittedText (text, button.getLocalBounds().reduced (margin, 0), juce::Justification::centred, 1, 0.3f);
}
