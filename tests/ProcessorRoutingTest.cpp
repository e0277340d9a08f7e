#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "harness/MessagePump.h"
#include "harness/SequencerRig.h"
#include "harness/SignalMeasure.h"
#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int patternSnap = QvParamTable::patternSnapIndex,
              patternSnapMidi = QvParamTable::indexOfId ("ptrn_snapmidi"), sliceStep1 = QvParamTable::indexOfId ("grid_slicestep1");

/** Runs `action` on a thread of its own, as a host's audio thread, and waits for it. */
template <typename Action>
void onAnotherThread (Action&& action)
{
    std::thread thread (std::forward<Action> (action));
    thread.join();
}

using qvtest::MessagePump;
using Processor = QvtrenzoAudioProcessor;

struct RoutingFixture : public ::testing::Test
{
    void SetUp() override
    {
        processor = std::make_unique<QvtrenzoAudioProcessor>();
        MessagePump::dispatchPending();
    }

    bool timerRunning (int id) const { return processor->juce::MultiTimer::isTimerRunning (id); }

    /** Waits until none of the processor's one-shots named is running (each has fired or was
        stopped) and the messages they left are dispatched: what they bring has come. */
    bool awaitTimersDone (std::initializer_list<int> ids)
    {
        return MessagePump::pumpUntil ([&]
        {
            for (auto id : ids)
                if (timerRunning (id))
                    return false;
            return MessagePump::dispatchPending() == 0;
        }, MessagePump::eventBoundMs);
    }

    std::unique_ptr<QvtrenzoAudioProcessor> processor;
};
} // namespace

TEST_F (RoutingFixture, AStepValueLandsInTheSelectedPatternsRecord)
{
    processor->prepareToPlay (44100.0, 256);
    processor->setParameterByIndex (QvParamTable::indexOfId ("grid_pitchstep1"), 61.0f);
    EXPECT_EQ (processor->getEngine()->getPatternBank().record (0).pitch[0].load(), 61);
}

TEST (ProcessorRouting, AnEffectSwitchAndTheEffectBypassReachTheSound)
{
    // The one slice on every step repeats the same bar, so whole bars compare sample for sample
    // once the first one has passed and the ramps and the limiter have settled.
    qvtest::SequencerRig rig;
    rig.setEqualSlices (1);
    rig.playSliceInEveryPattern (0);
    constexpr int bar = 16 * 6000;   // sixteen sixteenths at 120 bpm and 48 kHz

    const auto settledBar = [&rig]
    {
        rig.play (bar);
        return rig.play (bar);
    };

    const auto dry = settledBar();
    ASSERT_GT (dry.getMagnitude (0, 0, bar), 0.1f) << "the bar sounds";

    rig.set ("fx_drive_drive", 1.0f);
    rig.set ("fx_drive_onoff", 1.0f);
    EXPECT_GT (qvtest::SignalMeasure::largestDifference (settledBar(), dry), 0.05f) << "switched on, the drive changes the sound";

    rig.set ("out_fxbyp", 1.0f);
    EXPECT_LT (qvtest::SignalMeasure::largestDifference (settledBar(), dry), 1.0e-6f) << "bypassed, the dry sound comes back";

    rig.set ("out_fxbyp", 0.0f);
    rig.set ("fx_drive_onoff", 0.0f);
    EXPECT_LT (qvtest::SignalMeasure::largestDifference (settledBar(), dry), 1.0e-6f) << "switched off, the same";
}

TEST_F (RoutingFixture, TheMidiPatternSwitchDecidesWhetherNotesChooseThePattern)
{
    processor->prepareToPlay (44100.0, 256);
    const auto playNote = [this] (int note)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        processor->processBlock (buffer, midi);
    };

    processor->setParameterByIndex (patternSnapMidi, 1.0f);
    playNote (30);
    EXPECT_TRUE (MessagePump::pumpUntil ([&] { return processor->getCurrentPattern() == 6; }, MessagePump::eventBoundMs))
        << "note 30 chooses the seventh pattern";

    // Everything a note's choice starts on the message thread reads the pattern the block left:
    // once the block is done, one the note didn't leave can't follow.
    processor->setParameterByIndex (patternSnapMidi, 0.0f);
    playNote (26);
    EXPECT_EQ (processor->pendingPattern.load(), 6) << "switched off, notes choose nothing";
    EXPECT_EQ (processor->getCurrentPattern(), 6);
}

TEST_F (RoutingFixture, RapidPatternRequestsApplyOnlyTheLast)
{
    processor->setParameterByIndex (patternSnap, 3.0f);
    processor->setParameterByIndex (patternSnap, 5.0f);
    processor->setParameterByIndex (patternSnap, 3.0f);

    // The last request is applied, and with it the one timer the three share has fired: nothing
    // of the overtaken request is left to come.
    bool sawFive = false;
    ASSERT_TRUE (MessagePump::pumpUntil ([&]
    {
        sawFive = sawFive || processor->getCurrentPattern() == 5;
        return processor->getCurrentPattern() == 3 && ! timerRunning (Processor::applyPendingPattern);
    }, MessagePump::eventBoundMs));
    EXPECT_FALSE (sawFive) << "a request overtaken by another is never applied";
    EXPECT_EQ (processor->getCurrentPattern(), 3);
}

TEST_F (RoutingFixture, QuickChangesMakeOneUndoStepAndMarkThePreset)
{
    const std::initializer_list<int> editTimers { Processor::beginUndoTransaction, Processor::markPresetModifiedTimer,
                                                  Processor::reapplySamplePathTimer };
    processor->beginNewTransaction();
    EXPECT_EQ (processor->presetNameValue.toString(), "Preset");

    // Ten changes inside the 60 ms that close a transaction: no timer fires between them, as no
    // message is dispatched.
    for (int i = 1; i <= 10; ++i)
        processor->setParameterByIndex (sliceStep1, (float) i);

    ASSERT_TRUE (awaitTimersDone (editTimers));
    EXPECT_EQ (processor->presetNameValue.toString(), "Preset*");

    processor->undo();
    EXPECT_FLOAT_EQ (processor->getParameterByIndex (sliceStep1), 35.0f) << "all ten changes were one transaction";
    ASSERT_TRUE (awaitTimersDone (editTimers)); // the undo is a change too

    processor->presetNameValue = "Restored";
    const auto element = processor->createStateXml();
    processor->loadStateFromXml (&element);
    ASSERT_TRUE (awaitTimersDone (editTimers));
    EXPECT_EQ (processor->presetNameValue.toString(), "Restored") << "a restore doesn't mark the preset";
}

TEST_F (RoutingFixture, SamplePathNamesAndTheMissingFlag)
{
    struct Case { const char* path; const char* expectedName; };
    const Case cases[] = {
        { "/home/user/loops/break.wav", "break.wav" },
        { "C:\\Samples\\kick.aif", "kick.aif" },
        { "plainname.flac", "plainname.flac" },
        { "/home/user/loops/", "plainname.flac" }, // ends in a separator: the name stays
    };

    for (const auto& c : cases)
    {
        processor->setSamplePath (c.path);
        EXPECT_EQ (processor->sampleNameValue.toString(), c.expectedName) << c.path;
        EXPECT_EQ (processor->samplePathValue.toString(), c.path);
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qv-folder-sample");
    folder.createDirectory();

    // A folder, a relative path and another system's path: each reads as missing under its file
    // name, and the stored text survives the next save until another sample is loaded.
    for (const auto& [path, name] : { std::pair { folder.getFullPathName(), folder.getFileName() },
                                      std::pair { juce::String ("relative/loop.wav"), juce::String ("loop.wav") },
                                      std::pair { juce::String ("D:\\Loops\\break 90.wav"), juce::String ("break 90.wav") } })
    {
        processor->sampleMissingFlag = false;
        juce::XmlElement element ("QVTRENZO");
        element.setAttribute ("samplepath", path);
        processor->loadStateFromXml (&element);
        ASSERT_TRUE (MessagePump::pumpUntil ([&] { return processor->sampleMissingFlag.load(); }, MessagePump::eventBoundMs)) << path;
        EXPECT_EQ (processor->missingSampleName, name);
        EXPECT_EQ (processor->createStateXml().getStringAttribute ("samplepath"), path);
    }
}

TEST_F (RoutingFixture, EditorRefreshFollowsAHostRestoreOnly)
{
    // Refreshes are counted as they are asked for: the value's listeners hear each change.
    struct Counter : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++count; }
        int count = 0;
    } refreshes;
    processor->editorRefreshValue.addListener (&refreshes);
    const std::initializer_list<int> refreshTimers { Processor::refreshEditor, Processor::reapplySamplePathTimer };

    // The refresh at construction has no editor to refresh, and one opened after it is past.
    ASSERT_TRUE (awaitTimersDone (refreshTimers));
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (awaitTimersDone (refreshTimers));
    const auto before = refreshes.count;

    processor->loadStateFromXmlText (processor->getStateAsXmlText());
    ASSERT_TRUE (awaitTimersDone (refreshTimers));
    EXPECT_EQ (refreshes.count, before) << "a paste doesn't refresh";

    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_TRUE (MessagePump::pumpUntil ([&] { return refreshes.count > before; }, MessagePump::eventBoundMs));
    ASSERT_TRUE (awaitTimersDone (refreshTimers));
    EXPECT_EQ (refreshes.count, before + 1) << "one refresh for a restore";
    processor->editorRefreshValue.removeListener (&refreshes);

    processor->editorBeingDeleted (editor.get());
}

TEST (MessageThreadCheck, SaysYesOnTheMessageThreadOnly)
{
    EXPECT_TRUE (QvMessageThreadPoller::isThisTheMessageThread());

    bool elsewhere = true;
    onAnotherThread ([&] { elsewhere = QvMessageThreadPoller::isThisTheMessageThread(); });
    EXPECT_FALSE (elsewhere);
}

// JUCE's VST3 wrapper applies host automation on the audio thread, so the processor's parameter
// listener runs there. What it asks of the message thread (an undo step after 60 ms, the preset
// marked modified after 300 ms, a pattern switch after 5 ms) reaches it through the 5 ms poll, which
// starts the timers. JUCE counts a new timer's interval from its timer thread's last round, which
// may lie as long before the start as the message thread was busy, so wall-clock delays are no
// firm bound here: the test checks what the poll asked for and waits for each event.
TEST_F (RoutingFixture, AutomationOffTheMessageThreadBeginsAnUndoStepAndMarksThePreset)
{
    using Processor = QvtrenzoAudioProcessor;
    auto& undo = processor->getUndoManager();
    auto stepControls = processor->getValueTreeState().state.getChildWithName ("stepctrl");
    const auto timerRunning = [this] (int id) { return processor->juce::MultiTimer::isTimerRunning (id); };
    const auto undoStepBegan = [&undo] { return undo.getNumActionsInCurrentTransaction() == 0; };

    processor->presetNameValue = "Preset";
    processor->beginNewTransaction();
    stepControls.setProperty ("rndrange", 0.5, &undo);
    ASSERT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
    ASSERT_FALSE (timerRunning (Processor::markPresetModifiedTimer)) << "nothing before the automation marks the preset";

    // The listener as the value-tree state calls it: nothing else writes the tree meanwhile.
    onAnotherThread ([&] { processor->parameterChangedAt (QvParamTable::indexOfId ("grid_pitchstep1"), 50.0f); });
    EXPECT_FALSE (undoStepBegan()) << "the automation's thread began the undo step itself";

    // A running one-shot hasn't fired yet, so the preset must still read unmarked.
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { return timerRunning (Processor::markPresetModifiedTimer); }, MessagePump::eventBoundMs))
        << "the poll started no timer to mark the preset";
    EXPECT_EQ (processor->juce::MultiTimer::getTimerInterval (Processor::markPresetModifiedTimer), 300);
    EXPECT_EQ (processor->presetNameValue.toString(), "Preset") << "marked before its time";
    const auto undoInterval = processor->juce::MultiTimer::getTimerInterval (Processor::beginUndoTransaction);
    EXPECT_TRUE (undoInterval == 60 || (undoInterval == 0 && undoStepBegan())) << undoInterval;

    ASSERT_TRUE (MessagePump::pumpUntil (undoStepBegan, MessagePump::eventBoundMs)) << "no new undo step began";
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { return processor->presetNameValue.toString() == "Preset*"; }, MessagePump::eventBoundMs));

    // Through the parameter itself, as the wrapper sets it.
    processor->presetNameValue = "Automated";
    onAnotherThread ([&] { processor->getParameters()[81]->setValueNotifyingHost (0.75f); });
    EXPECT_TRUE (MessagePump::pumpUntil ([&] { return processor->presetNameValue.toString() == "Automated*"; }, MessagePump::eventBoundMs));
}

TEST_F (RoutingFixture, APatternChosenByAutomationOffTheMessageThreadIsApplied)
{
    onAnotherThread ([&] { processor->getParameters()[patternSnap]->setValueNotifyingHost (6.0f / 23.0f); });
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { return processor->getCurrentPattern() == 6; }, MessagePump::eventBoundMs));
}
