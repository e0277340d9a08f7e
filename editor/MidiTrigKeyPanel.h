#pragma once
#include "editor/CustomKeyboardComp.h"
#include "laf/QvTrenzo_GuiBase.h"

/** Holds the MIDI-trigger page's keyboard: three octaves from the host's control note, keys sized
    from the holder's width and left-aligned. */
class MidiTrigKeyPanel : public QvTrenzo_GuiBase
{
public:
    MidiTrigKeyPanel (juce::MidiKeyboardState& keyboardState, int lowestKey);
    ~MidiTrigKeyPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    CustomKeyboardComp& getKeyboard() noexcept { return keyboard; }

    juce::Rectangle<int> keyboardArea;

private:
    CustomKeyboardComp keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrigKeyPanel)
};
