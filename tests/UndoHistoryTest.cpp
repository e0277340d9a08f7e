#include "PresetEditorRig.h"
#include "harness/WavFixtures.h"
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
        const auto refreshes = rig.editor->getRefreshCount();
        c.act (rig);
        const auto after = soundOf (*rig.processor);
        ASSERT_NE (after, before);
        const auto nameAfter = rig.processor->presetNameValue.toString();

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

        rig.press (true);
        EXPECT_EQ (soundOf (*rig.processor), after);
        if (c.namesTheState)
        {
            EXPECT_EQ (rig.processor->presetNameValue.toString(), nameAfter);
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
