#pragma once
#include "editor/QvCorvix_PresetMenuHandler.h"
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The effect page and the effect-chain preset handler: the nine effect panels, the order toolbar
    and the preset buttons (previous, "Preset", next), whose text the main panel sets. The panels
    are stand-ins for now. */
class QvFxPanel_Trenzo : public QvTrenzo_GuiBase,
                         public QvCorvix_PresetMenuHandler
{
public:
    QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value fxOrder, const juce::String& presetFolder);
    ~QvFxPanel_Trenzo() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Stores the shown name as the processor's effect-chain preset name, unless it is empty. */
    void presetLoaded() override;
    /** Stores the preset folder as the processor's effect-chain preset folder and saves the settings. */
    void storePresetFolder() override;

    juce::TextButton& getPresetNameButton() noexcept { return presetButtons[1]; }
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

protected:
    void resetEffectChain() override;

private:
    void stepPreset (bool forward);

    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> presetButtonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Trenzo)
};
