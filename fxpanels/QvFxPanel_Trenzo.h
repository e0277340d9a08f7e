#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The effect page: the nine effect panels, the order toolbar and the preset buttons. For now a
    placeholder with the "Preset" button, whose text the main panel sets. */
class QvFxPanel_Trenzo : public QvTrenzo_GuiBase
{
public:
    QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value fxOrder, const juce::String& presetFolder);
    ~QvFxPanel_Trenzo() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getPresetNameButton() noexcept { return presetNameButton; }
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::Value fxOrderValue;
    juce::String presetFolder;
    juce::TextButton presetNameButton { "Preset" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Trenzo)
};
