/*
 * Fills a button with a flat colour, lays a light veil over it on hover and a frame while toggled,
 * and then writes the text. The frame, font and text offset all scale with the button's height.
 */
#include "laf/QvCLAF_FlatButton2.h"

QvCLAF_FlatButton2::QvCLAF_FlatButton2() = default;
QvCLAF_FlatButton2::~QvCLAF_FlatButton2() = default;

void QvCLAF_FlatButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool down)
{
    g.fillAll (button.findColour (down ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // An alpha of 0x1f is about 12 percent white, laid over either fill, so hover also shows while
    // the button is pressed.
    if (highlighted)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    if (button.getToggleState())
    {
        g.setColour (juce::Colour (0xff539388));
        // A height of 30 gives a frame 5 thick; below 6 the product is cut to 0 and the minimum of
        // 1 applies.
        g.drawRect (button.getLocalBounds(), juce::jmax (1, (int) (0.17f * (float) button.getHeight())));
    }
}

void QvCLAF_FlatButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    // Cutting to whole pixels means the text moves down only from a height of 34.
    const auto m = (int) (0.03f * (float) h);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.55f * (float) h));
    // The text colour follows the press, not the toggle state.
    g.setColour (button.findColour (button.getState() == juce::Button::buttonDown ? juce::TextButton::textColourOnId
                                                                                  : juce::TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), { 0, m, button.getWidth(), juce::jmax (0, h - m) },
                      juce::Justification::centred, 1, 0.3f);
}
