#pragma once
#include "editor/QvPresetMenuHandler.h"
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
#include <array>

/** The effect page's presets (".qvcorvix"): a `corvix` element with the effect order and one child
    per effect, `eq`, `comp`, `lofi`, `drive`, `comb`, `delay`, `reverb`, each holding that panel's
    controls. Loading hands each child to the panel of its tag, so a partial, reordered or foreign
    file sets what it holds; only a file whose children carry no known tag is taken by position. */
class QvCorvix_PresetMenuHandler : public QvPresetMenuHandler
{
public:
    explicit QvCorvix_PresetMenuHandler (juce::Value fxOrder);
    ~QvCorvix_PresetMenuHandler() override;

    /** Called after a load; the page stores the shown name. */
    virtual void presetLoaded() {}

    /** Opens the preset menu at the "Preset" button; every choice is followed by an effect reset. */
    void showPresetMenu();

    /** The seven panels that presets hold, in file order. */
    std::array<QvFxPanelBase*, 7> getPresetPanels() noexcept;

    const juce::String rootTag { "corvix" };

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
    /** Has the processor clear the effects' state; the page asks through the editor. */
    virtual void resetEffectChain() {}

    std::unique_ptr<juce::XmlElement> createPresetXml() override;
    void applyLoadedXml (const juce::XmlElement& root) override;
    void presetSavedAs (const juce::String& name) override;

private:
    JUCE_DECLARE_NON_COPYABLE (QvCorvix_PresetMenuHandler)
};
