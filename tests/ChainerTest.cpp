#include "harness/SequencerRig.h"
#include <gtest/gtest.h>

namespace
{
/** What the chainer did at each step start: the position its value showed and the pattern whose
    note played (-1 when no note sounded). */
struct ChainerTrace
{
    std::vector<int> shown, patterns;
};

/** Plays on until `numSteps` steps of the sequencer's own clock have started, and traces each
    block that starts one. At 120 bpm a block of 512 never holds two step starts; a step start
    always changes the clock step. `restarting`: the transport starts in the first block. */
ChainerTrace playSteps (qvtest::SequencerRig& rig, int numSteps, bool restarting = false)
{
    ChainerTrace trace;
    auto last = restarting ? -2 : rig.sequencer().playingStep;

    while ((int) trace.shown.size() < numSteps)
    {
        rig.play (512, {}, [&] (juce::int64 blockStart, int n)
        {
            const auto step = rig.sequencer().playingStep;

            if (step == last)
                return;

            last = step;
            rig.publish();
            trace.shown.push_back (rig.chainerPositionShown());
            const auto notes = rig.log.noteOnsBetween (blockStart, blockStart + n);
            trace.patterns.push_back (notes.empty() ? -1 : rig.bank().currentPattern.load());
        });
    }

    return trace;
}

/** Each entry repeated `times` times: the positions a chainer shows step by step. */
std::vector<int> repeatEach (const std::vector<int>& values, int times)
{
    std::vector<int> result;
    for (auto v : values)
        for (int i = 0; i < times; ++i)
            result.push_back (v);
    return result;
}

struct Chainer : public ::testing::Test
{
    void SetUp() override
    {
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
        // Chainer position k plays pattern k mod 24 unless a case says otherwise.
        for (int k = 2; k <= 64; ++k)
            rig.set ("ptrn_chn_stpsnap" + juce::String (k), (float) ((k - 1) % 24));
        rig.set ("ptrn_chn_onoff", 1.0f);
    }

    void configure (int increment, int start, int size)
    {
        rig.set ("ptrn_chn_inc", (float) increment);
        rig.set ("ptrn_chn_strt", (float) start);
        rig.set ("ptrn_chn_size", (float) size);
    }

    qvtest::SequencerRig rig;
};
} // namespace

TEST_F (Chainer, PlaysItsWindowOfPositionsInTurn)
{
    // Every 16 steps, start 0, length 4, positions 0 to 3 holding patterns 3, 5, 7 and 9.
    configure (0, 0, 3);
    for (int k = 1; k <= 4; ++k)
        rig.set ("ptrn_chn_stpsnap" + juce::String (k), (float) (2 * k + 1));

    const auto trace = playSteps (rig, 65, true);
    auto shown = repeatEach ({ 0, 1, 2, 3 }, 16);
    shown.push_back (0);
    EXPECT_EQ (trace.shown, shown);
    auto patterns = repeatEach ({ 3, 5, 7, 9 }, 16);
    patterns.push_back (3);
    EXPECT_EQ (trace.patterns, patterns);
}

TEST (ChainerWindows, WrapAtTheirEndAndPastPosition63)
{
    const struct { const char* what; int increment, start, size; std::vector<int> positions; int stepsEach; } cases[] = {
        { "every 4, 20 to 27", 2, 20, 7, { 20, 21, 22, 23, 24, 25, 26, 27, 20 }, 4 },
        { "every 4, 60 to 3", 2, 60, 7, { 60, 61, 62, 63, 0, 1, 2, 3, 60 }, 4 },
        { "every 8, two positions", 1, 5, 1, { 5, 6, 5, 6 }, 8 },
        { "every 16, one position", 0, 9, 0, { 9, 9 }, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::SequencerRig rig;
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (0);
        for (int k = 2; k <= 64; ++k)
            rig.set ("ptrn_chn_stpsnap" + juce::String (k), (float) ((k - 1) % 24));
        rig.set ("ptrn_chn_onoff", 1.0f);
        rig.set ("ptrn_chn_inc", (float) c.increment);
        rig.set ("ptrn_chn_strt", (float) c.start);
        rig.set ("ptrn_chn_size", (float) c.size);

        const auto expected = repeatEach (c.positions, c.stepsEach);
        const auto trace = playSteps (rig, (int) expected.size(), true);
        EXPECT_EQ (trace.shown, expected);

        std::vector<int> patterns;
        for (auto p : expected)
            patterns.push_back (p % 24);
        EXPECT_EQ (trace.patterns, patterns);
    }
}

TEST_F (Chainer, FollowsTheHostPositionAtPlaybackStartWhenSynced)
{
    // Every 4 steps, speed 0, playback from quarter note 17: 68 steps since the song's start, so
    // position 17 with no step counted, which a window of 4 plays as position 1 at once.
    configure (2, 0, 3);

    const struct { bool sync; double fromPpq; std::vector<int> positions; } cases[] = {
        { true, 17.0, { 1, 2, 3, 0 } },
        { false, 17.0, { 0, 1, 2, 3 } },
        { true, 0.0, { 0, 1, 2, 3 } },
        { true, 18.0, { 2, 3, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.sync) + " from " + std::to_string (c.fromPpq));
        rig.set ("ptrn_chn_sync", c.sync ? 1.0f : 0.0f);
        rig.playHead().setPlaying (false);
        rig.play (512);
        rig.playHead().setPositionPpq (c.fromPpq);
        rig.playHead().setPlaying (true);

        const auto trace = playSteps (rig, 16, true);
        EXPECT_EQ (trace.shown, repeatEach (c.positions, 4));
    }
}

TEST_F (Chainer, ANewStartMovesTheNextStepButShowsOnlyAtTheNextMove)
{
    configure (0, 0, 3);
    const auto before = playSteps (rig, 4, true);
    EXPECT_EQ (before.patterns, std::vector<int> (4, 0));

    rig.set ("ptrn_chn_strt", 8.0f);
    const auto after = playSteps (rig, 13);
    ASSERT_EQ (after.patterns.size(), 13u);
    EXPECT_EQ (after.patterns[0], 8) << "position 0 of the new window plays at once";
    EXPECT_EQ (after.shown[0], 0) << "the lights wait for the next move";
    EXPECT_EQ (after.patterns[11], 8);
    EXPECT_EQ (after.shown[11], 0);
    EXPECT_EQ (after.patterns[12], 9) << "step 16 moves on to position 9";
    EXPECT_EQ (after.shown[12], 9);
}

TEST (ChainerCounting, EveryOwnStepCountsWhetherOrNotItSounds)
{
    // Every 4 steps: a step that rests, is off, fails its probability or only sounds on a later
    // hit still counts once; later hits of a figure never count.
    const struct { const char* what; const char* prefix; float value; bool restEverywhere; } cases[] = {
        { "probability 0", "grid_probstep", 0.0f, false },
        { "off", "grid_onoffstep", 0.0f, false },
        { "rest", nullptr, 0.0f, true },
        { "silent first hit (XO)", "grid_sdivstep", 2.0f, false },
        { "two hits (OO)", "grid_sdivstep", 1.0f, false },
        { "three hits (OOO)", "grid_sdivstep", 3.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::SequencerRig rig;
        rig.setEqualSlices (1);
        rig.playSliceInEveryPattern (c.restEverywhere ? 35 : 0);
        if (c.prefix != nullptr)
            rig.setFamily (c.prefix, 16, c.value);
        rig.set ("ptrn_chn_onoff", 1.0f);
        rig.set ("ptrn_chn_inc", 2.0f);

        EXPECT_EQ (playSteps (rig, 16, true).shown, repeatEach ({ 0, 1, 2, 3 }, 4));
    }
}

TEST_F (Chainer, PlaybackRestartsFromTheWindowStart)
{
    configure (2, 6, 3);
    rig.set ("ptrn_chn_sync", 0.0f);
    playSteps (rig, 10, true);

    rig.playHead().setPlaying (false);
    rig.play (512);
    rig.publish();
    EXPECT_EQ (rig.chainerPositionShown(), -1);

    rig.playHead().setPositionPpq (0.0);
    rig.playHead().setPlaying (true);
    EXPECT_EQ (playSteps (rig, 8, true).shown, repeatEach ({ 6, 7 }, 4));
}
