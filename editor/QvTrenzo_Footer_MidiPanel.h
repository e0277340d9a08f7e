#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The footer's MIDI-trigger page. */
class QvTrenzo_Footer_MidiPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_Footer_MidiPanel (juce::AudioProcessorValueTreeState& state, juce::MidiKeyboardState& keyboardState);
    ~QvTrenzo_Footer_MidiPanel() override;

    void paint (juce::Graphics& g) override;

    /** Re-reads the switches from the state, after a restore. */
    void refreshFromState (juce::AudioProcessorValueTreeState& state);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_Footer_MidiPanel)
};
