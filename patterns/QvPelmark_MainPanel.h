#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The groove page. For now a placeholder with the preset-name button and the step locks it
    reads from the state's groove child. */
class QvPelmark_MainPanel : public QvTrenzo_GuiBase
{
public:
    QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& presetFolder);
    ~QvPelmark_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Sets the Lock toggles from grv_steplock1 .. 15, without notification. */
    void loadStepLocks (juce::AudioProcessorValueTreeState& state);

    juce::TextButton& getPresetNameButton() noexcept { return presetNameButton; }
    bool isStepLocked (int step) const noexcept { return stepLocks[(size_t) step]; }
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::String presetFolder;
    juce::TextButton presetNameButton;
    std::array<bool, 15> stepLocks {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvPelmark_MainPanel)
};
