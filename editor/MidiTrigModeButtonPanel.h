#pragma once
#include "laf/QvCLAF_PatternButton.h"
#include "laf/QvTrenzo_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The MIDI-trigger page's three mode buttons, "1", "2" and "3", drawn as one segmented bar. A
    click hands the mode to the processor through the editor; the buttons show the state's mode. */
class MidiTrigModeButtonPanel : public QvTrenzo_GuiBase
{
public:
    explicit MidiTrigModeButtonPanel (juce::AudioProcessorValueTreeState& state);
    ~MidiTrigModeButtonPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Shows the state's mode (uistate miditrig_mode, limited to 0..2) without telling anyone. */
    void refreshFromState (juce::AudioProcessorValueTreeState& state);

    int getSelectedMode() const noexcept                    { return selectedMode; }
    juce::TextButton& getModeButton (int mode) noexcept     { return buttons[(size_t) mode]; }

    juce::Array<juce::Rectangle<int>> buttonAreas;

private:
    void modeClicked (int mode);

    juce::SharedResourcePointer<QvCLAF_PatternButton> buttonLook;
    int selectedMode = 0;
    std::array<juce::TextButton, 3> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrigModeButtonPanel)
};
