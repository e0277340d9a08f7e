#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_UnitPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "grid/QvTrenzo_GridSeqMain.h"
#include "harness/CallbackCounts.h"
#include "harness/LockCounter.h"
#include "harness/LoneUnitPanel.h"
#include "harness/MessagePump.h"
#include "harness/RepaintCounter.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <vector>

// The step lights over the grid, fed through the processor's current-step value as the engine
// publishes it on the message thread.
namespace
{
constexpr int numSteps = qv::numSteps;
const juce::Colour orange (0xffff8000);

/** The light colours a step shows when it is not lit: each group of four opens dark. */
juce::Colour restingBackground (int step)
{
    const juce::SharedResourcePointer<QvColourPalette> palette;
    return (*palette)[step % 4 == 0 ? QvColourPalette::controlBackground : QvColourPalette::light];
}

juce::Colour restingText (int step)
{
    const juce::SharedResourcePointer<QvColourPalette> palette;
    return (*palette)[step % 4 == 0 ? QvColourPalette::light : QvColourPalette::controlBackground];
}

/** The one light drawn lit; -1 for none, -2 for more than one. */
int litLight (GridSeqStepLed& lights)
{
    int lit = -1;
    for (int i = 0; i < numSteps; ++i)
        if (lights.getLight (i).findColour (juce::Label::backgroundColourId) == orange)
            lit = lit == -1 ? i : -2;
    return lit;
}

/** Every light but `lit` in its resting colours, every text unchanged. */
void expectResting (GridSeqStepLed& lights, int lit)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& light = lights.getLight (i);
        if (i != lit)
        {
            EXPECT_EQ (light.findColour (juce::Label::backgroundColourId), restingBackground (i)) << "light " << i;
        }
        EXPECT_EQ (light.findColour (juce::Label::textColourId), restingText (i)) << "light " << i;
    }
}

/** A bound unit panel over a processor, with no editor above it. */
struct UnitRig : qvtest::LoneUnitPanel
{
    UnitRig() { unit.attachAll (processor.getValueTreeState()); }

    GridSeqStepLed& lights() { return unit.getGrid()->getStepLights(); }

    /** The step as the engine publishes it, and the message loop turned until it is shown. */
    void play (int step)
    {
        processor.getPlayingStepValue() = step;
        qvtest::MessagePump::dispatchPending();
    }

    QvTrenzo_UnitPanel& unit = panel;
};
} // namespace

//==============================================================================
TEST (StepLights, FollowThePlayingStepAndGiveTheLastOneBackItsGroupColour)
{
    UnitRig rig;
    auto& lights = rig.lights();
    for (int i = 0; i < numSteps; ++i)
    {
        EXPECT_EQ (lights.getLight (i).getText(), juce::String (i + 1));
        EXPECT_FALSE (lights.getLight (i).isEditable());
    }
    EXPECT_EQ (litLight (lights), -1) << "none before the first step";
    expectResting (lights, -1);

    const struct
    {
        int step, lit;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 2, 2 }, { -1, -1 }, { -1, -1 }, { 4, 4 }, { 3, 3 },
                  { 15, 15 }, { 16, -1 }, { 8, 8 }, { 12, 12 }, { -1, -1 }, { 0, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        rig.play (c.step);
        EXPECT_EQ (litLight (lights), c.lit);
        EXPECT_EQ (lights.getLitStep(), c.lit);
        expectResting (lights, c.lit);
    }
}

TEST (StepLights, ABurstWithinOneLoopTurnIsOneUpdateShowingTheLastStep)
{
    UnitRig rig;
    auto& lights = rig.lights();
    rig.play (1);

    {
        qvtest::RepaintCounter repaints (lights);
        for (int step : { 3, 5, 9 })
        {
            rig.processor.getPlayingStepValue() = step;
            juce::Value stepValue (step);
            lights.valueChanged (stepValue); // each change as the value's listeners hear it
        }
        qvtest::MessagePump::dispatchPending();
        // One update: it repaints the light it lights and the one it leaves, none of the others.
        EXPECT_TRUE (repaints.touched (lights.getLight (9).getBounds()));
        EXPECT_TRUE (repaints.touched (lights.getLight (1).getBounds()));
        EXPECT_FALSE (repaints.touched (lights.getLight (3).getBounds()));
        EXPECT_FALSE (repaints.touched (lights.getLight (5).getBounds()));
    }
    EXPECT_EQ (litLight (lights), 9);
    expectResting (lights, 9);
}

TEST (StepLights, StayWhileTheArrangerShowsAndTheNextStepLightsRightAfterwards)
{
    UnitRig rig;
    auto& lights = rig.lights();
    rig.play (2);
    ASSERT_EQ (litLight (lights), 2);

    rig.unit.showArranger (true);
    {
        qvtest::RepaintCounter repaints (lights);
        for (int step : { 5, 6, -1, 7 })
        {
            rig.play (step);
            EXPECT_EQ (litLight (lights), 2) << step;
        }
        EXPECT_EQ (repaints.getCount(), 0) << "no update while the arranger shows";
    }

    rig.unit.showArranger (false);
    EXPECT_EQ (litLight (lights), 2) << "until the next step";
    rig.play (8);
    EXPECT_EQ (litLight (lights), 8);
    expectResting (lights, 8);
}

TEST (StepLights, StandOverTheCellsInTheirBandAndAreNeverDimmed)
{
    QvtrenzoAudioProcessor processor;
    QvTrenzo_GridSeqMain grid (processor.getPlayingStepValue());
    grid.setSize (980, 400);
    grid.attachAll (processor.getValueTreeState());
    auto& lights = grid.getStepLights();

    // Band 16: the lights 15 high from y 2, the rows from 21.
    EXPECT_EQ (grid.getLightArea(), juce::Rectangle<int> (0, 2, 980, 15));
    EXPECT_EQ (lights.getBounds(), grid.getLightArea());
    EXPECT_EQ (grid.getChildComponent (0), &lights) << "behind every row";
    EXPECT_TRUE (grid.isOpaque() && lights.isOpaque());
    for (auto* row : grid.getRows())
        for (int i = 0; i < numSteps; ++i)
        {
            const auto light = lights.getLight (i).getBounds();
            const auto cell = row->getCellAreas()[i];
            EXPECT_EQ (light.getX(), cell.getX()) << row->getRowKey() << " " << i;
            EXPECT_EQ (light.getWidth(), cell.getWidth()) << row->getRowKey() << " " << i;
            EXPECT_EQ (light.getHeight(), 15);
        }

    grid.setActiveRange (3, 2);
    for (auto* row : grid.getRows())
        EXPECT_FALSE (row->getStepWidget (9).isEnabled()) << row->getRowKey();
    for (int i = 0; i < numSteps; ++i)
    {
        EXPECT_TRUE (lights.getLight (i).isEnabled()) << i;
        EXPECT_FLOAT_EQ (lights.getLight (i).getAlpha(), 1.0f) << i;
    }
    EXPECT_TRUE (lights.isEnabled());
}

//==============================================================================
TEST (StepLightsWhilePlaying, TheEditorFollowingTheStepsAddsNoHeapOperationOrLock)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("lights", 220.0, 1.0, 48000.0, 1, 0.9f)));

    // countCallbacks plays its blocks where the transport stands: a jump of a sixteenth after
    // every four makes each pass play a new step, with the editor and without it alike.
    int round = 0;
    auto nextStep = [&] { rig.playHead().setPositionPpq (0.25 * (++round % 16)); };
    auto pass = [&] (const std::function<void()>& between)
    {
        round = 0;
        return qvtest::countCallbacks (rig, between);
    };
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        pass (nextStep);
    const auto without = pass (nextStep);
    ASSERT_TRUE (qvtest::LockCounter::isActive());

    qvtest::OpenedEditor editor (rig.processor());
    auto* grid = editor->getMainPanel().getUnitPage()->getGrid();
    ASSERT_NE (grid, nullptr);
    auto& lights = grid->getStepLights();
    std::set<int> litSteps;
    int mismatches = 0;
    const auto with = pass ([&]
    {
        // What the engine's timer would publish, then the loop turns that show it.
        rig.publish();
        qvtest::MessagePump::dispatchPending();
        // Opened between two steps, the lights wait for the next one.
        if (lights.getLitStep() >= 0)
            mismatches += lights.getLitStep() == rig.playingStepShown() ? 0 : 1;
        litSteps.insert (lights.getLitStep());
        nextStep();
    });

    EXPECT_EQ (mismatches, 0);
    EXPECT_GE (litSteps.size(), 3u) << "the lights moved with the steps";
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    EXPECT_EQ (with.locks, without.locks);
}
