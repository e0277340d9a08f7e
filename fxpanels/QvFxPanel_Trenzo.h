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
#include "laf/QvCLAF_ToolbarButton.h"
#include "laf/QvColourPalette.h"
#include "presets/QvCorvix_PresetMenuHandler.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The "FX" page: the effect order strip on a dark band, the seven bound effect panels in two
    rows, and the preset bar "<", "Preset", ">" that steps through or chooses effect-chain
    presets. Every preset loaded, and every positive menu choice, has the processor clear the
    effects' tails, so nothing of the previous setting keeps sounding.

    It is its own effect-chain preset handler. The gate and convolution panels carry no
    parameters and are never shown: the gate is a child without bounds, the convolution panel
    not even a child. */
class QvFxPanel_Trenzo : public juce::Component,
                         public QvCorvix_PresetMenuHandler
{
public:
    QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value orderValue,
                      const juce::String& presetFolderSetting);
    ~QvFxPanel_Trenzo() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Computes the areas for the page's size; a size it has computed already keeps them. */
    void computeLayout();

    /** Stores the preset folder as the processor's effect-chain preset folder and saves the settings. */
    void storePresetFolder() override;
    /** Stores the shown name as the processor's effect-chain preset name, unless it is empty. */
    void presetLoaded() override;

    std::array<QvPresetPanel*, 7> getPresetPanels() noexcept override;
    juce::TextButton& getPresetNameButton() noexcept override { return presetButtons[1]; }

    const juce::Rectangle<int>& getToolbarArea() const noexcept { return toolbarArea; }
    const juce::Rectangle<int>& getPresetBarArea() const noexcept { return presetBarArea; }

    QvFxPanel_Gate gatePanel;
    QvFxPanel_EQ eqPanel;
    QvFxPanel_Comp compPanel;
    QvFxPanel_Lofi lofiPanel;
    QvFxPanel_Drive drivePanel;
    QvFxPanel_ModFX modFxPanel;
    QvFxPanel_Delay delayPanel;
    QvFxPanel_Reverb reverbPanel;
    QvFxPanel_Convo convoPanel;
    FxOrderToolBar orderToolbar;
    /** "<", "Preset" (which shows the name of the preset loaded) and ">". */
    std::array<juce::TextButton, 3> presetButtons;

protected:
    void resetEffectChain() override;
    juce::String getFxOrder() override;
    void restoreFxOrder (const juce::String& order) override;

private:
    void stepPreset (bool forward);
    /** The seven panels with parameters, in the order they are laid out and bound. */
    std::array<QvFxPanelBase*, 7> getBoundPanels() noexcept;

    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> presetButtonLook;
    // The strip's items take this look themselves; holding it here keeps it for the page's life,
    // so switching tabs never rebuilds it.
    juce::SharedResourcePointer<QvCLAF_ToolbarButton> toolbarLook;
    juce::SharedResourcePointer<QvColourPalette> palette;

    juce::Point<int> layoutSize;
    juce::Rectangle<int> toolbarArea;
    std::array<juce::Rectangle<int>, 7> panelAreas;
    juce::Rectangle<int> presetBarArea;
    std::array<juce::Rectangle<int>, 3> presetButtonAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Trenzo)
};
