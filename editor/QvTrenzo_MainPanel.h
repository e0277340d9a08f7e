#pragma once
#include "editor/CustomTabbedComp.h"
#include "editor/QvTrenzo_UnitPanel.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "laf/QvCLAF_TabbedComp.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/QvPelmark_MainPanel.h"
#include "patterns/QvTrenzo_TableAcc_MainPanel.h"
#include <functional>
#include <memory>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** The editor's central area: four tabs over the unit, effect, groove and table pages, which it
    owns. It reopens on the tab last used, refreshes the arranger after a pattern change, and
    shows the stored preset names on the effect page (once, shortly after opening) and on the
    groove page (each time its tab is chosen). */
class QvTrenzo_MainPanel : public QvTrenzo_GuiBase
{
public:
    enum TabIndex { unitTab = 0, effectTab = 1, grooveTab = 2, tableTab = 3, numTabs = 4 };

    QvTrenzo_MainPanel (juce::AudioProcessorValueTreeState& state,
                        juce::Value currentStep,
                        SlicePointsState& slicePoints,
                        juce::Value currentPattern,
                        juce::Value samplePath,
                        std::function<std::vector<float>()> voicePositions,
                        int initialTab,
                        juce::Value fxOrder,
                        const juce::String& effectPresetFolder,
                        const juce::String& groovePresetFolder,
                        OnsetDetector& onsetDetector);
    ~QvTrenzo_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void timerCallback() override;
    void valueChanged (juce::Value& value) override;

    /** Writes one pattern-tool choice into stepctrl, outside the undo history. */
    void setStepCtrlProperty (const juce::String& name, float value);

    // For the editor; each does nothing while its page is missing.
    void reloadSliceMarkers();
    void repaintWaveform();
    void loadFile (const juce::String& path);
    /** The strip's Mono toggle, the slicing strip and the groove page's step locks re-read the state. */
    void refreshCachedState (juce::AudioProcessorValueTreeState& state);

    QvTrenzo_UnitPanel* getUnitPage() noexcept { return unitPage.get(); }
    QvFxPanel_Trenzo* getEffectPage() noexcept { return effectPage.get(); }
    QvPelmark_MainPanel* getGroovePage() noexcept { return groovePage.get(); }
    QvTrenzo_TableAcc_MainPanel* getTablePage() noexcept { return tablePage.get(); }
    CustomTabbedComp& getTabs() noexcept { return tabs; }

private:
    void showStoredEffectPresetName();

    juce::SharedResourcePointer<QvCLAF_TabbedComp> tabLook;
    CustomTabbedComp tabs;
    std::unique_ptr<QvTrenzo_UnitPanel> unitPage;
    std::unique_ptr<QvFxPanel_Trenzo> effectPage;
    std::unique_ptr<QvPelmark_MainPanel> groovePage;
    std::unique_ptr<QvTrenzo_TableAcc_MainPanel> tablePage;
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::Value currentPatternValue;

    /** Shows the stored effect preset name once, shortly after opening. A member rather than a
        free-standing delayed call, so that a panel closed sooner takes it along. */
    struct PresetNameDelay : juce::Timer
    {
        explicit PresetNameDelay (QvTrenzo_MainPanel& owner) : panel (owner) {}
        void timerCallback() override { stopTimer(); panel.showStoredEffectPresetName(); }
        QvTrenzo_MainPanel& panel;
    };
    PresetNameDelay presetNameDelay { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_MainPanel)
};
