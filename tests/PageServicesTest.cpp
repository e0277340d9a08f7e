#include "FakeEditorServices.h"
#include "core/QvUnitPanelServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "grid/QvTrenzo_SliceArranger.h"
#include "grid/SeqCtrlPanel.h"
#include "harness/MessagePump.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

// The pages know the editor and the unit panel only through the interfaces in core/; these tests
// hang them under small stand-ins that record what they are asked.
namespace
{
/** Clicks go through the message queue. */
void click (juce::Button& button)
{
    button.triggerClick();
    qvtest::MessagePump::dispatchPending();
}

struct FakeUnitPanel : juce::Component, QvUnitPanelServices
{
    void showArranger (bool show) override { calls.add ("showArranger " + juce::String ((int) show)); }
    void refreshArranger() override { calls.add ("refreshArranger"); }
    void queueParameterEdit (int index, int value) override { calls.add ("queue " + juce::String (index) + " " + juce::String (value)); }
    void openPatternTools() override { calls.add ("openPatternTools"); }
    void setActiveRange (int start, int size) override { calls.add ("range " + juce::String (start) + " " + juce::String (size)); }
    void reloadSliceMarkers() override { calls.add ("reloadSliceMarkers"); }
    void shiftSliceIndices (bool added, int from) override { calls.add ("shift " + juce::String ((int) added) + " " + juce::String (from)); }

    juce::StringArray calls;
};

using qvtest::FakeEditor;
} // namespace

TEST (PageServices, GridPagesAskTheUnitPanelThroughItsInterface)
{
    FakeUnitPanel unit;
    SeqCtrlPanel strip;
    QvTrenzo_SliceArranger arranger (unit, juce::Value());
    unit.addChildComponent (strip);
    unit.addChildComponent (arranger);

    click (strip.getArrangerButton());
    click (strip.getArrangerButton());
    click (strip.getToolsButton());
    arranger.selectCell (3, 35);

    EXPECT_EQ (unit.calls.joinIntoString (", "), "showArranger 1, showArranger 0, openPatternTools, queue 3 35");

    // Outside a unit panel the strip's buttons do nothing.
    unit.removeChildComponent (&strip);
    click (strip.getToolsButton());
    EXPECT_EQ (unit.calls.size(), 4);
}

TEST (PageServices, TheEffectPageLoadsAPresetThroughTheEditorInterface)
{
    qvtest::TempFolder folder ("qvpageservices");
    folder.file ("Wide.qvcorvix", "<corvix fxorder=\"TB:2 1 3 4 5 6 7\" presetname=\"Wide\"/>");

    QvtrenzoAudioProcessor processor;
    FakeEditor editor (&processor);
    QvFxPanel_Trenzo page (processor.getValueTreeState(), processor.fxOrderValue, folder.root.getFullPathName());
    editor.addChildComponent (page);

    click (page.presetButtons[2]);

    // The order goes to the editor, then the chain is cleared; the name reaches the processor.
    EXPECT_EQ (editor.calls.joinIntoString (", "), "setFxOrder TB:2 1 3 4 5 6 7, resetEffectChain");
    EXPECT_EQ (page.getPresetNameButton().getButtonText(), "Wide");
    EXPECT_EQ (processor.fxPresetName, "Wide");

    editor.calls.clear();
    page.storePresetFolder();
    EXPECT_EQ (editor.calls.joinIntoString (", "), "saveSettings");
    EXPECT_EQ (processor.effectPresetFolder, folder.root.getFullPathName());
}
