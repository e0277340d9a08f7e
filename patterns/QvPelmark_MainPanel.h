#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/GrooveCtrlMenuPanel.h"
#include "presets/QvPelmark_PresetMenuHandler.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>

/** The groove page and the groove preset handler. For now a stand-in: the preset strip, the step
    values kept from the 16 `grv_adj` parameters through hidden knobs, and the step locks read from
    the state's groove child. */
class QvPelmark_MainPanel : public QvTrenzo_GuiBase,
                            public QvPelmark_PresetMenuHandler
{
public:
    QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& presetFolder);
    ~QvPelmark_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Sets the Lock toggles from grv_steplock1 .. 15, without notification. */
    void loadStepLocks (juce::AudioProcessorValueTreeState& state);

    /** Sets the steps from a loaded preset and shows its name. */
    void presetLoaded (const juce::ValueTree& tree) override;
    /** Stores the preset folder as the processor's groove preset folder and saves the settings. */
    void storePresetFolder() override;

    juce::TextButton& getPresetNameButton() noexcept { return controlStrip.nameButton; }
    bool isStepLocked (int step) const noexcept { return stepLocks[(size_t) step]; }
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

    /** The preset strip. */
    GrooveCtrlMenuPanel controlStrip;

protected:
    /** Shows the new name on the strip. */
    void presetSavedAs (const juce::String& name) override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    std::array<juce::Slider, numSteps> stepKnobs;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::array<bool, 15> stepLocks {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvPelmark_MainPanel)
};
