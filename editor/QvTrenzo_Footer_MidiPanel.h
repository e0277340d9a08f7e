#pragma once
#include "editor/MidiTrigKeyPanel.h"
#include "editor/MidiTrigModeButtonPanel.h"
#include "laf/QvCLAF_MidiTrigDescripLabel.h"
#include "laf/QvCLAF_ParamNameLabel.h"
#include "laf/QvCLAF_PowerButton.h"
#include "laf/QvCLAF_SectionLabel.h"
#include "laf/QvTrenzo_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The footer's MIDI-trigger page: switches MIDI step triggering on and off, picks its mode, names
    the trigger notes the way the host in use names them, and shows incoming notes on a keyboard.
    It keeps no trigger state: clicks go to the processor through the editor, and the switches
    read the state back. */
class QvTrenzo_Footer_MidiPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_Footer_MidiPanel (juce::AudioProcessorValueTreeState& state, juce::MidiKeyboardState& keyboardState);
    ~QvTrenzo_Footer_MidiPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Re-reads the switches from the state without telling anyone, after a restore. */
    void refreshFromState (juce::AudioProcessorValueTreeState& state);

    juce::Label& getTitle() noexcept                     { return title; }
    juce::TextButton& getPowerButton() noexcept          { return powerButton; }
    juce::Label& getModeCaption() noexcept               { return modeCaption; }
    MidiTrigModeButtonPanel& getModeButtons() noexcept   { return modeButtons; }
    juce::Label& getHelpText() noexcept                  { return helpText; }
    MidiTrigKeyPanel& getKeyPanel() noexcept             { return keyPanel; }

    juce::Rectangle<int> titleArea, powerArea, modeCaptionArea, modeButtonsArea, keyboardArea, helpArea;

private:
    void powerClicked();

    juce::SharedResourcePointer<QvCLAF_SectionLabel> titleLook;
    juce::SharedResourcePointer<QvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<QvCLAF_ParamNameLabel> captionLook;
    juce::SharedResourcePointer<QvCLAF_MidiTrigDescripLabel> helpLook;

    juce::Label title;
    juce::TextButton powerButton;
    juce::Label modeCaption;
    MidiTrigModeButtonPanel modeButtons;
    juce::Label helpText;
    MidiTrigKeyPanel keyPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_Footer_MidiPanel)
};
