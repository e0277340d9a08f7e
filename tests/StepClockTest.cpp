/*
 * Checks the timing of the sequencer: a clock that moves a phase from 0 to 1 over a cycle of 16
 * steps, and the mapping from clock step and cycle count to the step that plays. A clock gets its
 * tempo and rate first and may then be aligned to the host position; advance writes the phase for
 * a block of samples and reports whether a cycle ended. The order tests reach the engine base
 * through a small subclass.
 */
#include "engine/seq/QvSeqEngineBase.h"
#include "engine/seq/SeqStepClock.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace
{
/** The base with its only pure operation filled in, to reach the step order directly. */
struct StepOrder : public QvSeqEngineBase
{
    void setTempo (float) override {}

    std::vector<int> run (int direction, int start, int length, int numSteps)
    {
        std::vector<int> played;

        // a counts on across cycles: a % 16 is the clock step and a / 16 the cycle, so 17 asks for
        // clock step 1 of cycle 1. A length of 5 needs the cycle to carry on in the right place.
        for (int a = 0; a < numSteps; ++a)
            played.push_back (stepIndex (a % 16, direction, start, length, a / 16, table.data()));

        return played;
    }

    // Entry i holds i & 15, so a window that runs past step 15 wraps: start 12 plus 4 is index 16,
    // which gives step 0.
    std::array<int, 64> table = [] { std::array<int, 64> t {}; for (int i = 0; i < 64; ++i) t[(size_t) i] = i & 15; return t; }();
};

SeqStepClock clockAt (int speed, double sampleRate = 48000.0, double bpm = 120.0)
{
    SeqStepClock clock;
    clock.setSamplesPerBeat (sampleRate, bpm);
    clock.setRate (SeqStepClock::rowForSpeed (speed), sampleRate, bpm);
    return clock;
}

/** Samples until the free-running phase has wrapped `cycles` times, counted from phase 0. */
juce::int64 samplesUntilWrap (SeqStepClock& clock, int cycles)
{
    std::array<double, 512> out {};
    juce::int64 samples = 0;

    for (int wraps = 0; wraps < cycles;)
    {
        // With an increment far below 1 the phase falls just when a cycle ends, so a lower value
        // than before is a wrap. Advancing by single samples gives the exact count.
        const auto start = clock.phase;
        clock.advance (out.data(), 1);
        ++samples;

        if (out[0] < start)
            ++wraps;
    }

    return samples;
}
} // namespace

TEST (StepClock, RateRowsGiveOneCycleOfSixteenStepsPerBarsAtTheSpeed)
{
    // One cycle of 16 steps lasts 1, 2, 4 or 8 bars, a millionth long: 96 000.096 samples at speed 0.
    const struct { int speed; double cycleSamples; double quarterNotesPerStep; } cases[] = {
        { 0, 96000.096, 0.25 }, { 1, 192000.192, 0.5 }, { 2, 384000.384, 1.0 }, { 3, 768000.768, 2.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.speed);
        auto clock = clockAt (c.speed);
        EXPECT_NEAR (1.0 / clock.increment.load(), c.cycleSamples, 1e-6);
        EXPECT_DOUBLE_EQ (clock.quarterNotesPerStep (c.speed), c.quarterNotesPerStep);
    }

    // At 48 000 Hz and 120 bpm a beat has 24 000 samples and 16 sixteenths have 96 000. The
    // increment is a millionth smaller, which stretches the cycle to 96 000 / 0.999999 = 96
    // 000.096 samples.
    EXPECT_DOUBLE_EQ (clockAt (0).increment.load(), 0.999999 / 96000.0);
}

TEST (StepClock, FreeRunningCycleWrapsAfterItsLengthAndReportsTheWrap)
{
    auto clock = clockAt (0);
    // The phase after sample i is (i + 1) * increment: the wrap lands on sample 96 000 (the 96 001st).
    EXPECT_EQ (samplesUntilWrap (clock, 1), 96001);

    auto twice = clockAt (0);
    // The rest after the first wrap is carried over; starting again from 0 would take 2 * 96 001 =
    // 192 002.
    EXPECT_EQ (samplesUntilWrap (twice, 2), 192001) << "two cycles: 192 000.192 samples";

    auto block = clockAt (0);
    std::vector<double> out (512);
    // Sample i adds i + 1 increments: sample 99 ends half an increment below 1, sample 100 half
    // above. The half keeps rounding from moving the wrap to a neighbour.
    block.phase = 1.0 - 100.5 * block.increment.load();
    EXPECT_TRUE (block.advance (out.data(), 512));
    EXPECT_EQ (block.lastWrapIndex, 100);
    EXPECT_FALSE (block.advance (out.data(), 512));
    EXPECT_EQ (block.lastWrapIndex, -1);
}

TEST (StepClock, AlignmentFollowsTheHostPosition)
{
    auto clock = clockAt (0);
    clock.alignToPpq (5.5);
    // 5.5 quarter notes are 1.375 cycles, a millionth short: clock step 5, just short of 6.
    EXPECT_NEAR (clock.phase, 0.3749986, 1e-7);
    EXPECT_LT (clock.phase, 0.375);
    EXPECT_EQ ((int) (clock.phase * 16.0), 5);
    EXPECT_DOUBLE_EQ (clock.lastPpq, 5.5);

    auto slow = clockAt (3);
    slow.alignToPpq (40.0); // 40 quarter notes at half-note steps: 1.25 cycles
    EXPECT_NEAR (slow.phase, 0.25, 1e-5);
}

TEST (StepClock, AWrapThatFallsBetweenTwoBlocksStillCounts)
{
    auto clock = clockAt (0);
    std::vector<double> out (256);

    // The host position moves the phase over the cycle end between two blocks.
    clock.phase = 0.9999;
    // 4.001 quarter notes are 1.00025 cycles, so the phase goes from 0.9999 to about 0.00025. No
    // sample was written at that wrap, so the next block reports it at index 0.
    clock.alignToPpq (4.001);
    EXPECT_LT (clock.phase, 0.001);
    EXPECT_TRUE (clock.advance (out.data(), 256));
    EXPECT_EQ (clock.lastWrapIndex, 0);
    EXPECT_FALSE (clock.advance (out.data(), 256)) << "counted once only";

    // A wrap on the very first sample of a block.
    clock.phase = 1.0 - 0.5 * clock.increment.load();
    EXPECT_TRUE (clock.advance (out.data(), 256));
    EXPECT_EQ (clock.lastWrapIndex, 0);

    // A small step back is a correction, not a wrap; a restart forgets a pending one.
    clock.phase = 0.5;
    clock.alignToPpq (1.9);
    EXPECT_FALSE (clock.advance (out.data(), 256));
    clock.phase = 0.9999;
    // Position 0 gives phase 0, the same kind of drop as in the first case; without
    // forgetAlignmentWrap the next block would report it.
    clock.alignToPpq (0.0);
    clock.forgetAlignmentWrap();
    EXPECT_FALSE (clock.advance (out.data(), 256));
}

TEST (StepClock, NoTempoMeansTheClockStandsStill)
{
    SeqStepClock clock;
    std::vector<double> out (64, -1.0);
    EXPECT_FALSE (clock.advance (out.data(), 64));
    EXPECT_EQ (out.back(), 0.0);
}

TEST (StepClock, PhasesMatchTheLibraryFractionToTheBitOnBothPaths)
{
    // Blocks that stay below 2 take the quick fraction; a large step, a phase outside [0, 1) or one
    // that isn't a number take fractionOf. Each must give std::fmod's bits, wrap index and wrap.
    struct Case { double start, step; int count; };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] {
        { 0.0, 1.0 / 96000.0, 64 },               { -0.0, 1.0 / 96000.0, 512 },
        { 1.0 - 30.5 / 96000.0, 1.0 / 96000.0, 64 }, { 0.9999999999999999, 1.0e-12, 64 },
        { 0.999, 0.0, 64 },                        { 0.0, 0.0, 1 },
        { 0.75, 0.4 / 65.0, 64 },                 { 0.75, 0.5 / 65.0, 64 },
        { 0.9, 0.3, 16 },                          { 0.5, 0.999, 8 },
        { 1.25, 0.01, 64 },                        { -0.25, 0.01, 64 },
        { nan, 0.01, 16 },                         { 0.2, nan, 16 },
    };

    for (const auto& c : cases)
    {
        SeqStepClock clock;
        clock.phase = c.start;
        clock.increment = c.step;

        std::vector<double> out ((size_t) c.count);
        const auto wrapped = clock.advance (out.data(), c.count);

        auto p = c.start, previous = c.start;
        auto wrapIndex = -1;

        for (int i = 0; i < c.count; ++i)
        {
            // The sum runs on unwrapped and the fraction is taken from it per sample. Adding the
            // step to an already wrapped value could round differently, and the comparison is bit
            // for bit.
            p += c.step;
            const auto expected = std::fmod (p, 1.0);
            const auto got = out[(size_t) i];
            // memcmp rather than ==: it tells -0.0 from 0.0 and lets two identical NaN patterns
            // match, where == would do the opposite.
            EXPECT_TRUE (std::memcmp (&got, &expected, sizeof (double)) == 0)
                << "start " << c.start << " step " << c.step << " sample " << i << ": " << got << " vs " << expected;

            // The index is the first sample below its predecessor; from a start of 1.25 that is
            // sample 0, as 1.26 gives 0.26. Comparisons with NaN are false, so those cases keep
            // -1.
            if (wrapIndex < 0 && expected < previous)
                wrapIndex = i;

            previous = expected;
        }

        const auto phase = std::fmod (p, 1.0);
        EXPECT_TRUE (std::memcmp (&clock.phase, &phase, sizeof (double)) == 0) << "start " << c.start << " step " << c.step;
        EXPECT_EQ (clock.lastWrapIndex, wrapIndex) << "start " << c.start << " step " << c.step;
        // The return value compares the block's start with its end, not neighbouring samples: 16
        // steps of 0.3 from 0.9 pass 1 several times, end near 0.7 and give true.
        EXPECT_EQ (wrapped, c.start > phase) << "start " << c.start << " step " << c.step;
    }
}

TEST (StepOrder, DirectionsPlayTheirOrderAcrossCycles)
{
    // Ping-pong plays its ends once, so length 4 repeats after 6 steps, and after 8 with repeated
    // ends. Length 16 repeats after 30, which puts its way back in the second cycle.
    const struct { const char* what; int direction, start, length; std::vector<int> expected; } cases[] = {
        { "ping-pong, 4", 2, 0, 4, { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1 } },
        { "ping-pong with repeated ends, 4", 3, 0, 4, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3 } },
        { "reverse, 16", 1, 0, 16, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
        { "forward from 10", 0, 10, 16, { 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "window past step 15", 0, 12, 8, { 12, 13, 14, 15, 0, 1, 2, 3, 12 } },
        { "length 5 runs on across the cycle", 0, 0, 5,
          { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, /* next cycle */ 1, 2, 3, 4, 0 } },
        { "ping-pong 16 turns in the second cycle", 2, 0, 16,
          { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1 } },
        { "ping-pong, 2", 2, 5, 2, { 5, 6, 5, 6, 5 } },
        { "ping-pong, 1", 2, 7, 1, { 7, 7, 7 } },
        { "repeated ends, 1", 3, 7, 1, { 7, 7, 7 } },
        { "reverse window past 15", 1, 14, 4, { 1, 0, 15, 14, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StepOrder order;
        EXPECT_EQ (order.run (c.direction, c.start, c.length, (int) c.expected.size()), c.expected);
    }
}

TEST (StepOrder, RandomDirectionStaysInsideTheWindowAndReachesAllOfIt)
{
    StepOrder order;
    std::map<int, int> counts;

    for (auto step : order.run (4, 13, 5, 2000))
        ++counts[step];

    // Checked before the loop, because operator[] adds an entry for a missing step and would hide
    // the gap from the count.
    EXPECT_EQ (counts.size(), 5u);
    for (int step : { 13, 14, 15, 0, 1 })
        EXPECT_GT (counts[step], 300) << step; // 400 expected each
}

TEST (StepOrder, RandomWalkMovesOneStepAndReflectsAtTheEnds)
{
    StepOrder order;
    int walk = 0;

    EXPECT_EQ (order.randomWalkStep (0, 9, 1, &walk), 9) << "a window of one plays its start";
    EXPECT_EQ (walk, 0);

    // From position 10 in a window of length 4 both draws reflect to position 2.
    for (int i = 0; i < 20; ++i)
    {
        walk = 10;
        // The draws lead to 9 or 11, both past the last position 3, and reflect to 2. The step is
        // then (14 + 2) & 15 = 0.
        EXPECT_EQ (order.randomWalkStep (0, 14, 4, &walk), 0);
        EXPECT_EQ (walk, 2);
    }

    walk = 0;
    std::set<int> seen;

    for (int i = 0; i < 400; ++i)
    {
        const auto before = walk;
        const auto step = order.randomWalkStep (0, 12, 6, &walk);
        EXPECT_EQ (std::abs (walk - before), 1);
        EXPECT_EQ (step, (12 + walk) & 15);
        seen.insert (walk);
    }

    EXPECT_EQ (seen.size(), 6u);
}

TEST (StepOrder, SettingsOutsideTheirRangesStayInsideTheTables)
{
    StepOrder order;

    for (int direction : { -3, 0, 3, 5, 6, 40 })
        for (int start : { -20, 0, 15, 16, 1000 })
            for (int length : { -5, 0, 1, 16, 17, 400 })
                for (int wraps : { 0, 7, 100000 })
                {
                    // Clock step 15 in cycle 100 000 is step 1 600 015 of the run. The table has
                    // 64 entries, so an index built from a start of 1000 without a limit would
                    // read past it.
                    const auto step = order.stepIndex (15, direction, start, length, wraps, order.table.data());
                    EXPECT_TRUE (step >= 0 && step <= 15) << direction << " " << start << " " << length;
                }
}
