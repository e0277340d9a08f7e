#include "PresetEditorRig.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "harness/WavFixtures.h"
#include "patterns/QvPelmark_MainPanel.h"
#include "presets/QvPresetArchive.h"
#include <gtest/gtest.h>

namespace
{
using qvtest::MessagePump;
using Cmd = QvMainMenuHandler;

/** What the instance plays: its whole state element but the name, which edits mark on their own. */
juce::String soundOf (QvtrenzoAudioProcessor& p)
{
    auto state = p.createStateXml();
    state.removeAttribute ("presetName");
    return state.toString();
}

/** Two kits that differ in a parameter, the effect order, a slice point and the sample. */
struct UndoRig : qvtest::PresetEditorRig
{
    UndoRig()
    {
        kitA = makeKit ("A", 61.0f, "TB:7 6 5 4 3 2 1", 0.5, wavs.writeSine ("a", 220.0, 0.3, 44100.0));
        kitB = makeKit ("B", 40.0f, "TB:2 1 3 4 5 6 7", 0.25, wavs.writeNoise ("b", 0.3, 44100.0, 7));
        processor->getUndoManager().clearUndoHistory();
    }

    juce::File makeKit (const juce::String& name, float pitch, const juce::String& order, double slice2,
                        const juce::File& sample)
    {
        setPlain ("grid_pitchstep1", pitch);
        processor->setFxOrder (order);
        processor->slicePoints.tree.setProperty ("slice1", 0.0, nullptr);
        processor->slicePoints.tree.setProperty ("slice2", slice2, nullptr);
        processor->samplePathValue = sample.getFullPathName();
        saveAs (folder.getChildFile (name));
        return folder.getChildFile (name + ".zip");
    }

    void load (const juce::File& kit) { editor->handleMenuCommand (idOf (kit)); }

    QvFxPanel_Trenzo& effectPage()
    {
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
        return *editor->getMainPanel().getEffectPage();
    }

    QvPelmark_MainPanel& groovePage()
    {
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
        return *editor->getMainPanel().getGroovePage();
    }

    /** Kit A with effects of its own, and a folder of effect-chain and groove presets that differ
        from it in order, controls, switches and names, the pages pointing at it. */
    void prepareKitAndPresets()
    {
        load (kitA);
        setPlain ("fx_eq_onoff", 1.0f);
        setPlain ("fx_rev_onoff", 1.0f);
        setPlain ("fx_rev_mix", 0.3f);
        processor->fxPresetName = "Before";
        processor->groovePresetName = "Swing Before";
        processor->beginNewTransaction();

        auto presets = folder.getChildFile ("pages");
        presets.createDirectory();
        presets.getChildFile ("Chain.qvcorvix").replaceWithText (
            "<corvix fxorder=\"TB:3 1 2 4 5 6 7\" presetname=\"Chain\"><eq fx_eq_onoff=\"0\" fx_eq_logain=\"0.9\"/>"
            "<comp fx_comp_onoff=\"1\" fx_comp_ratio=\"0.7\"/><reverb fx_rev_onoff=\"0\" fx_rev_mix=\"0.8\"/></corvix>");
        presets.getChildFile ("Push.qvpelmark").replaceWithText (
            "<groove grv_adj2=\"0.2\" grv_adj5=\"-0.3\" grv_adj16=\"0.1\" presetname=\"Push\"/>");
        effectPage().presetFolder = presets.getFullPathName();
        groovePage().presetFolder = presets.getFullPathName();
        // The pages show the stored names, as after a restore.
        editor->refreshAttachments();
    }
    void press (bool redo)
    {
        editor->getPresetBar().getUndoButton (redo).triggerClick();
        MessagePump::dispatchPending();
    }

    /** Waits for the editor to re-read the state, as it does after a load, a restore or an undone one. */
    bool awaitRefresh (int refreshesBefore)
    {
        return MessagePump::pumpUntil ([&] { return editor->getRefreshCount() > refreshesBefore; }, MessagePump::eventBoundMs);
    }

    /** Waits until no refresh is on its way: the processor's timer for it has fired or was never
        started, and the editor has heard the value it set. */
    bool awaitNoRefreshPending()
    {
        return MessagePump::pumpUntil ([&]
        {
            return ! processor->juce::MultiTimer::isTimerRunning (QvtrenzoAudioProcessor::refreshEditor)
                   && MessagePump::dispatchPending() == 0;
        }, MessagePump::eventBoundMs);
    }

    qvtest::WavFixtures wavs;
    juce::File kitA, kitB;
    juce::MemoryBlock chunk;
};

//==============================================================================
TEST (UndoHistory, UndoGivesBackWhatTheUserDidAndNeverUndoesARestore)
{
    struct Case
    {
        const char* name;
        std::function<void (UndoRig&)> prepare, act;
        bool undoable;
        /** The step brings its own name, and undoing it brings the earlier one back. */
        bool namesTheState;
        /** The name a page shows of the preset the step loaded; after an undo the page shows the
            earlier one again. */
        std::function<juce::String (UndoRig&)> pageName = {};
    };

    const Case cases[] = {
        { "a session the host restores",
          [] (UndoRig& r)
          {
              r.load (r.kitA);
              r.setPlain ("grid_pitchstep1", 50.0f);
              r.processor->getStateInformation (r.chunk);
              r.processor->beginNewTransaction();
              r.setPlain ("grid_pitchstep1", 51.0f);
          },
          [] (UndoRig& r) { r.processor->setStateInformation (r.chunk.getData(), (int) r.chunk.getSize()); },
          false, false },
        { "kit B from the menu after kit A",
          [] (UndoRig& r) { r.load (r.kitA); },
          [] (UndoRig& r) { r.load (r.kitB); },
          true, true },
        { "kit A, B, then A again with the arrows",
          [] (UndoRig& r) { r.load (r.kitA); r.editor->stepPreset (true); },
          [] (UndoRig& r) { r.editor->stepPreset (true); },
          true, true },
        { "a paste",
          [] (UndoRig& r) { r.load (r.kitA); },
          [] (UndoRig& r) { r.processor->loadStateFromXmlText (QvPresetArchive::read (r.kitB)->toString()); },
          true, true },
        { "Initialize All Param Values",
          [] (UndoRig& r) { r.load (r.kitB); },
          [] (UndoRig& r) { r.editor->handleMenuCommand (Cmd::initialiseCommand); },
          true, true },
        { "an edit after a load",
          [] (UndoRig& r) { r.load (r.kitA); },
          [] (UndoRig& r) { r.setPlain ("grid_pitchstep1", 70.0f); },
          true, false },
        { "an effect-chain preset from the FX page's menu",
          [] (UndoRig& r) { r.prepareKitAndPresets(); },
          [] (UndoRig& r)
          {
              r.effectPage().showPresetMenu();
              ASSERT_TRUE (r.menus->choose (QvPresetMenuHandler::firstPresetId));
              // Some panels pass a load on a message-loop turn later.
              MessagePump::dispatchPending();
          },
          true, false, [] (UndoRig& r) { return r.effectPage().getPresetNameButton().getButtonText(); } },
        { "an effect-chain preset with the FX page's arrow",
          [] (UndoRig& r) { r.prepareKitAndPresets(); },
          [] (UndoRig& r)
          {
              r.effectPage().presetButtons[2].triggerClick();
              MessagePump::dispatchPending();
          },
          true, false, [] (UndoRig& r) { return r.effectPage().getPresetNameButton().getButtonText(); } },
        { "a groove preset with the strip's arrow",
          [] (UndoRig& r) { r.prepareKitAndPresets(); },
          [] (UndoRig& r)
          {
              r.groovePage().controlStrip.nextButton.triggerClick();
              MessagePump::dispatchPending();
          },
          true, false, [] (UndoRig& r) { return r.groovePage().getPresetNameButton().getButtonText(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UndoRig rig;
        auto& undoHistory = rig.processor->getUndoManager();

        c.prepare (rig);
        const auto before = soundOf (*rig.processor);
        const auto nameBefore = rig.processor->presetNameValue.toString();

        ASSERT_TRUE (rig.awaitNoRefreshPending()) << "what the preparation asked for has come";
        const auto pageNameBefore = c.pageName != nullptr ? c.pageName (rig) : juce::String();
        const auto refreshes = rig.editor->getRefreshCount();
        c.act (rig);
        const auto after = soundOf (*rig.processor);
        ASSERT_NE (after, before);
        const auto nameAfter = rig.processor->presetNameValue.toString();
        const auto pageNameAfter = c.pageName != nullptr ? c.pageName (rig) : juce::String();
        if (c.pageName != nullptr)
        {
            ASSERT_NE (pageNameAfter, pageNameBefore);
        }

        if (! c.undoable)
        {
            // The restore's deferred parts (the sample's reload, the editor's refresh) are done too.
            ASSERT_TRUE (rig.awaitRefresh (refreshes));
            EXPECT_FALSE (undoHistory.canUndo());
            rig.press (false);
            EXPECT_EQ (soundOf (*rig.processor), after);
            continue;
        }

        // The undo's refresh is counted from before the press, which may already bring it; the act's
        // own refresh has come by then, so the next one is the undo's.
        ASSERT_TRUE (rig.awaitNoRefreshPending());
        const auto undoneRefreshes = rig.editor->getRefreshCount();
        rig.press (false);
        EXPECT_EQ (soundOf (*rig.processor), before);
        if (c.namesTheState)
        {
            EXPECT_EQ (rig.processor->presetNameValue.toString(), nameBefore);
            // What the editor re-reads and reloads afterwards leaves the sound and the redo as they are.
            ASSERT_TRUE (rig.awaitRefresh (undoneRefreshes));
            EXPECT_EQ (soundOf (*rig.processor), before);
        }

        if (c.pageName != nullptr)
        {
            // The page shows the earlier preset's name once the editor has re-read the state.
            ASSERT_TRUE (rig.awaitRefresh (undoneRefreshes));
            EXPECT_EQ (c.pageName (rig), pageNameBefore);
            EXPECT_EQ (soundOf (*rig.processor), before);
        }

        ASSERT_TRUE (rig.awaitNoRefreshPending());
        const auto redoneRefreshes = rig.editor->getRefreshCount();
        rig.press (true);
        EXPECT_EQ (soundOf (*rig.processor), after);
        if (c.namesTheState)
        {
            EXPECT_EQ (rig.processor->presetNameValue.toString(), nameAfter);
        }
        if (c.pageName != nullptr)
        {
            ASSERT_TRUE (rig.awaitRefresh (redoneRefreshes));
            EXPECT_EQ (c.pageName (rig), pageNameAfter);
        }

        rig.press (false);
        EXPECT_EQ (soundOf (*rig.processor), before);
    }
}

TEST (UndoHistory, AnUndoneLoadMakesSaveWriteTheKitItCameFrom)
{
    UndoRig rig;
    rig.load (rig.kitA);
    rig.load (rig.kitB);
    const auto bytesOfB = rig.kitB.loadFileAsString();

    rig.press (false);
    rig.editor->handleMenuCommand (Cmd::saveCommand);

    EXPECT_EQ (rig.processor->lastPresetFolder, rig.kitA.getFullPathName());
    EXPECT_EQ (rig.kitB.loadFileAsString(), bytesOfB) << "kit B keeps its own sound";
    const auto savedA = QvPresetArchive::read (rig.kitA);
    ASSERT_NE (savedA, nullptr);
    EXPECT_EQ (savedA->getDoubleAttribute ("grid_pitchstep1"), 61.0);
}
} // namespace

namespace
{
TEST (UndoHistory, WholeStateStepsWeighWhatTheyHoldSoTheHistoryKeepsOnlyTheNewest)
{
    // Each paste keeps two whole states; counted as small actions, hundreds of them would pile up.
    QvtrenzoAudioProcessor processor;
    auto& history = processor.getUndoManager();
    history.clearUndoHistory();

    const int steps = 40;
    for (int i = 0; i < steps; ++i)
    {
        auto state = processor.createStateXml();
        state.setAttribute ("grid_pitchstep1", 30.0 + i);
        processor.loadStateFromXmlText (state.toString());
    }

    const auto kept = history.getUndoDescriptions().size();
    EXPECT_LT (kept, steps) << "the oldest steps are dropped";
    EXPECT_GE (kept, 1);
    EXPECT_GT (history.getNumberOfUnitsTakenUpByStoredCommands(), kept * 1000)
        << "a step's weight grows with the state text it holds";

    // What is kept still undoes, newest first.
    history.undo();
    EXPECT_EQ (processor.getParameterByIndex (QvParamTable::indexOfId ("grid_pitchstep1")), 30.0f + steps - 2);
}
} // namespace
