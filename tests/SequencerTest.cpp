#include "harness/MessagePump.h"
#include "harness/SequencerRig.h"
#include "harness/TrigSeqRig.h"
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
/** Start of the j-th step after playback began at quarter note 0 (48 kHz, 120 bpm): the first
    sample whose phase reaches j / 16 of a cycle. A step lasts 6 000.006 samples at speed 0 and
    twice as long at each higher speed. */
juce::int64 stepStart (int j, int speed = 0)
{
    const auto thousandths = (juce::int64) 6000006 << speed;
    return juce::jmax ((juce::int64) 0, ((juce::int64) j * thousandths + 999) / 1000 - 1);
}

/** A processor whose every step of every pattern plays slice 0 of a one-slice sample, in blocks of 512. */
struct PlayingSequencer : public ::testing::Test
{
    void SetUp() override
    {
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
    }

    qvtest::SequencerRig rig;
};

/** The window offsets that directions 0 to 3 play at position a of the endless run of steps. */
int orderedOffset (int direction, int length, int a)
{
    switch (direction)
    {
        case 0: return a % length;
        case 1: return length - 1 - a % length;
        case 2:
        {
            std::vector<int> bounce;
            for (int i = 0; i < length; ++i) bounce.push_back (i);
            for (int i = length - 2; i >= 1; --i) bounce.push_back (i);
            return bounce[(size_t) (a % (int) bounce.size())];
        }
        default:
        {
            std::vector<int> bounce;
            for (int i = 0; i < length; ++i) bounce.push_back (i);
            if (length > 1)
                for (int i = length - 1; i >= 0; --i) bounce.push_back (i);
            return bounce[(size_t) (a % (int) bounce.size())];
        }
    }
}
} // namespace

TEST_F (PlayingSequencer, StepsStartOnTheClockAtEverySpeed)
{
    const struct { int speed, cycles; } cases[] = { { 0, 9 }, { 1, 2 }, { 2, 2 }, { 3, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("speed " + std::to_string (c.speed));
        qvtest::SequencerRig run;
        run.setEqualSlices (1);
        run.playSliceInEveryPattern (0);
        run.set ("seq_spd", (float) c.speed);

        const auto numSteps = 16 * c.cycles + 1;
        run.play (stepStart (numSteps - 1, c.speed) + 1);
        const auto notes = run.log.noteOns();
        ASSERT_EQ ((int) notes.size(), numSteps);

        for (int j = 0; j < numSteps; ++j)
        {
            SCOPED_TRACE (j);
            EXPECT_EQ (notes[(size_t) j].sample, stepStart (j, c.speed));
            // The round-robin number climbs once per cycle: step 3 is note 3, then 19, ... and 3 again in the ninth.
            EXPECT_EQ (notes[(size_t) j].note, j % 16 + 16 * ((j / 16) % 8));
        }

        run.publish();
        EXPECT_EQ (run.playingStepShown(), 0);
    }
}

TEST (SequencerDirections, EveryDirectionKeepsItsOrderAcrossCyclesWhateverTheBlockSize)
{
    // Four cycles and one step. Windows shorter than 16 and the ping-pongs only come out right
    // when every cycle wrap is counted, also one on a block boundary (blocks of 64 and 256 at
    // 120 bpm end exactly on it).
    const struct { const char* what; int direction, start, size; } cases[] = {
        { "forward", 0, 0, 15 },
        { "forward, 5 from 3", 0, 3, 4 },
        { "reverse, 8 past 15", 1, 12, 7 },
        { "reverse, 5", 1, 0, 4 },
        { "ping-pong, 16", 2, 0, 15 },
        { "ping-pong, 4", 2, 2, 3 },
        { "ping-pong with ends, 16", 3, 0, 15 },
        { "ping-pong with ends, 5 past 15", 3, 14, 4 },
        { "random, 5 past 15", 4, 13, 4 },
        { "random walk, 5 past 15", 5, 13, 4 },
        { "random walk, 16", 5, 0, 15 },
    };

    const auto numSteps = 65;

    for (int blockSize : { 64, 256, 512 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.what) + ", blocks of " + std::to_string (blockSize));
            qvtest::SequencerRig rig (48000.0, blockSize);
            rig.setEqualSlices (1);
            rig.playSliceInEveryPattern (0);
            rig.set ("seq_dir", (float) c.direction);
            rig.set ("seq_strt", (float) c.start);
            rig.set ("seq_size", (float) c.size);
            rig.play (stepStart (numSteps - 1) + 1);

            const auto notes = rig.log.noteOns();
            ASSERT_EQ ((int) notes.size(), numSteps);
            const auto length = c.size + 1;
            std::vector<int> positions;

            for (int j = 0; j < numSteps; ++j)
            {
                EXPECT_EQ (notes[(size_t) j].sample, stepStart (j)) << j;
                const auto position = (notes[(size_t) j].step() - c.start) & 15;
                EXPECT_LT (position, length) << "step " << j << " left the window";
                positions.push_back (position);
            }

            if (c.direction <= 3)
            {
                std::vector<int> expected;
                for (int j = 0; j < numSteps; ++j)
                    expected.push_back (orderedOffset (c.direction, length, j));
                EXPECT_EQ (positions, expected);
            }
            else if (c.direction == 4)
            {
                EXPECT_EQ (std::set<int> (positions.begin(), positions.end()).size(), (size_t) length);
            }
            else
            {
                for (size_t j = 1; j < positions.size(); ++j)
                    EXPECT_EQ (std::abs (positions[j] - positions[j - 1]), 1) << "the walk moves one step at step " << j;
            }
        }
    }
}

TEST (SequencerResync, AJumpBackRefindsTheStepAndCarriesTheWindowOn)
{
    // A host loop from `loopStart` to quarter note 8; block 375 of 512 starts at the jump back. The
    // resync rounds the clock to the nearest step boundary: that step plays at the jump only when
    // the clock is within 0.15 of a step of it; else the step under the jump is passed over and the
    // next boundary plays on its own sample. A loop start just before quarter note 4 rounds to step
    // 16, the next cycle's first step: taken at the jump, it is counted as the wrap, no step of the
    // old cycle follows, and the clock's own wrap shortly after neither starts that step again nor
    // counts once more. Further from it, step 16 plays where the clock wraps. The window of 5 then
    // carries on from offset 16 mod 5 = 1.
    const struct { double loopStart; bool playsAtJump; int firstBoundary; std::vector<int> steps; } cases[] = {
        { 3.98, true, 17, { 1, 2, 3, 4 } },
        { 3.95, false, 16, { 1, 2, 3, 4 } },
        { 3.88, false, 16, { 1, 2, 3, 4 } },
        { 1.9, false, 8, { 3, 4, 0, 1 } },  // mid-cycle: step 8 lies ahead and plays on its own sample
        { 1.8, false, 8, { 3, 4, 0, 1 } },  // step 7 began before the jump and is passed over
    };
    const juce::int64 jump = 192000;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.loopStart);
        qvtest::SequencerRig rig;
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
        rig.set ("seq_size", 4.0f);
        rig.playHead().setLoopPpq (c.loopStart, 8.0);
        rig.playHead().setLooping (true);

        // Boundary q (in steps from the song's start) after the jump: the first sample whose phase,
        // counted from the loop start, reaches q / 16.
        auto boundaryAfterJump = [&] (int q)
        {
            const auto samples = (q / 16.0 / (0.999999 / 4.0) - c.loopStart) * 24000.0;
            return jump + (juce::int64) std::ceil (samples) - 1;
        };

        rig.play (boundaryAfterJump (c.firstBoundary + 3) + 1000);

        const auto before = rig.log.noteOnsBetween (0, jump);
        ASSERT_EQ (before.size(), 32u);
        EXPECT_EQ (before.back().step(), 31 % 5);

        auto after = rig.log.noteOnsBetween (jump, rig.getPosition());
        ASSERT_GE (after.size(), 4u);
        after.resize (4);
        std::vector<int> steps;

        for (size_t k = 0; k < after.size(); ++k)
        {
            steps.push_back (after[k].step());
            const auto expectedAt = k == 0 && c.playsAtJump ? jump : boundaryAfterJump (c.firstBoundary + (int) k - (c.playsAtJump ? 1 : 0));
            EXPECT_EQ (after[k].sample, expectedAt) << k;
        }

        EXPECT_EQ (steps, c.steps);
    }
}

TEST_F (PlayingSequencer, SubDivisionFiguresHitAtFractionsOfASixteenth)
{
    // Hits follow at 0.49 (two-hit figures) or 0.3 (three-hit figures) of a sixteenth at the host
    // tempo, 6 000 samples at 120 bpm, whatever the sequencer speed: 2 940 and 1 800 samples.
    const struct { int figure, speed; std::vector<juce::int64> soundingHits; } cases[] = {
        { 1, 0, { 0, 2940 } },        // OO
        { 2, 0, { 2940 } },           // XO
        { 3, 0, { 0, 1800, 3600 } },  // OOO
        { 4, 0, { 0, 1800 } },        // OOX
        { 5, 0, { 0, 3600 } },        // OXO
        { 6, 0, { 1800, 3600 } },     // XOO
        { 7, 0, { 3600 } },           // XXO
        { 3, 2, { 0, 1800, 3600 } },  // quarter-note steps, same spacing
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("figure " + std::to_string (c.figure) + ", speed " + std::to_string (c.speed));
        qvtest::SequencerRig run;
        run.setEqualSlices (1);
        run.playSliceInEveryPattern (0);
        run.set ("seq_spd", (float) c.speed);
        run.set ("grid_sdivstep3", (float) c.figure);
        run.play (stepStart (3, c.speed) + 1);

        std::vector<juce::int64> hits;
        for (const auto& e : run.log.noteOnsBetween (stepStart (2, c.speed), stepStart (3, c.speed)))
        {
            hits.push_back (e.sample - stepStart (2, c.speed));
            EXPECT_EQ (e.step(), 2);
        }

        EXPECT_EQ (hits, c.soundingHits);
        EXPECT_EQ (run.log.noteOnsBetween (stepStart (3, c.speed), stepStart (4, c.speed)).size(), 1u) << "the next step plays as usual";
    }
}

TEST (SubDivision, APatternChangeCancelsTheRestOfAFigure)
{
    // OOO on step 2 of pattern 0; after its first hit the playing pattern changes, by selection
    // or by the chainer's position now naming another pattern: no hits at 1 800 and 3 600.
    const struct { const char* what; bool chainer; const char* id; } cases[] = {
        { "selected pattern", false, "ptrn_snap" },
        { "chainer position", true, "ptrn_chn_stpsnap1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::SequencerRig rig;
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
        rig.set ("ptrn_chn_onoff", c.chainer ? 1.0f : 0.0f);
        rig.bank().record (0).subDiv[2] = 3;

        rig.play (stepStart (2) + 1000);
        rig.set (c.id, 1.0f);
        rig.play (stepStart (3) + 1 - rig.getPosition());

        const auto notes = rig.log.noteOnsBetween (stepStart (2), stepStart (3) + 1);
        ASSERT_EQ (notes.size(), 2u);
        EXPECT_EQ (notes[0].sample, stepStart (2));
        EXPECT_EQ (notes[1].sample, stepStart (3)) << "the next step plays from the new pattern";
        EXPECT_EQ (rig.bank().currentPattern.load(), 1);
    }
}

TEST (SequencerTempo, ATempoChangeKeepsTheStepsOnTheHostsBeat)
{
    // 120 bpm for the first 40 000 samples, then 90: step k starts at the first sample after
    // which the host stands at k / 4 quarter notes (a millionth later).
    qvtest::SequencerRig rig;
    rig.setEqualSlices (1);
    rig.playSliceInEveryPattern (0);
    rig.play (40000);
    rig.playHead().setBpm (90.0);
    rig.play (120000);

    auto expectedStart = [] (int k)
    {
        const auto ppq = k / 16.0 / (0.999999 / 4.0);
        const auto samples = ppq <= 40000.0 / 24000.0 ? ppq * 24000.0 : 40000.0 + (ppq - 40000.0 / 24000.0) * 32000.0;
        return juce::jmax ((juce::int64) 0, (juce::int64) std::ceil (samples) - 1);
    };

    const auto notes = rig.log.noteOns();
    ASSERT_EQ (notes.size(), 22u);

    for (int k = 0; k < 22; ++k)
    {
        EXPECT_EQ (notes[(size_t) k].sample, expectedStart (k)) << k;
        EXPECT_EQ (notes[(size_t) k].step(), k % 16);
    }
}

TEST (SequencerStart, StartOnBeatWaitsForTheNextBeat)
{
    // From quarter note 3.5 the sequence stays silent until the beat fraction, a sample ahead, lies
    // inside (0.017, 0.1): at quarter note 4.017, 12 408 samples in, whatever the blocks. It plays
    // the step under the host position, step 0.
    qvtest::SequencerRig rig;
    rig.engine().enableStartOnBeat();
    rig.setEqualSlices (1);
    rig.playSliceInEveryPattern (0);
    rig.playHead().setPositionPpq (3.5);
    rig.play (20000);

    const auto notes = rig.log.noteOns();
    ASSERT_FALSE (notes.empty());
    EXPECT_EQ (notes[0].sample, 12408);
    EXPECT_EQ (notes[0].step(), 0);
}

TEST (WeightedPick, ChoosesByWeightAndUniformlyWithoutOne)
{
    const struct { std::array<int, 4> weights; std::array<double, 4> shares; } cases[] = {
        { { 1, 0, 3, 0 }, { 0.25, 0.0, 0.75, 0.0 } },
        { { 0, 0, 0, 0 }, { 0.25, 0.25, 0.25, 0.25 } },
        { { -1, 0, 0, 0 }, { 0.25, 0.25, 0.25, 0.25 } },
        { { 0, 0, 0, 100 }, { 0.0, 0.0, 0.0, 1.0 } },
    };

    for (const auto& c : cases)
    {
        WeightedPickTable table;
        for (int e = 0; e < 4; ++e)
        {
            table.setWeight (e, c.weights[(size_t) e]);
            table.setValue (e, 10 * (e + 1));
        }

        std::map<int, int> counts;
        const int picks = 8000;
        for (int i = 0; i < picks; ++i)
            ++counts[table.pick()];

        for (int e = 0; e < 4; ++e)
        {
            // A share of 0.25 over 8 000 picks has a standard deviation of 39 picks; allow five.
            const auto expected = c.shares[(size_t) e] * picks;
            EXPECT_NEAR (counts[10 * (e + 1)], expected, 200.0) << "entry " << e;
        }
    }
}

TEST_F (PlayingSequencer, GrooveShiftsAStepByUpToHalfAStepTimesTheAmount)
{
    // Knob 1 is +0.4999 of a step, 0 is -0.4999, 0.5 exactly nothing; the amount scales it.
    const struct { float knob2, knob3, amount; juce::int64 step1, step2; } cases[] = {
        { 1.0f, 0.5f, 1.0f, 8999, 12000 },
        { 0.0f, 0.5f, 1.0f, 3000, 12000 },
        { 0.5f, 0.5f, 1.0f, 6000, 12000 },
        { 1.0f, 0.5f, 1.5f, 10499, 12000 },
        { 0.0f, 0.5f, 1.5f, 1500, 12000 },
        // Step 2 would come 0.75 of a step early, at 7 500, but never before step 1: it follows on the
        // next sample, whatever the block size.
        { 1.0f, 0.0f, 1.5f, 10499, 10500 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.knob2) + " " + std::to_string (c.knob3) + " x " + std::to_string (c.amount));
        qvtest::SequencerRig run;
        run.setEqualSlices (1);
        run.playSliceInEveryPattern (0);
        run.set ("grv_adj2", c.knob2);
        run.set ("grv_adj3", c.knob3);
        run.set ("groove_amt", c.amount);
        run.play (stepStart (4));

        const auto notes = run.log.noteOns();
        ASSERT_EQ (notes.size(), 4u);
        EXPECT_EQ (notes[0].sample, 0);
        EXPECT_EQ (notes[1].sample, c.step1);
        EXPECT_EQ (notes[2].sample, c.step2);
        EXPECT_EQ (notes[3].sample, stepStart (3));
    }

    // An early first step never starts before the cycle's wrap.
    rig.set ("grv_adj1", 0.0f);
    rig.set ("groove_amt", 1.5f);
    rig.play (stepStart (17));
    const auto notes = rig.log.noteOns();
    ASSERT_EQ (notes.size(), 17u);
    EXPECT_EQ (notes[16].sample, stepStart (16));
    EXPECT_EQ (notes[0].sample, 0);
}

TEST_F (PlayingSequencer, AccentSlidersSetTheVelocityOfEveryFourthStep)
{
    // velocity = round (127 * (0.5 + 0.5 * amount * (1 - (0.9 * slider + 0.1)))), slider = step mod 4.
    const struct { float amount; std::array<float, 4> sliders; std::array<int, 4> velocities; } cases[] = {
        { 0.0f, { 1.0f, 0.5f, 0.0f, 0.25f }, { 64, 64, 64, 64 } },
        { 1.0f, { 1.0f, 0.5f, 0.0f, 0.25f }, { 64, 92, 121, 106 } },
        { 0.5f, { 0.0f, 0.0f, 0.0f, 0.0f }, { 92, 92, 92, 92 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.amount);
        rig.set ("acc_amt", c.amount);
        for (int k = 0; k < 4; ++k)
            rig.set ("acc_slider" + juce::String (k + 1), c.sliders[(size_t) k]);

        rig.log.clear();
        rig.play (96000);
        const auto notes = rig.log.noteOns();
        ASSERT_EQ (notes.size(), 16u);

        for (const auto& e : notes)
            EXPECT_EQ (e.velocity, c.velocities[(size_t) (e.step() % 4)]) << "step " << e.step();
    }
}

TEST_F (PlayingSequencer, ProbabilityDecidesEachStepAnew)
{
    // Steps 0-3 always, 4-7 never, 8-15 half the time, over 24 cycles.
    for (int k = 5; k <= 8; ++k)
        rig.set ("grid_probstep" + juce::String (k), 0.0f);
    for (int k = 9; k <= 16; ++k)
        rig.set ("grid_probstep" + juce::String (k), 0.5f);

    const int cycles = 24;
    rig.play (stepStart (16 * cycles));

    std::array<int, 16> counts {};
    for (auto step : rig.log.playedSteps())
        ++counts[(size_t) step];

    int halfTime = 0;
    for (int k = 0; k < 16; ++k)
    {
        if (k < 4)
            EXPECT_EQ (counts[(size_t) k], cycles) << k;
        else if (k < 8)
            EXPECT_EQ (counts[(size_t) k], 0) << "probability 0 never sounds, step " << k;
        else
            halfTime += counts[(size_t) k];
    }

    // 192 draws at 0.5: 96 expected, standard deviation 6.9; five of them either way.
    EXPECT_GT (halfTime, 61);
    EXPECT_LT (halfTime, 131);
}

TEST_F (PlayingSequencer, SilentStepsStillShowOnTheStepLight)
{
    // Step 5 rests and step 6 has probability 0: no note, but the light shows them.
    rig.set ("grid_probstep7", 0.0f);
    for (auto& record : rig.bank().patterns)
        record.slice[5] = 35;

    std::map<int, int> shownAtStep;
    rig.play (stepStart (8), {}, [&] (juce::int64 blockStart, int n)
    {
        rig.publish();
        for (int k = 0; k < 8; ++k)
            if (stepStart (k) >= blockStart && stepStart (k) < blockStart + n)
                shownAtStep[k] = rig.playingStepShown();
    });

    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (shownAtStep[k], k);

    const auto played = rig.log.playedSteps();
    EXPECT_EQ (played, (std::vector<int> { 0, 1, 2, 3, 4, 7 }));
}

TEST_F (PlayingSequencer, StoppingEndsSoundingNotesAndDarkensTheLights)
{
    rig.set ("ptrn_chn_onoff", 1.0f);
    rig.play (512);
    rig.publish();
    EXPECT_EQ (rig.playingStepShown(), 0);
    EXPECT_EQ (rig.chainerPositionShown(), 0);
    ASSERT_EQ (rig.log.noteOns().size(), 1u);
    ASSERT_TRUE (rig.log.noteOffs().empty()) << "the note still sounds at the end of its block";

    rig.playHead().setPlaying (false);
    rig.play (512);
    const auto offs = rig.log.noteOffs();
    ASSERT_EQ (offs.size(), 1u);
    EXPECT_EQ (offs[0].sample, 512) << "at the first stopped sample";
    EXPECT_EQ (offs[0].note, 0);

    rig.publish();
    EXPECT_EQ (rig.playingStepShown(), -1);
    EXPECT_EQ (rig.chainerPositionShown(), -1);

    rig.play (2048);
    EXPECT_EQ (rig.log.all().size(), 2u) << "nothing more while stopped";
}

TEST_F (PlayingSequencer, ValuesReachTheMessageThreadThroughTheEngineTimer)
{
    rig.set ("ptrn_chn_onoff", 1.0f);
    rig.play (stepStart (3) + 1);

    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.playingStepShown() == 3; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.chainerPositionShown() == 0; }, qvtest::MessagePump::eventBoundMs));

    rig.set ("ptrn_snap", 12.0f);
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (int) rig.processor().currentPatternValue.getValue() == 12; }, qvtest::MessagePump::eventBoundMs));
}

//==============================================================================
namespace
{
/** A sequencer whose step 0 plays slice 0 (a quarter of a 48 000-sample sample: 12 000 samples)
    and whose other steps rest, so that the note of step 0 runs its full length. */
struct LoneStep : public ::testing::Test
{
    void SetUp() override
    {
        seq.setSlicePoints ({ 0.0, 0.25 });
        seq.set ("grid_slicestep1", 0.0f);
        seq.sequencer.monoMode = false;
    }

    /** Length from each note-on of step 0 to its note-off. */
    std::vector<juce::int64> noteLengths() const
    {
        std::vector<juce::int64> lengths;

        for (const auto& on : seq.log.noteOns())
            if (on.step() == 0)
                lengths.push_back (seq.log.noteOffAfter (on.note, on.sample + 1) - on.sample);

        return lengths;
    }

    qvtest::TrigSeqRig seq;
    qvtest::TrigSeqRig::BlockInput input { true, 48000.0, 240 };
};
} // namespace

TEST_F (LoneStep, NoteLengthFollowsSlicePitchGateAndRelease)
{
    // A note lasts trunc (slice length / ratio * (0.9 gate + 0.1) * interval) - release / ratio
    // from its own note-on, and never less than 100 samples, whatever block it starts in.
    const struct { const char* what; float pitch, gate; int figure, release; std::vector<juce::int64> lengths; } cases[] = {
        { "plain", 48.0f, 1.0f, 0, 0, { 12000 } },
        { "release", 48.0f, 1.0f, 0, 240, { 11760 } },
        { "octave up", 60.0f, 1.0f, 0, 240, { 6000 - 120 } },
        { "octave down", 36.0f, 1.0f, 0, 240, { 24000 - 480 } },
        { "four octaves down", 0.0f, 1.0f, 0, 240, { 192000 - 3840 } },
        { "four octaves up", 96.0f, 1.0f, 0, 240, { 750 - 15 } },
        { "gate 0", 48.0f, 0.0f, 0, 0, { 1308 } },
        { "too short: the shortest note", 96.0f, 0.0f, 0, 240, { 100 } },
        // Figures shorten the first and middle hits by their interval and never play them below
        // the slice's pitch; the last hit plays the full gated length.
        { "OXO", 48.0f, 1.0f, 5, 0, { 3600, 12000 } },
        { "OO, octave down", 36.0f, 1.0f, 1, 240, { 5880 - 240, 24000 - 480 } },
        { "OOO", 48.0f, 1.0f, 3, 0, { 3600, 3600, 12000 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::TrigSeqRig run;
        run.setSlicePoints ({ 0.0, 0.25 });
        run.sequencer.monoMode = false;
        run.set ("grid_slicestep1", 0.0f);
        run.set ("grid_pitchstep1", c.pitch);
        run.set ("grid_decstep1", c.gate);
        run.set ("grid_sdivstep1", (float) c.figure);
        auto in = input;
        in.releaseSamples = c.release;
        run.renderFor (200000, 512, in);

        std::vector<juce::int64> lengths;
        for (const auto& on : run.log.noteOnsBetween (0, 96000))
            lengths.push_back (run.log.noteOffAfter (on.note, on.sample + 1) - on.sample);

        EXPECT_EQ (lengths, c.lengths);
    }

    // Gate 0.5 maps to 0.5067: 12 000 * (0.9 * 0.5067 + 0.1) = 6 672.
    seq.set ("grid_decstep1", 0.5f);
    input.releaseSamples = 0;
    seq.renderFor (20000, 512, input);
    const auto lengths = noteLengths();
    ASSERT_EQ (lengths.size(), 1u);
    EXPECT_NEAR ((double) lengths[0], 6672.0, 1.0);
}

TEST_F (LoneStep, MonoModeCutsSoundingNotesWhenAnotherSounds)
{
    // Step 1 starts at 6 000, sample 5 of the block that begins at 5 995: with mono mode a sounding
    // step ends every sounding note where it starts. Steps that do not sound cut nothing.
    const struct { const char* what; bool mono; const char* id; float value; juce::int64 cutAt; } cases[] = {
        { "mono", true, "grid_onoffstep2", 1.0f, 6000 },
        { "poly", false, "grid_onoffstep2", 1.0f, 12000 - 240 },
        { "step 1 off", true, "grid_onoffstep2", 0.0f, 12000 - 240 },
        { "step 1 fails its probability", true, "grid_probstep2", 0.0f, 12000 - 240 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::TrigSeqRig run;
        run.setSlicePoints ({ 0.0, 0.25 });
        run.set ("grid_slicestep1", 0.0f);
        run.set ("grid_slicestep2", 0.0f);
        run.set (c.id, c.value);
        run.sequencer.monoMode = c.mono;

        run.renderFor (5995, 512, input);
        run.render (512, input);
        run.renderFor (12000, 512, input);

        EXPECT_EQ (run.log.noteOffAfter (0, 0), c.cutAt);
        EXPECT_EQ (run.log.noteOnsBetween (6000, 6001).size(), std::string (c.id) == "grid_onoffstep2" && c.value > 0 ? 1u : 0u);
    }
}

TEST_F (LoneStep, APatternChosenByMidiPlaysFromItsNotePosition)
{
    // Pattern 0's step 0 rests; pattern 4's plays. A pattern note at or before the step's sample
    // makes the step play that pattern; a later one leaves the step alone.
    seq.set ("grid_slicestep1", 35.0f);
    seq.bank.record (4).slice[0] = 0;
    seq.bank.record (23).slice[0] = 0;

    const struct { int pattern, sample; bool sounds; int playedPattern; } cases[] = {
        { 4, 0, true, 4 }, { 4, 1, false, -1 }, { 30, 0, true, 23 }, { -1, 0, false, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pattern);
        seq.sequencer.resetSequence();
        seq.log.clear();
        seq.bank.currentPattern = -1;
        auto in = input;
        in.midiPattern = c.pattern;
        in.midiPatternSample = c.sample;

        // A fresh cycle from phase 0: step 0 at sample 0 of this block.
        seq.sequencer.clock.phase = 0.0;
        seq.render (512, in);
        EXPECT_EQ (seq.log.noteOns().size(), c.sounds ? 1u : 0u);
        EXPECT_EQ (seq.bank.currentPattern.load(), c.playedPattern);
    }
}

TEST (SliceChoice, RandomAndTableSlicesAreResolvedBeforeTheNote)
{
    // Four slices of 12 000 samples. Step 0 plays slice 32 (a random used slice), 33 or 34 (slice
    // tables 1 and 2: value v is slice v - 1, 0 a rest); the other steps rest.
    const struct { const char* what; float slice; int table, value; std::set<int> resolved; bool sounds; } cases[] = {
        { "random used slice", 32.0f, -1, 0, { 0, 1, 2, 3 }, true },
        { "table 1", 33.0f, 0, 3, { 2 }, true },
        { "table 2", 34.0f, 1, 4, { 3 }, true },
        { "table value 0 rests", 33.0f, 0, 0, { 35 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::TrigSeqRig seq;
        seq.setSlicePoints ({ 0.0, 0.25, 0.5, 0.75 });
        seq.set ("grid_slicestep1", c.slice);

        if (c.table >= 0)
        {
            const auto family = juce::String ("slctable") + juce::String (c.table + 1);
            seq.set (family + "_slice2", 5.0f);
            seq.set (family + "_menu2", (float) c.value);
            seq.set (family + "_menu1", 9.0f); // weight 0: never chosen
        }

        std::set<int> resolved;
        for (int cycle = 0; cycle < 40; ++cycle)
        {
            seq.renderFor (96000, 500, { true, 48000.0, 240 });
            resolved.insert (seq.bank.resolvedSlice[0].load());
        }

        EXPECT_EQ (resolved, c.resolved);
        EXPECT_EQ (seq.log.noteOns().size(), c.sounds ? 40u : 0u);

        if (c.resolved.size() == 1 && c.sounds)
        {
            EXPECT_EQ (seq.bank.sliceLength[(size_t) *c.resolved.begin()].load(), 12000.0);
        }
    }

    // No slices defined: random and table slices never sound.
    qvtest::TrigSeqRig bare;
    bare.set ("grid_slicestep1", 32.0f);
    bare.set ("grid_slicestep2", 33.0f);
    bare.set ("grid_slicestep3", 0.0f);
    bare.renderFor (96000, 512, { true, 48000.0, 240 });
    EXPECT_TRUE (bare.log.all().empty());
}

TEST (SliceChoice, AQueuedStepPlaysTheSliceLastResolvedForIt)
{
    qvtest::TrigSeqRig seq;
    seq.setSlicePoints ({ 0.0, 0.25, 0.5, 0.75 });
    seq.set ("grid_slicestep1", 32.0f);
    seq.bank.resolvedSlice[0] = 3;

    // Mode 2 with step 0 queued in every block, the host stopped so that no step of the sequencer's
    // own clock chooses anew: the queued step makes no choice of its own.
    for (int block = 0; block < 200; ++block)
    {
        qvtest::TrigSeqRig::BlockInput input { false, 48000.0, 240 };
        input.trigger.mode = 2;
        input.queue.push (0);
        seq.render (512, input);
        EXPECT_EQ (seq.bank.resolvedSlice[0].load(), 3);
    }

    EXPECT_EQ (seq.log.noteOns().size(), 200u);
}
