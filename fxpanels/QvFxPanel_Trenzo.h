#pragma once
#include "fxpanels/FxOrderToolBar.h"
#include "fxpanels/QvFxPanel_Comp.h"
#include "fxpanels/QvFxPanel_Convo.h"
#include "fxpanels/QvFxPanel_Delay.h"
#include "fxpanels/QvFxPanel_Drive.h"
#include "fxpanels/QvFxPanel_EQ.h"
#include "fxpanels/QvFxPanel_Gate.h"
#include "fxpanels/QvFxPanel_Lofi.h"
#include "fxpanels/QvFxPanel_ModFX.h"
#include "fxpanels/QvFxPanel_Reverb.h"
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "presets/QvCorvix_PresetMenuHandler.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The effect page and the effect-chain preset handler: the nine effect panels, the order toolbar
    and the preset buttons (previous, "Preset", next), whose text the main panel sets. The
    panels are not placed yet; the lo-fi and delay panels are stand-ins for now. */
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

    std::array<QvPresetPanel*, 7> getPresetPanels() noexcept override;
    juce::TextButton& getPresetNameButton() noexcept override { return presetButtons[1]; }
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

    QvFxPanel_Gate gatePanel;
    QvFxPanel_EQ eqPanel;
    QvFxPanel_Comp compPanel;
    QvFxPanel_Lofi lofiPanel;
    QvFxPanel_Drive drivePanel;
    QvFxPanel_ModFX modFxPanel;
    QvFxPanel_Delay delayPanel;
    QvFxPanel_Reverb reverbPanel;
    QvFxPanel_Convo convoPanel;
    FxOrderToolBar orderToolBar;
    /** Previous, "Preset" (which shows the name) and next. */
    std::array<juce::TextButton, 3> presetButtons;

protected:
    void resetEffectChain() override;
    juce::String getFxOrder() override;
    void restoreFxOrder (const juce::String& order) override;

private:
    void stepPreset (bool forward);
    /** All nine effect panels, in the order they are built. */
    std::array<QvFxPanelBase*, 9> getEffectPanels() noexcept;

    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> presetButtonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Trenzo)
};
