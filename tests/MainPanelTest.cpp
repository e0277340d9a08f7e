/*
 * Tests the main panel with its four tabs, the unit panel inside it and the editor around them, on
 * real processors. A test changes a parameter, a tab or a stored property, lets the message loop
 * run where the effect is delayed, and then reads what the components show. Where a delay matters,
 * it checks both that nothing has happened at once and that it happens later. The lifetime tests
 * close an editor while such work is pending, and the last test plays audio while tabs switch and
 * expects no heap use in the host's callbacks.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "harness/ComponentSnapshot.h"
#include "harness/LoneUnitPanel.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "patterns/QvTrenzo_RndSetallRotDup.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Editor = QvtrenzoAudioProcessorEditor;

/** A processor and its editor, opened as a host opens it (no window on the desktop). */
struct OpenEditor
{
    // The processor is only referenced, so it has to be declared before this struct and outlive
    // it.
    explicit OpenEditor (juce::AudioProcessor& p) : processor (p), editor (p) {}

    // After this the editor is gone, and main, unit and tabs must not be called any more.
    void close() { editor.close(); }

    QvTrenzo_MainPanel& main() { return editor->getMainPanel(); }
    QvTrenzo_UnitPanel& unit() { return *main().getUnitPage(); }
    juce::TabbedComponent& tabs() { return main().getTabs(); }

    juce::AudioProcessor& processor;
    qvtest::OpenedEditor editor;
};

juce::CallOutBox* findCallOutBox (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

/** Records the values a parameter takes, in order. */
struct ParameterLog : juce::AudioProcessorValueTreeState::Listener
{
    ParameterLog (juce::AudioProcessorValueTreeState& s, juce::String id) : state (s), parameterId (std::move (id))
    {
        // The state keeps a plain pointer to this log until the destructor removes it, so the log
        // must go before the processor.
        state.addParameterListener (parameterId, this);
    }
    ~ParameterLog() override { state.removeParameterListener (parameterId, this); }
    void parameterChanged (const juce::String&, float value) override { values.push_back ((int) value); }

    juce::AudioProcessorValueTreeState& state;
    juce::String parameterId;
    std::vector<int> values;
};

//==============================================================================
TEST (MainPanel, ShowsFourTabsAndOpensOnTheStoredTabKeptInRange)
{
    struct Case { float stored; int opens; };
    // Values out of range go to the nearest tab. 1.0e20 and NaN cannot be converted to int with a
    // defined result, so the limit has to apply before the conversion.
    const Case cases[] = { { 7.0f, 3 }, { -2.0f, 0 }, { 2.0f, 2 }, { 0.0f, 0 }, { 1.0e20f, 3 },
                           { std::numeric_limits<float>::quiet_NaN(), 0 } };

    for (const auto& c : cases)
    {
        QvtrenzoAudioProcessor processor;
        processor.setTabPanel (c.stored);
        OpenEditor open (processor);

        ASSERT_EQ (open.tabs().getNumTabs(), 4);
        EXPECT_EQ (open.tabs().getTabNames(), juce::StringArray ({ "TRENZO", "FX", "GROOVE", "TABLE/ACC" }));
        EXPECT_EQ (open.tabs().getCurrentTabIndex(), c.opens) << "stored " << c.stored;
        const std::vector<juce::Component*> pages { open.main().getUnitPage(), open.main().getEffectPage(),
                                                    open.main().getGroovePage(), open.main().getTablePage() };
        EXPECT_EQ (open.tabs().getCurrentContentComponent(), pages[(size_t) c.opens]);

        // Every tab in palette slot 0, their texts in slot 1, the ones behind at half alpha.
        const juce::SharedResourcePointer<QvColourPalette> palette;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (open.tabs().getTabBackgroundColour (i), (*palette)[0]);
        auto& look = open.tabs().getLookAndFeel();
        EXPECT_NE (dynamic_cast<QvCLAF_TabbedComp*> (&look), nullptr);
        EXPECT_EQ (look.findColour (juce::TabbedButtonBar::frontTextColourId), (*palette)[1]);
        // The cast picks the withAlpha overload that takes 0 to 255, where 0x80 is half; a float
        // would be read as 0 to 1.
        EXPECT_EQ (look.findColour (juce::TabbedButtonBar::tabTextColourId), (*palette)[1].withAlpha ((juce::uint8) 0x80));
    }
}

TEST (MainPanel, TheTabInUseWhenClosedIsWhereTheNextEditorOpens)
{
    QvtrenzoAudioProcessor processor;
    {
        OpenEditor open (processor);
        open.tabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
    }
    // The groove tab is index 2, and the first editor is already gone when the stored value is
    // read.
    EXPECT_EQ ((double) processor.getValueTreeState().state.getChildWithName ("uistate").getProperty ("tab_panel"), 2.0);

    OpenEditor reopened (processor);
    EXPECT_EQ (reopened.tabs().getCurrentTabName(), "GROOVE");
}

TEST (MainPanel, TabBarDepthIsTheWholePartOfAFractionOfTheHeight)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    // Set, not assumed: an earlier test in the same process may have stored another window scale.
    open.editor->setSize (1176, 738);
    EXPECT_EQ (open.tabs().getTabBarDepth(), 27) << "609 high in the editor at its base size";

    struct Case { int height, depth; };
    // With the fraction cut off, these heights place the factor between 54 / 1218 and 55 / 1218,
    // about 0.0443 to 0.0452. The panel is resized directly, so the depth must follow its own
    // height rather than the editor's.
    for (const auto& c : { Case { 442, 19 }, Case { 366, 16 }, Case { 1218, 54 } })
    {
        open.main().setSize (700, c.height);
        EXPECT_EQ (open.tabs().getTabBarDepth(), c.depth) << c.height;
        EXPECT_EQ (open.tabs().getBounds(), open.main().getLocalBounds());
    }
}

TEST (MainPanel, ABurstOfPatternChangesRefreshesTheArrangerOnce)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    // A hidden arranger is not reloaded, so it has to be showing for the refresh to be seen.
    open.unit().showArranger (true);
    auto& arranger = *open.unit().getArranger();
    auto& pattern = processor.currentPatternValue;

    // Each change as the value's listeners hear it, with no loop turn between them. The step's slice
    // is set behind the arranger's back: it shows it only once it is refreshed.
    for (int p : { 3, 4, 5 })
    {
        processor.setParameterByIndex (0, (float) p);
        pattern = p;
        // A Value normally tells its listeners later and merges changes made in between. Sending
        // the message synchronously makes the panel hear three changes instead of one.
        pattern.getValueSource().sendChangeMessage (true);
    }
    EXPECT_NE (arranger.getStepSlice (0), 5) << "later, not at once";
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return arranger.getStepSlice (0) == 5; }, qvtest::MessagePump::eventBoundMs));

    // A second refresh, 50 ms after a change, would show a slice set after the first.
    processor.setParameterByIndex (0, 9.0f);
    // The 9 was set without any change message, so only another refresh could bring it into view.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (50));
    EXPECT_EQ (arranger.getStepSlice (0), 5) << "one refresh for the burst";
}

TEST (MainPanel, EveryTabSwitchReloadsTheSliceMarkers)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& view = *open.unit().getSampleView();
    EXPECT_EQ (view.getMarkerReloadCount(), 1) << "the first tab added during construction";

    int expected = 1;
    // Each index differs from the one before, the first from tab 0, because selecting the current
    // tab again is no switch. The count goes from 1 to 6.
    for (int tab : { 1, 2, 3, 0, 2 })
    {
        open.tabs().setCurrentTabIndex (tab);
        EXPECT_EQ (view.getMarkerReloadCount(), ++expected) << "switch to " << tab;
    }

    // A stored tab other than the first is one switch more during construction.
    open.close();
    // Stored only once the editor is closed, so no open panel can put its own tab in its place.
    // Construction then counts one reload for the first tab and one for the switch to tab 3.
    processor.setTabPanel (3.0f);
    OpenEditor onTable (processor);
    EXPECT_EQ (onTable.unit().getSampleView()->getMarkerReloadCount(), 2);
}

TEST (MainPanel, StepCtrlChoicesAreWrittenOutsideTheUndoHistory)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    // The state's own undo manager if it has one, otherwise the processor's. It is cleared next,
    // so anything recorded while the editor opened cannot be taken for one of the two writes.
    auto& undo = processor.getValueTreeState().undoManager != nullptr ? *processor.getValueTreeState().undoManager
                                                                      : processor.getUndoManager();
    undo.clearUndoHistory();

    open.main().setStepCtrlProperty ("rndrange", 0.25f);
    open.main().setStepCtrlProperty ("rot_lev", 1.0f);
    const auto stepctrl = processor.getValueTreeState().state.getChildWithName ("stepctrl");
    EXPECT_EQ ((double) stepctrl.getProperty ("rndrange"), 0.25);
    EXPECT_EQ ((double) stepctrl.getProperty ("rot_lev"), 1.0);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);

    // Without the child nothing is written anywhere.
    processor.getValueTreeState().state.removeChild (stepctrl, nullptr);
    open.main().setStepCtrlProperty ("rndrange", 0.5f);
    EXPECT_FALSE (processor.getValueTreeState().state.getChildWithName ("stepctrl").isValid());
    EXPECT_FALSE (processor.getValueTreeState().state.hasProperty ("rndrange"));
}

TEST (MainPanel, TheStoredEffectPresetNameReachesTheEffectPageAfterOpening)
{
    struct Case { const char* stored; const char* shown; };
    // An empty stored name leaves the button's own text in place, so the second case looks the
    // same before and after the delay.
    for (const auto& c : { Case { "Wide Dub", "Wide Dub" }, Case { "", "Preset" } })
    {
        QvtrenzoAudioProcessor processor;
        processor.fxPresetName = c.stored;
        OpenEditor open (processor);
        auto& button = open.main().getEffectPage()->getPresetNameButton();
        EXPECT_EQ (button.getButtonText(), "Preset") << "not yet";

        // The panel's delay for the stored name (300 ms) has had its turn.
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
        EXPECT_EQ (button.getButtonText(), c.shown) << "stored '" << c.stored << "'";
    }
}

TEST (MainPanel, TheGroovePageShowsTheStoredGrooveNameOnEverySwitchToItsTab)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& button = open.main().getGroovePage()->getPresetNameButton();

    for (const char* name : { "Shuffle 3", "" })
    {
        button.setButtonText ("left over");
        processor.groovePresetName = name;
        // The second round starts on the groove tab, so going by another tab is what makes the
        // return a switch. The planted text shows that the return did the update, even when the
        // name is empty.
        open.tabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
        EXPECT_EQ (button.getButtonText(), "left over") << "other tabs leave it alone";
        open.tabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
        EXPECT_EQ (button.getButtonText(), name);
    }
}

TEST (MainPanel, EditorForwardersReachTheUnitAndGroovePages)
{
    qvtest::WavFixtures fixtures;
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& view = *open.unit().getSampleView();

    const auto file = fixtures.writeSine ("forward", 220.0, 0.2, 48000.0).getFullPathName();
    open.main().loadFile ("/no/such/file.wav");
    EXPECT_TRUE (view.getLoadedPath().isEmpty());
    open.main().loadFile (file);
    EXPECT_EQ (view.getLoadedPath(), file);

    processor.setMonoMode (false);
    auto groove = processor.getValueTreeState().state.getChildWithName ("groove");
    // The property counts steps from 1 and isStepLocked from 0, so grv_steplock4 is step 3.
    groove.setProperty ("grv_steplock4", 1.0, nullptr);
    const auto reloads = view.getMarkerReloadCount();
    open.editor->refreshAttachments();
    EXPECT_EQ (view.getMarkerReloadCount(), reloads + 1);
    EXPECT_FALSE (open.unit().getStrip().getMonoButton().getToggleState());
    EXPECT_TRUE (open.main().getGroovePage()->isStepLocked (3));

    processor.setMonoMode (true);
    open.editor->refreshAttachments();
    EXPECT_TRUE (open.unit().getStrip().getMonoButton().getToggleState());

    // A restore signal repaints the waveform a little later.
    const auto repaints = view.getWaveformRepaintCount();
    // Negated, because a Value informs its listeners only when it really changes.
    processor.editorRefreshValue = ! (bool) processor.editorRefreshValue.getValue();
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return view.getWaveformRepaintCount() > repaints; }, qvtest::MessagePump::eventBoundMs));
}

//==============================================================================
TEST (MainPanelLifetime, APanelClosedBeforeTheEffectNameArrivesIsLeftAlone)
{
    QvtrenzoAudioProcessor processor;
    processor.fxPresetName = "Late";
    // Each round closes its editor at once and so leaves a 300 ms delay for the stored name
    // unfinished; the wait of 500 ms then covers all three. The last editor shows that the name
    // still arrives in a panel that stays open.
    for (int round = 0; round < 3; ++round)
    {
        OpenEditor open (processor);
        open.close();
    }
    // The closed panels' name delays would have had their turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (500));
    OpenEditor open (processor);
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return open.main().getEffectPage()->getPresetNameButton().getButtonText() == "Late"; }, qvtest::MessagePump::eventBoundMs));
}

TEST (MainPanelLifetime, ClosingWithThePatternToolsOpenAndAPatternRefreshPending)
{
    QvtrenzoAudioProcessor processor;
    {
        OpenEditor open (processor);
        open.unit().showArranger (true);
        open.unit().openPatternTools();
        ASSERT_NE (findCallOutBox (open.unit()), nullptr);
        processor.currentPatternValue = 7;
        // Delivers the change of the value to the panel, which then has its refresh pending. The
        // cell is selected afterwards, so that its edit is still queued when the scope closes the
        // editor.
        qvtest::MessagePump::dispatchPending();
        open.unit().getArranger()->selectCell (2, 4);
    }
    // The closed panels' pattern refresh and edit queue would have had their turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (200));
    SUCCEED();
}

//==============================================================================
TEST (UnitPanel, AreasOfAThousandBySixHundredPanel)
{
    qvtest::LoneUnitPanel lone;
    auto& p = lone.panel;
    using Rect = juce::Rectangle<int>;
    struct Case { const char* name; Rect actual, expected; };
    // The heights add up to 600: the sample area ends at 162, the arranger at 162 + 402 = 564, the
    // separator takes row 564 and the strip runs from 565 to 600. The grid lies inside the
    // arranger's area, 10 in from the sides, 3 from the top and 2 from the bottom.
    const Case cases[] = {
        { "sample view", p.getSampleView()->getBounds(), { 7, 7, 986, 155 } },
        { "grid",        p.getGrid()->getBounds(),       { 10, 165, 980, 397 } },
        { "arranger",    p.getArranger()->getBounds(),   { 0, 162, 1000, 402 } },
        { "strip",       p.getStrip().getBounds(),       { 0, 565, 1000, 35 } } };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_EQ (p.getSeparator(), juce::Line<float> (0.0f, 564.0f, 1000.0f, 564.0f));

    // The grid shows at first.
    EXPECT_TRUE (p.getGrid()->isVisible());
    EXPECT_FALSE (p.getArranger()->isVisible());

    // Slot 0 around, the top area and the separator in slot 6 darkened by 0.1.
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto shade = (*palette)[6].darker (0.1f);
    qvtest::ComponentSnapshot shot (p);
    EXPECT_TRUE (shot.isFilledWith ({ 0, 0, 1000, 7 }, (*palette)[0]));
    EXPECT_TRUE (shot.isFilledWith ({ 0, 7, 7, 155 }, shade)) << "the top area beside the sample view";
    EXPECT_TRUE (shot.isFilledWith ({ 0, 162, 10, 401 }, (*palette)[0]));
    // A line centred on y = 564 straddles rows 563 and 564 and may cover them only in part, so the
    // fill check above stops after row 562 and the separator is tested by brightness, not by exact
    // colour.
    for (int x : { 0, 500, 999 })
        EXPECT_LT (shot.at (x, 564).getBrightness(), (*palette)[0].getBrightness() / 2) << "the separator at " << x;
}

TEST (UnitPanel, QueuedEditsReachTheParametersInOrder)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& unit = open.unit();
    ASSERT_EQ (processor.getParameterId (0), "grid_slicestep1");
    ASSERT_EQ (processor.getParameterId (1), "grid_slicestep2");
    ParameterLog first (processor.getValueTreeState(), "grid_slicestep1");
    ParameterLog second (processor.getValueTreeState(), "grid_slicestep2");

    // Step 0 gets 5 and then 7, with step 1 in between. Merging the edits of one parameter would
    // leave only the 7 in its log.
    unit.getArranger()->selectCell (0, 5);
    unit.getArranger()->selectCell (1, 3);
    unit.getArranger()->selectCell (0, 7);
    EXPECT_EQ (unit.getQueuedEditCount(), 3u) << "nothing applied at once";
    EXPECT_TRUE (first.values.empty());

    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return unit.getQueuedEditCount() == 0; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (first.values, (std::vector<int> { 5, 7 })) << "never merged, oldest first";
    EXPECT_EQ (second.values, (std::vector<int> { 3 }));
    EXPECT_EQ ((int) processor.getParameterByIndex (0), 7);
}

TEST (UnitPanel, WithoutAnEditorEditsStayQueued)
{
    qvtest::LoneUnitPanel lone;
    const auto before = lone.processor.getParameterByIndex (0);
    lone.panel.queueParameterEdit (0, 9);
    lone.panel.queueParameterEdit (0, 11);
    // The queue's flush would have had its turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (1));
    EXPECT_EQ (lone.panel.getQueuedEditCount(), 2u);
    EXPECT_EQ (lone.processor.getParameterByIndex (0), before);
}

TEST (UnitPanel, TheArrangerIsReloadedBeforeItShowsAndTheGridComesBack)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& unit = open.unit();
    auto& arranger = *unit.getArranger();
    processor.setParameterByIndex (0, 9.0f);

    unit.refreshArranger();
    EXPECT_NE (arranger.getStepSlice (0), 9) << "hidden: nothing to reload";

    // What the arranger shows at the moment it becomes visible.
    struct SliceWhenShown : juce::ComponentListener
    {
        // Called from within setVisible, so it catches the slice loaded up to that moment. A
        // reload after showing would leave the old slice here, and -1 would mean the arranger
        // never showed.
        void componentVisibilityChanged (juce::Component& c) override
        {
            if (c.isVisible())
                slice = static_cast<QvTrenzo_SliceArranger&> (c).getStepSlice (0);
        }
        int slice = -1;
    } whenShown;
    arranger.addComponentListener (&whenShown);
    unit.showArranger (true);
    arranger.removeComponentListener (&whenShown);
    EXPECT_EQ (whenShown.slice, 9) << "loaded before it shows";
    EXPECT_EQ (arranger.getStepSlice (0), 9);
    EXPECT_TRUE (arranger.isVisible() && arranger.isEnabled());
    EXPECT_FALSE (unit.getGrid()->isVisible() || unit.getGrid()->isEnabled());

    unit.showArranger (false);
    EXPECT_TRUE (unit.getGrid()->isVisible() && unit.getGrid()->isEnabled());
    EXPECT_FALSE (arranger.isVisible() || arranger.isEnabled());

    // The strip's toggle does the same.
    unit.getStrip().getArrangerButton().triggerClick();
    // triggerClick only posts the click, so the loop must run before the toggle has any effect.
    qvtest::MessagePump::dispatchPending();
    EXPECT_TRUE (unit.isArrangerShown());
    EXPECT_TRUE (arranger.isVisible());
}

TEST (UnitPanel, PatternToolsOpenInsideThePanelFreshlyLoadedEachTime)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& unit = open.unit();
    unit.setSize (1000, 600);

    struct Case { const char* key; bool rnd; int row; };
    for (const auto& c : { Case { "rndtarget_pitch", true, 5 }, Case { "rot_lev", false, 9 } })
    {
        // Written while no tools are open, so the row can be on only if the tools read the stored
        // choice when they open.
        open.main().setStepCtrlProperty (c.key, 1.0f);
        unit.openPatternTools();
        auto* box = findCallOutBox (unit);
        ASSERT_NE (box, nullptr) << c.key;
        EXPECT_FLOAT_EQ (box->getAlpha(), 0.8f);
        EXPECT_FALSE (box->isOnDesktop());

        QvTrenzo_RndSetallRotDup* tools = nullptr;
        for (auto* child : box->getChildren())
            if (auto* found = dynamic_cast<QvTrenzo_RndSetallRotDup*> (child))
                tools = found;
        ASSERT_NE (tools, nullptr);
        EXPECT_EQ (tools->getWidth(), 900);
        EXPECT_EQ (tools->getHeight(), 240);
        EXPECT_TRUE (tools->rndPanel.isVisible() && tools->rotPanel.isVisible());
        EXPECT_TRUE (c.rnd ? tools->rndPanel.isTargetOn (c.row) : tools->rotPanel.isRowOn (c.row)) << c.key;

        box->dismiss();
        // Dismissing takes effect later. Without the wait the next round could find this box
        // instead of its own.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return findCallOutBox (unit) == nullptr; }, qvtest::MessagePump::eventBoundMs));
    }
}

TEST (UnitPanel, ActiveRangeReachesTheGrid)
{
    qvtest::LoneUnitPanel lone;
    lone.panel.setActiveRange (4, 8);
    // The call takes a start and a length, the range a start and an end: 4 and 8 become 4 to 12.
    EXPECT_EQ (lone.panel.getGrid()->getActiveRange(), juce::Range<int> (4, 12));
}

//==============================================================================
TEST (EditorWhilePlaying, TabSwitchesAndPatternChangesMakeNoHeapOperationInTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("tabs", 220.0, 1.0, 48000.0)));

    OpenEditor open (rig.processor());
    ASSERT_NE (open.editor, nullptr);
    auto& host = rig.host();
    host.resetAllocationCounts();
    host.setCountAllocations (true);
    // In each round the tab switch falls between two renders, and the snapshot then paints the
    // editor. The arranger changes in rounds 0, 5, 10 and 15, shown in the even ones and hidden in
    // the odd.
    for (int round = 0; round < 16; ++round)
    {
        host.render (2400);
        open.tabs().setCurrentTabIndex (round % 4);
        if (round % 5 == 0)
            open.unit().showArranger (round % 2 == 0);
        host.render (2400);
        qvtest::MessagePump::dispatchPending();
        qvtest::ComponentSnapshot shot (*open.editor);
    }
    host.setCountAllocations (false);
    // Frees count as well as allocations. The editor allocates between the renders, so the zero
    // can hold only for what runs inside the host's callbacks.
    EXPECT_EQ (host.getAllocationCount() + host.getDeallocationCount(), 0u);
}
} // namespace
