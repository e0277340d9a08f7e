/*
 * Draws the white keys of a horizontal MIDI keyboard and leaves black keys, mouse input and the
 * link to the keyboard state to the base class.
 */
#include "editor/CustomKeyboardComp.h"

CustomKeyboardComp::CustomKeyboardComp (juce::MidiKeyboardState& keyboardState)
    : juce::MidiKeyboardComponent (keyboardState, juce::KeyboardComponentBase::horizontalKeyboard)
{
}

CustomKeyboardComp::~CustomKeyboardComp() = default;

void CustomKeyboardComp::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                        bool, juce::Colour lineColour, juce::Colour textColour)
{
    g.setColour (isDown ? findColour (keyDownOverlayColourId) : juce::Colours::transparentWhite);
    g.fillRect (area);

    const auto text = getWhiteNoteText (midiNoteNumber);

    if (text.isNotEmpty())
    {
        const auto x = (int) area.getX(), y = (int) area.getY(), w = (int) area.getWidth(), h = (int) area.getHeight();
        // The name gets the bottom quarter of the key less a 3% gap. For a key 100 high, top is 75
        // and the label is 25 - 3 = 22 high, with text of 0.8 * 22 = 17.6 points.
        const auto top = (int) (0.75f * (float) h);
        const juce::Rectangle<int> label (x, y + top, w,
                                          juce::jmax (juce::jmax (h - top, 0) - (int) (0.03f * (float) h), 0));

        g.setColour (textColour);
        g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.8f * (float) label.getHeight()));
        g.drawFittedText (text, label, juce::Justification::centredBottom, 1, 0.3f);
    }

    if (! lineColour.isTransparent())
    {
        g.setColour (lineColour);
        g.fillRect (area.withWidth (1.0f));

        // A key draws only the line at its own left edge, so the last note of the range adds one
        // on its right to close the keyboard.
        if (midiNoteNumber == getRangeEnd())
            g.fillRect (area.getRight(), area.getY(), 1.0f, area.getHeight());
    }
}
