/*
 * Declares a page that is a component and also the service object its own children call back into.
 * Calls from the strip, the arranger or the editor meet in a little shared state: arrangerShown
 * picks the live middle view, and editQueue carries edits over to timerCallback(). The queue has
 * no lock, so it belongs to the message thread, where JUCE timers run too.
 */
#pragma once
#include "core/QvUnitPanelServices.h"
#include "grid/QvTrenzo_GridSeqMain.h"
#include "grid/QvTrenzo_SliceArranger.h"
#include "grid/SeqCtrlPanel.h"
#include "grid/wave/QvSliceEditor.h"
#include "laf/QvCLAF_Base.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** The "TRENZO" page: the sample view on top, the step grid or the slice arranger in the middle
    and the sequencer strip at the bottom. The arranger's edits are queued and applied together
    once a burst of them pauses. */
class QvTrenzo_UnitPanel : public QvTrenzo_GuiBase,
                           public QvUnitPanelServices
{
public:
    QvTrenzo_UnitPanel (juce::AudioProcessorValueTreeState& state,
                        juce::Value currentStep,
                        SlicePointsState& slicePoints,
                        juce::Value samplePath,
                        std::function<std::vector<float>()> voicePositions,
                        OnsetDetector& onsetDetector);
    ~QvTrenzo_UnitPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void timerCallback() override;

    void attachAll (juce::AudioProcessorValueTreeState& state);
    void showArranger (bool show) override;
    void refreshArranger() override;
    // Returns before the edit is applied. The value is passed on as it is, without scaling to
    // 0..1.
    void queueParameterEdit (int index, int plainValue) override;
    void openPatternTools() override;
    void setActiveRange (int start, int size) override;
    void reloadSliceMarkers() override;
    void shiftSliceIndices (bool added, int fromIndex) override;

    // For the editor.
    void repaintWaveform();
    void loadFile (const juce::String& path);
    void refreshMonoButton (juce::AudioProcessorValueTreeState& state);

    // Children and areas, for the panels' own code and for tests.
    QvSliceEditor* getSampleView() noexcept { return sampleView.get(); }
    QvTrenzo_GridSeqMain* getGrid() noexcept { return grid.get(); }
    QvTrenzo_SliceArranger* getArranger() noexcept { return arranger.get(); }
    SeqCtrlPanel& getStrip() noexcept { return strip; }
    bool isArrangerShown() const noexcept { return arrangerShown; }
    juce::Line<float> getSeparator() const noexcept { return separator; }
    size_t getQueuedEditCount() const noexcept { return editQueue.size(); }

private:
    int usedSliceCount();

    juce::SharedResourcePointer<QvCLAF_Base> plainLook;
    bool arrangerShown = false;
    // In the page's own coordinates, and empty until computeLayout() has run for a real size.
    juce::Rectangle<int> topArea, gridArea, stripArea, arrangerArea;
    juce::Line<float> separator;
    juce::Path separatorPath;

    // A plain member, so the constructor's body can already read its button and no call to it
    // needs a null check.
    SeqCtrlPanel strip;
    std::unique_ptr<QvSliceEditor> sampleView;
    std::unique_ptr<QvTrenzo_GridSeqMain> grid;
    // Borrowed: the state has to outlive the page, which reads it on each arranger refresh.
    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<QvTrenzo_SliceArranger> arranger;
    // Parameter index and plain value, oldest in front.
    std::deque<std::pair<int, int>> editQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_UnitPanel)
};
