#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

/** The MIDI-trigger page's keyboard on the processor's keyboard state: held keys fill with the
    key-down colour, C keys carry their name along the bottom, and the mouse-over state is not
    drawn. */
class CustomKeyboardComp : public juce::MidiKeyboardComponent
{
public:
    explicit CustomKeyboardComp (juce::MidiKeyboardState& keyboardState);
    ~CustomKeyboardComp() override;

    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                        bool isOver, juce::Colour lineColour, juce::Colour textColour) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomKeyboardComp)
};
