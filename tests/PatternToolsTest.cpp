/*
 * Calls the processor's pattern tools directly, with no editor, and reads the step parameters
 * back. The tests prepare locks, window, slices and the switches of the "stepctrl" tree through
 * the fixture, run a tool and compare rows of 16 values. The tools write at once, while a pattern
 * switch is done later from the message loop, so tests that switch patterns call settle() before
 * they read.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "harness/MessagePump.h"
#include "harness/SliceFixtures.h"
#include <gtest/gtest.h>

namespace
{
using qv::sliceRow, qv::onOffRow, qv::subDivRow, qv::shapeRow, qv::reverseRow, qv::pitchRow, qv::probabilityRow, qv::levelRow;
// seqSize holds the length minus one: 3 stands for four steps, 15 for the full row.
constexpr int seqStart = QvParamTable::seqStartIndex, seqSize = QvParamTable::seqSizeIndex,
              seqSpeed = QvParamTable::indexOfId ("seq_spd"), grooveAmount = QvParamTable::indexOfId ("groove_amt"),
              accentAmount = QvParamTable::indexOfId ("acc_amt"), patternSnap = QvParamTable::patternSnapIndex;

int stepIndex (int row, int step) { return QvParamTable::stepIndex ((qv::StepRow) row, step); }
int lockIndex (int step) { return QvParamTable::firstStepLockIndex + step; }

struct ToolsFixture : public ::testing::Test
{
    // Also called by the rotation test to replace the processor, so that a case starts without the
    // settings of the one before.
    void SetUp() override { processor = std::make_unique<QvtrenzoAudioProcessor>(); }

    float get (int index) const { return processor->getParameterByIndex (index); }
    void set (int index, float value) { processor->setParameterByIndex (index, value); }

    std::vector<float> row (int r) const
    {
        std::vector<float> values;
        for (int k = 0; k < 16; ++k)
            values.push_back (get (stepIndex (r, k)));
        return values;
    }

    void setRow (int r, const std::vector<float>& values)
    {
        for (int k = 0; k < 16; ++k)
            set (stepIndex (r, k), values[(size_t) k]);
    }

    void defineSlices (int count)
    {
        qvtest::SliceFixtures::write (processor->slicePoints.tree, qvtest::SliceFixtures::equal (count));
    }

    // Without an undo manager the write stays out of the undo history, so undo() in a test meets
    // the tool's own changes.
    void setStepctrl (const juce::Identifier& key, double value)
    {
        processor->getValueTreeState().state.getChildWithName ("stepctrl").setProperty (key, value, nullptr);
    }

    /** Lets the deferred pattern work and the value publishing run: the pattern switch, applied by
        a short timer, then a turn of the processor's poll, which publishes the values. */
    void settle()
    {
        // The result is not checked here: a switch that does not come in time shows in the
        // comparisons after settle().
        qvtest::MessagePump::pumpUntil ([this] { return processor->getCurrentPattern() == (int) get (patternSnap); },
                                        qvtest::MessagePump::eventBoundMs);
        qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs);
    }

    std::unique_ptr<QvtrenzoAudioProcessor> processor;
};

std::vector<float> ramp (float scale = 1.0f)
{
    std::vector<float> values;
    for (int k = 0; k < 16; ++k)
        values.push_back ((float) k * scale);
    return values;
}
} // namespace

TEST_F (ToolsFixture, RotateMovesTheWindowOnlyAndWrapsAroundStep16)
{
    struct Case { int start, size, mode; std::vector<int> fromStep; }; // new value of step k = old value of fromStep[k]
    auto identity = [] { std::vector<int> v; for (int k = 0; k < 16; ++k) v.push_back (k); return v; };

    // Window 15, 16, 1, 2 (zero-based 14, 15, 0, 1).
    auto later = identity();
    // A shift by one in the window order 14, 15, 0, 1: step 15 takes the value of 14, step 0 that
    // of 15, and step 14, the window's first, takes the value of its last, step 1.
    later[14] = 1; later[15] = 14; later[0] = 15; later[1] = 0;
    auto earlier = identity();
    earlier[14] = 15; earlier[15] = 0; earlier[0] = 1; earlier[1] = 14;
    auto wholeEarlier = identity();
    for (int k = 0; k < 16; ++k) wholeEarlier[(size_t) k] = (k + 1) % 16;

    // Mode 1 moves values to later steps, mode 0 to earlier ones. Start 14 with size 3 gives four
    // steps that run past the end of the row.
    const Case cases[] = {
        { 14, 3, 1, later },
        { 14, 3, 0, earlier },
        { 0, 15, 0, wholeEarlier },
        { 5, 0, 0, identity() },   // a window of one step does not change
        { 0, 15, 7, identity() },  // unknown mode leaves the values
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("start " + juce::String (c.start) + " size " + juce::String (c.size) + " mode " + juce::String (c.mode));
        SetUp();
        setRow (pitchRow, ramp (2.0f));
        setRow (shapeRow, ramp());
        set (seqStart, (float) c.start);
        set (seqSize, (float) c.size);
        setStepctrl ("rot_pitch", 1.0);

        // The return value is the window's length in steps, even when no value moves: 1 for size
        // 0, and 16 for the unknown mode.
        EXPECT_EQ (processor->rotateSteps (c.mode), c.size + 1);

        const auto pitch = row (pitchRow);
        for (int k = 0; k < 16; ++k)
            EXPECT_FLOAT_EQ (pitch[(size_t) k], 2.0f * (float) c.fromStep[(size_t) k]) << "step " << k;
        EXPECT_EQ (row (shapeRow), ramp()) << "rows not chosen stay";
    }
}

TEST_F (ToolsFixture, DuplicateRepeatsTheFirstStepsAroundLocksAndRefusesBadCounts)
{
    setRow (pitchRow, ramp (3.0f));
    set (lockIndex (5), 1.0f); // step 6
    processor->duplicateSteps (4);

    const auto pitch = row (pitchRow);
    for (int k = 0; k < 16; ++k)
    {
        // Step 5 keeps 3 * 5 = 15, where the repeat would have given 3 * (5 % 4) = 3.
        const auto expected = k == 5 ? 15.0f : 3.0f * (float) (k % 4);
        EXPECT_FLOAT_EQ (pitch[(size_t) k], expected) << "step " << k;
    }

    // Zero and negative counts give no steps to repeat, 16 already fills the row, and 64 or 1000
    // name steps that do not exist.
    for (int count : { 0, -3, 16, 64, 1000 })
    {
        SCOPED_TRACE (count);
        setRow (pitchRow, ramp (3.0f));
        processor->duplicateSteps (count);
        EXPECT_EQ (row (pitchRow), ramp (3.0f));
    }
}

TEST_F (ToolsFixture, SetAllUsesTheRowFactorAndSkipsLockedSteps)
{
    // The amount is multiplied by a factor for the row: 0.5 * 96 = 48 for pitch, 0.2 * 35 = 7 for
    // slices, 0.75 * 2 = 1.5 for level.
    struct Case { int row; float amount, expected; };
    const Case cases[] = {
        { pitchRow, 0.5f, 48.0f }, { subDivRow, 1.0f, 7.0f }, { shapeRow, 1.0f, 35.0f },
        { sliceRow, 0.2f, 7.0f }, { levelRow, 0.75f, 1.5f }, { probabilityRow, 0.3f, 0.3f },
    };

    set (lockIndex (2), 1.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        const auto lockedBefore = get (stepIndex (c.row, 2));
        processor->setAllSteps (c.row, c.amount);

        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR (get (stepIndex (c.row, k)), k == 2 ? lockedBefore : c.expected, 1.0e-6f) << "step " << k;
    }

    const auto before = row (pitchRow);
    // Rows run from 0 to 9, so 10 and -1 are the nearest numbers outside and must be ignored.
    processor->setAllSteps (10, 1.0f);
    processor->setAllSteps (-1, 1.0f);
    EXPECT_EQ (row (pitchRow), before);
}

TEST_F (ToolsFixture, SlicesInOrderCountsThroughTheDefinedSlices)
{
    processor->setSlicesInOrder();
    EXPECT_EQ (row (sliceRow), std::vector<float> (16, 35.0f)) << "no slices: nothing to number";

    defineSlices (3);
    processor->setSlicesInOrder();
    // Numbering starts over after the last slice: 0, 1, 2, 0 and so on, with step 15 back at 0.
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ (get (stepIndex (sliceRow, k)), (float) (k % 3));
}

TEST_F (ToolsFixture, RandomiseTouchesOnlyTheSequenceLengthAndUnlockedSteps)
{
    // Size 3 limits the tool to steps 0 to 3; with step 1 locked, steps 0, 2 and 3 may change.
    set (seqSize, 3.0f);
    set (lockIndex (1), 1.0f);
    setRow (pitchRow, std::vector<float> (16, 10.0f));

    bool anyChanged = false;
    // A draw can hit the old value 10 by chance, so up to five attempts are allowed for a change.
    // The steps that must stay are checked in each attempt.
    for (int attempt = 0; attempt < 5 && ! anyChanged; ++attempt)
    {
        processor->randomiseStepRow (pitchRow, false);
        const auto pitch = row (pitchRow);
        anyChanged = pitch[0] != 10.0f || pitch[2] != 10.0f || pitch[3] != 10.0f;

        EXPECT_FLOAT_EQ (pitch[1], 10.0f) << "locked";
        for (int k = 4; k < 16; ++k)
            EXPECT_FLOAT_EQ (pitch[(size_t) k], 10.0f) << "outside the sequence length, step " << k;
    }
    EXPECT_TRUE (anyChanged);

    // With true the tool writes the default, 48 for pitch, under the same limits as a random draw:
    // step 1 is locked and step 4 lies outside the length.
    processor->randomiseStepRow (pitchRow, true);
    EXPECT_FLOAT_EQ (get (stepIndex (pitchRow, 0)), 48.0f);
    EXPECT_FLOAT_EQ (get (stepIndex (pitchRow, 1)), 10.0f);
    EXPECT_FLOAT_EQ (get (stepIndex (pitchRow, 4)), 10.0f);
}

TEST_F (ToolsFixture, RandomiseRangeExtremesAndSliceRow)
{
    // Amount 0: no spread, every value stays.
    setStepctrl ("rndrange", 0.0);
    setRow (probabilityRow, std::vector<float> (16, 0.4f));
    processor->randomiseStepRow (probabilityRow, false);
    EXPECT_EQ (row (probabilityRow), std::vector<float> (16, 0.4f));

    // Amount 1: uniform over the range whatever the current values.
    setStepctrl ("rndrange", 1.0);
    std::vector<float> drawn;
    // 40 runs of 16 steps give 640 draws. For a uniform spread the mean then has a standard error
    // of about 0.011, so the tolerance of 0.05 leaves wide room for chance.
    for (int i = 0; i < 40; ++i)
    {
        processor->randomiseStepRow (probabilityRow, false);
        const auto values = row (probabilityRow);
        drawn.insert (drawn.end(), values.begin(), values.end());
    }
    const auto [low, high] = std::minmax_element (drawn.begin(), drawn.end());
    EXPECT_LT (*low, 0.05f);
    EXPECT_GT (*high, 0.95f);
    const auto mean = std::accumulate (drawn.begin(), drawn.end(), 0.0) / (double) drawn.size();
    EXPECT_NEAR (mean, 0.5, 0.05);

    // Slices: nothing without slices, also on reset; 0..4 with five.
    processor->randomiseStepRow (sliceRow, true);
    EXPECT_EQ (row (sliceRow), std::vector<float> (16, 35.0f));
    defineSlices (5);
    std::set<float> seen;
    // 320 draws make it practically certain that the five slices turn up. A step left unwritten
    // would add its old 35 to the set and fail the check.
    for (int i = 0; i < 20; ++i)
    {
        processor->randomiseStepRow (sliceRow, false);
        for (auto v : row (sliceRow))
            seen.insert (v);
    }
    EXPECT_EQ (seen, (std::set<float> { 0, 1, 2, 3, 4 }));
}

TEST_F (ToolsFixture, RandomiseDistributionsOfTheSwitchRows)
{
    // 1600 steps per row give a standard error near 0.011, so the tolerance of 0.04 is between
    // three and four of them: wide enough for chance, narrow enough to tell 0.77 from an even 0.5.
    int on = 0, reversed = 0, total = 0;
    for (int i = 0; i < 100; ++i)
    {
        processor->randomiseStepRow (onOffRow, false);
        processor->randomiseStepRow (reverseRow, false);
        for (int k = 0; k < 16; ++k, ++total)
        {
            on += get (stepIndex (onOffRow, k)) > 0.5f ? 1 : 0;
            reversed += get (stepIndex (reverseRow, k)) > 0.5f ? 1 : 0;
        }
    }
    EXPECT_NEAR ((double) on / total, 0.77, 0.04);
    EXPECT_NEAR ((double) reversed / total, 0.25, 0.04);
}

TEST_F (ToolsFixture, RandomiseAllFollowsTheRowSwitches)
{
    setStepctrl ("rndtarget_pitch", 1.0);
    setRow (pitchRow, std::vector<float> (16, 10.0f));
    setRow (shapeRow, std::vector<float> (16, 3.0f));
    // true asks for the reset instead of a draw, so the outcome is exact. Shape has no tick and
    // keeps its 3.
    processor->randomiseSteps (true);
    EXPECT_EQ (row (pitchRow), std::vector<float> (16, 48.0f));
    EXPECT_EQ (row (shapeRow), std::vector<float> (16, 3.0f));
}

TEST_F (ToolsFixture, EveryToolUseIsOneUndoStep)
{
    defineSlices (3);
    setStepctrl ("rot_pitch", 1.0);
    setStepctrl ("rndtarget_pitch", 1.0);

    const std::vector<std::pair<const char*, std::function<void()>>> tools = {
        { "randomise row", [this] { processor->randomiseStepRow (pitchRow, false); } },
        { "randomise all", [this] { processor->randomiseSteps (false); } },
        { "rotate", [this] { processor->rotateSteps (1); } },
        { "duplicate", [this] { processor->duplicateSteps (3); } },
        { "set all", [this] { processor->setAllSteps (pitchRow, 0.25f); } },
        { "slices in order", [this] { processor->setSlicesInOrder(); } },
    };

    for (const auto& [name, use] : tools)
    {
        SCOPED_TRACE (name);
        processor->beginNewTransaction();
        setRow (pitchRow, ramp (5.0f));
        // "slices in order" writes this row and not pitch, so comparing pitch alone would not show
        // whether its undo worked.
        setRow (sliceRow, std::vector<float> (16, 35.0f));
        // Ends the transaction that holds the two setRow() calls, so that the single undo cannot
        // take the starting values away with the tool's changes.
        processor->beginNewTransaction();

        use();
        processor->undo();

        EXPECT_EQ (row (pitchRow), ramp (5.0f));
        EXPECT_EQ (row (sliceRow), std::vector<float> (16, 35.0f));
    }
}

TEST_F (ToolsFixture, PatternSwitchShowsTheStoredStepsAndKeepsTheGlobalValues)
{
    set (seqSpeed, 2.0f);
    set (grooveAmount, 0.7f);
    set (accentAmount, 0.3f);
    setRow (pitchRow, ramp (4.0f));

    // Writing the parameter just requests the switch; the steps are exchanged while settle()
    // pumps.
    set (patternSnap, 5.0f);
    settle();
    EXPECT_EQ (processor->getCurrentPattern(), 5);
    EXPECT_EQ (row (pitchRow), std::vector<float> (16, 48.0f)) << "pattern 5 still holds the defaults";
    EXPECT_FLOAT_EQ (get (seqSpeed), 2.0f);
    EXPECT_FLOAT_EQ (get (grooveAmount), 0.7f);
    EXPECT_FLOAT_EQ (get (accentAmount), 0.3f);

    set (patternSnap, 0.0f);
    settle();
    EXPECT_EQ (row (pitchRow), ramp (4.0f)) << "pattern 0 kept its edits";
}

TEST_F (ToolsFixture, ApplyPatternSkipsRepeatsUnlessForcedAndCopiesReachTheParameters)
{
    set (patternSnap, 2.0f);
    settle();
    setRow (pitchRow, ramp (6.0f));
    set (patternSnap, 5.0f);
    settle();
    ASSERT_EQ (processor->getCurrentPattern(), 5);

    // The copy reaches the stored pattern but not the parameters. Pattern 5 is current already, so
    // it takes a forced apply to load it again.
    processor->copyPattern (2, 5);
    processor->applyPattern (5, false);
    EXPECT_EQ (row (pitchRow), std::vector<float> (16, 48.0f)) << "a repeat is skipped";

    processor->applyPattern (5, true);
    EXPECT_EQ (row (pitchRow), ramp (6.0f));

    // Force does not lift the range check: a negative pattern number is refused.
    processor->applyPattern (-1, true);
    EXPECT_EQ (processor->getCurrentPattern(), 5);

    // Covers a bad source on either side of the bank and a bad target, 24. No comparison follows;
    // an access outside the bank could show as a crash or in a memory checker.
    for (auto [from, to] : { std::pair { -1, 3 }, std::pair { 3, 24 }, std::pair { 99, 0 } })
        processor->copyPattern (from, to); // refused without touching memory outside the bank
}
