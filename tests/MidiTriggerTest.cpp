/*
 * Checks how incoming MIDI notes start, stop and fire sequencer steps. The first group calls the
 * note map's scan directly and compares its result, its queue and the running flag that survives
 * between scans. The second group renders audio through a rig with the trigger enabled and reads
 * the logged note-ons and the published display values. In modes 0 and 1 note 48 decides whether
 * the sequencer's own steps sound. In mode 2 notes 60 to 75 fire steps 0 to 15 themselves.
 */
#include "engine/midi/MidiTrigNoteMap.h"
#include "harness/SequencerRig.h"
#include <gtest/gtest.h>

namespace
{
// With on set and velocity 0 this becomes a note-on of velocity 0, which MIDI treats as a release.
// The mode 1 case "velocity 0 lets go" depends on that.
struct Note { int sample, note, velocity; bool on; };

juce::MidiBuffer midiOf (const std::vector<Note>& notes)
{
    juce::MidiBuffer midi;

    for (const auto& n : notes)
        midi.addEvent (n.on ? juce::MidiMessage::noteOn (1, n.note, (juce::uint8) n.velocity)
                            : juce::MidiMessage::noteOff (1, n.note, (juce::uint8) n.velocity),
                       n.sample);

    return midi;
}

// Takes the queue by value, so popping empties the copy and the caller's queue keeps its steps.
std::vector<int> queued (MidiTrigStepQueue queue)
{
    std::vector<int> steps;
    while (! queue.empty())
        steps.push_back (queue.pop());
    return steps;
}

/** Start of the j-th step after playback began at quarter note 0 (48 kHz, 120 bpm, speed 0). */
juce::int64 stepStart (int j)
{
    // Steps are 6000.006 samples long, held in thousandths to stay in integers. Adding 999 before
    // dividing rounds up, then 1 is taken off: j = 10 gives 60001059 / 1000 - 1 = 60000. For j = 0
    // the sum is -1, which the clamp lifts to 0.
    return juce::jmax ((juce::int64) 0, ((juce::int64) j * 6000006 + 999) / 1000 - 1);
}
} // namespace

TEST (MidiTrigScan, ReadsControlAndStepNotesByMode)
{
    const struct
    {
        const char* what;
        bool enabled;
        int mode;
        bool runningBefore;
        std::vector<Note> notes;
        // Expected sample in the result, -1 if no note had an effect. A mode 0 or 1 press reports
        // 10 samples early and stops at 0, so 20 gives 10 and 3 gives 0. A mode 1 release reports
        // its own sample, 300. Mode 2 reports one sample before the last step note, even one the
        // full queue dropped: the sixth note at 15 gives 14.
        int position;
        bool running;
        // Steps in order of arrival, each being the note minus 60, so 60, 75 and 64 give 0, 15 and
        // 4.
        std::vector<int> queue;
    } cases[] = {
        { "disabled", false, 0, false, { { 20, 48, 100, true } }, -1, false, {} },
        { "disabled, step notes", false, 2, false, { { 20, 64, 100, true } }, -1, false, {} },
        { "mode 0, one press", true, 0, false, { { 20, 48, 100, true } }, 10, true, {} },
        { "mode 0, press stops", true, 0, true, { { 20, 48, 100, true } }, 10, false, {} },
        { "mode 0, two presses", true, 0, false, { { 20, 48, 100, true }, { 100, 48, 100, true } }, 90, false, {} },
        { "mode 0, early press", true, 0, false, { { 3, 48, 100, true } }, 0, true, {} },
        { "mode 0, note-off does nothing", true, 0, true, { { 30, 48, 0, false } }, -1, true, {} },
        { "mode 0, step notes do nothing", true, 0, false, { { 30, 64, 100, true } }, -1, false, {} },
        { "mode 1, held", true, 1, false, { { 5, 48, 100, true } }, 0, true, {} },
        { "mode 1, held and let go", true, 1, false, { { 5, 48, 100, true }, { 300, 48, 0, false } }, 300, false, {} },
        { "mode 1, velocity 0 lets go", true, 1, true, { { 300, 48, 0, true } }, 300, false, {} },
        { "mode 1, other notes", true, 1, true, { { 30, 49, 100, true }, { 40, 47, 0, false } }, -1, true, {} },
        { "mode 2, step notes", true, 2, false, { { 10, 60, 100, true }, { 11, 75, 100, true }, { 12, 64, 100, true } }, 11, true, { 0, 15, 4 } },
        { "mode 2, five at most", true, 2, false,
          { { 10, 60, 1, true }, { 11, 61, 1, true }, { 12, 62, 1, true }, { 13, 63, 1, true }, { 14, 64, 1, true }, { 15, 65, 1, true } },
          14, true, { 0, 1, 2, 3, 4 } },
        { "mode 2, outside 60..75", true, 2, false, { { 10, 59, 100, true }, { 11, 76, 100, true } }, -1, false, {} },
        { "mode 2, control note does nothing", true, 2, false, { { 10, 48, 100, true } }, -1, false, {} },
        { "mode 2, first sample", true, 2, false, { { 0, 70, 100, true } }, 0, true, { 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiTrigNoteMap map;
        map.setEnabled (c.enabled);
        map.setMode (c.mode);
        // Must come after setEnabled and setMode, because both clear the running flag and would
        // wipe out the starting state.
        map.running = c.runningBefore;

        MidiTrigResult result;
        MidiTrigStepQueue queue;
        EXPECT_EQ (map.scan (midiOf (c.notes), result, queue), c.enabled);

        EXPECT_EQ (result.reserved, -1);
        EXPECT_EQ (result.mode, c.enabled ? c.mode : -1);
        EXPECT_EQ (result.position, c.position);
        EXPECT_EQ (result.running, c.running);
        EXPECT_EQ (queued (queue), c.queue);
        // In mode 2 a step note sets running in the result of that scan only. The map's own flag
        // must stay false, or the next block would count as running without a note.
        EXPECT_FALSE (c.mode == 2 && map.running.load()) << "mode 2 never stays running";
    }
}

TEST (MidiTrigScan, SwitchingEnabledOrModeStopsARunningSequence)
{
    MidiTrigNoteMap map;
    MidiTrigResult result;
    MidiTrigStepQueue queue;

    map.setEnabled (true);
    map.scan (midiOf ({ { 0, 48, 100, true } }), result, queue);
    // Fatal on failure, since the checks below prove nothing unless the sequence was running
    // first.
    ASSERT_TRUE (map.running.load());

    map.setMode (0);
    EXPECT_FALSE (map.running.load());

    map.running = true;
    // The trigger is already enabled here, so this shows that setting the same value again also
    // stops the sequence.
    map.setEnabled (true);
    EXPECT_FALSE (map.running.load());

    MidiTrigResult quiet;
    EXPECT_FALSE (map.scan ({}, quiet, queue)) << "no MIDI, nothing scanned";
    EXPECT_EQ (quiet.mode, 0);
    EXPECT_FALSE (quiet.running);
}

//==============================================================================
namespace
{
// One slice played in every pattern gives each step something to sound, so a missing note-on can
// only come from the trigger. The mode is left to each test.
struct MidiTriggered : public ::testing::Test
{
    void SetUp() override
    {
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
        rig.engine().getMidiTrigger().setEnabled (true);
    }

    qvtest::SequencerRig rig;
};
} // namespace

TEST_F (MidiTriggered, ControlNoteTogglesOrGatesTheRunningSequence)
{
    // The clock keeps running; steps sound only in blocks that end with the sequence running.
    // Presses fall in blocks without a step start (steps every 6 000.006 samples, blocks of 512).
    const struct { const char* what; int mode; std::vector<Note> notes; std::vector<int> steps; } cases[] = {
        { "toggle", 0, { { 23900, 48, 100, true }, { 50000, 48, 100, true } }, { 4, 5, 6, 7, 8 } },
        { "toggle, release ignored", 0, { { 23900, 48, 100, true }, { 26000, 48, 0, false } }, { 4, 5, 6, 7, 8, 9 } },
        { "gate", 1, { { 23900, 48, 100, true }, { 50000, 48, 0, false } }, { 4, 5, 6, 7, 8 } },
        { "nothing pressed", 1, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh rig per case starts again at position 0 with an empty log and a stopped
        // sequence, so no case inherits the toggle state of the one before.
        qvtest::SequencerRig run;
        run.setEqualSlices (1);
        run.playSliceInEveryPattern (0);
        run.engine().getMidiTrigger().setEnabled (true);
        run.engine().getMidiTrigger().setMode (c.mode);
        // Renders 60000 samples, which ends just before step 10 starts. The press at 23900 comes
        // before step 4 at 24000, and the one at 50000 falls between step 8 at 48000 and step 9 at
        // 54000, hence 4 to 8.
        run.play (stepStart (10), midiOf (c.notes));

        EXPECT_EQ (run.log.playedSteps(), c.steps);
    }
}

TEST_F (MidiTriggered, StepNotesFireTheirStepsOnTheirOwnSamples)
{
    rig.engine().getMidiTrigger().setMode (2);

    // The sequencer's own steps stay silent; three step notes in the block at 30 720 (inside step 5).
    rig.play (30720);
    EXPECT_TRUE (rig.log.noteOns().empty());

    // Step 5 starts at 30000 and step 6 at 36000, so this block holds no start of the sequencer's
    // own and each logged note must come from MIDI.
    rig.play (512, midiOf ({ { 100, 64, 100, true }, { 110, 69, 100, true }, { 120, 64, 100, true } }));
    const auto notes = rig.log.noteOns();
    ASSERT_EQ (notes.size(), 3u);

    EXPECT_EQ (notes[0].sample, 30720 + 100);
    EXPECT_EQ (notes[1].sample, 30720 + 110);
    EXPECT_EQ (notes[2].sample, 30720 + 120);
    EXPECT_EQ (notes[0].note, 4);
    EXPECT_EQ (notes[1].note, 9);
    EXPECT_EQ (notes[2].note, 4 + 16) << "the second 4 takes the next round-robin number";

    rig.publish();
    EXPECT_EQ (rig.playingStepShown(), 4) << "the light shows the last queued step";

    // Six on one sample: the first five play there, in order.
    rig.log.clear();
    // Note 65 would be step 5, but it finds the queue for that sample full and is dropped.
    rig.play (512, midiOf ({ { 7, 60, 90, true }, { 7, 61, 90, true }, { 7, 62, 90, true },
                             { 7, 63, 90, true }, { 7, 64, 90, true }, { 7, 65, 90, true } }));
    EXPECT_EQ (rig.log.playedSteps(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    for (const auto& e : rig.log.noteOns())
        EXPECT_EQ (e.sample, rig.getPosition() - 512 + 7);

    // Six on samples of their own: each plays on its sample.
    rig.log.clear();
    // The limit of five holds per sample and not per block, so all six get through here.
    rig.play (512, midiOf ({ { 1, 60, 90, true }, { 2, 61, 90, true }, { 3, 62, 90, true },
                             { 4, 63, 90, true }, { 5, 64, 90, true }, { 6, 65, 90, true } }));
    EXPECT_EQ (rig.log.playedSteps(), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    for (size_t k = 0; k < rig.log.noteOns().size(); ++k)
        EXPECT_EQ (rig.log.noteOns()[k].sample, rig.getPosition() - 512 + 1 + (juce::int64) k);

    // Served while the host is stopped as well.
    rig.log.clear();
    rig.playHead().setPlaying (false);
    // Renders with the host stopped before any note arrives. The log was cleared first, so the
    // single note-on expected below also shows that this stretch stayed silent.
    rig.play (1024);
    rig.play (512, midiOf ({ { 300, 75, 100, true } }));
    const auto stopped = rig.log.noteOns();
    ASSERT_EQ (stopped.size(), 1u);
    EXPECT_EQ (stopped[0].step(), 15);
    EXPECT_EQ (stopped[0].sample, rig.getPosition() - 512 + 300);
}

TEST_F (MidiTriggered, OnlyStepsThatReachTheNoteStageCountForTheChainer)
{
    // Every 4 steps. In modes 0 and 1 a silenced step does not count; in mode 2 the queued steps
    // count, and the chainer moves at the next start of its own clock.
    rig.set ("ptrn_chn_onoff", 1.0f);
    rig.set ("ptrn_chn_inc", 2.0f);

    rig.engine().getMidiTrigger().setMode (0);
    // Covers the starts of steps 0 to 11, the last at 66000, three times the four steps that would
    // move the chainer if silent ones counted.
    rig.play (stepStart (12));
    rig.publish();
    EXPECT_EQ (rig.chainerPositionShown(), 0) << "twelve silent steps moved nothing";

    rig.engine().getMidiTrigger().setMode (2);
    // Step 12 starts on the first sample of this render, before the notes at 700 to 703, so the
    // fourth counted step arrives too late for that start to act on it.
    rig.play (1024, midiOf ({ { 700, 60, 100, true }, { 701, 61, 100, true }, { 702, 62, 100, true }, { 703, 63, 100, true } }));
    rig.publish();
    EXPECT_EQ (rig.chainerPositionShown(), 0) << "the move waits for the next own step";

    // Step 13 starts at 78000 and the rig stands at 73024, so this renders 4977 samples. The extra
    // 1 takes in the starting sample itself; without it the move would not have happened yet.
    rig.play (stepStart (13) + 1 - rig.getPosition());
    rig.publish();
    EXPECT_EQ (rig.chainerPositionShown(), 1);
}
