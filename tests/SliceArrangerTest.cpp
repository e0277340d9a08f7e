/*
 * Drives the slice arranger with simulated mouse events and reads back its cells, its markers and
 * the edits it asks for. In the lone tests a recorder takes the unit panel's place, so a press can
 * be checked before a queue or a parameter is involved; the editor tests follow it through the
 * panel's queue into the processor. Value changes and button clicks arrive as messages, so these
 * tests pump the message loop before they look. The last test edits during playback and compares
 * the audio callback's heap operations and locks with a quiet run.
 */
#include "core/QvUnitPanelServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_UnitPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "grid/QvTrenzo_SliceArranger.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/LockCounter.h"
#include "harness/LoneUnitPanel.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/SliceFixtures.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The slice arranger: where its cells lie, which step and item a press or a drag gives, what
// reaches the parameters, the playing-step column, and the arranger in use during playback.
namespace
{
using Rect = juce::Rectangle<int>;
using Pair = std::pair<int, int>;
using Point = juce::Point<float>;

/** A unit panel stand-in that records the queued edits, with an arranger of 1000 x 400 in it. */
struct QueueRecorder : juce::Component, QvUnitPanelServices
{
    QueueRecorder()
    {
        // The size comes first, since the arranger's bounds are taken from it.
        setSize (1000, 400);
        addAndMakeVisible (arranger);
        arranger.setBounds (getLocalBounds());
    }

    void showArranger (bool) override {}
    void refreshArranger() override { ++refreshes; }
    // Keeps repeats and order, and writes no parameter.
    void queueParameterEdit (int index, int value) override { queued.push_back ({ index, value }); }
    void openPatternTools() override {}
    void setActiveRange (int, int) override {}
    void reloadSliceMarkers() override {}
    void shiftSliceIndices (bool, int) override {}

    // Declared before the arranger, which is built from it: members are made in this order and
    // destroyed in reverse.
    juce::Value step { juce::var (0) };
    QvTrenzo_SliceArranger arranger { *this, step };
    std::vector<Pair> queued;
    int refreshes = 0;
};

/** The middle of step s's cell for item k in the 1000 x 400 arranger. */
Point cellCentre (const QvTrenzo_SliceArranger& a, int step, int item)
{
    // Steps and items count from 0, and item 0 is the bottom row: x starts at 140 + 50 x step and
    // y at 370 - 10 x item, so step 15, item 31 gives (890, 60).
    return a.getStepCell (step, item).getCentre().toFloat();
}

std::vector<int> plainSliceSteps (QvtrenzoAudioProcessor& processor)
{
    std::vector<int> values;
    // The steps' items sit in the first parameters, one per step, as plain numbers.
    for (int i = 0; i < qv::numSteps; ++i)
        values.push_back ((int) processor.getParameterByIndex (i));
    return values;
}
} // namespace

TEST (SliceArranger, LayoutOfAThousandByFourHundred)
{
    QueueRecorder rig;
    const auto& a = rig.arranger;

    struct Case { const char* what; Rect actual, expected; };
    // The 36 rows of 10 px fill y 20 to 380 and the 16 columns of 50 px fill x 140 to 940. The
    // button is looked up as the last child, so a child added after it would break that row.
    const Case cases[] = {
        { "the top label: x0, y0, L, r", a.getCell (0), { 50, 20, 90, 10 } },
        { "the bottom label", a.getCell (35), { 50, 370, 90, 10 } },
        { "step 1, SLICE 01", a.getStepCell (0, 0), { 140, 370, 50, 10 } },
        { "step 1, --------", a.getStepCell (0, 35), { 140, 20, 50, 10 } },
        { "step 2, TABLE 2", a.getStepCell (1, 34), { 190, 30, 50, 10 } },
        { "step 16, SLICE 32", a.getStepCell (15, 31), { 890, 60, 50, 10 } },
        { "In Order", a.getInOrderArea(), { 951, 336, 45, 45 } },
        { "its button", rig.arranger.getChildComponent (rig.arranger.getNumChildComponents() - 1)->getBounds(), { 951, 336, 45, 45 } },
        { "the highlight's column", a.getHighlightArea(), { 140, 20, 50, 360 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;

    EXPECT_EQ (a.getGridTop(), 20);
    EXPECT_EQ (a.getGridBottom(), 380);

    struct Name { int item; const char* name; };
    for (const auto& n : { Name { 0, "SLICE 01" }, Name { 8, "SLICE 09" }, Name { 31, "SLICE 32" }, Name { 32, "RANDOM" },
                           Name { 33, "TABLE 1" }, Name { 34, "TABLE 2" }, Name { 35, "--------" } })
        EXPECT_EQ (a.getRowName (n.item), n.name);

    // Every step starts with no slice; the markers sit in the top row and let presses through.
    for (int s = 0; s < qv::numSteps; ++s)
    {
        EXPECT_EQ (rig.arranger.getMarker (s).getBounds(), a.getStepCell (s, 35)) << "step " << s;
        EXPECT_EQ (rig.arranger.getComponentAt (a.getStepCell (s, 35).getCentre()), &rig.arranger);
    }
}

TEST (SliceArranger, PressesAndDragsQueueTheStepAndItemUnderThePointer)
{
    // Serves for its geometry alone; each case acts on a new recorder of the same size.
    QueueRecorder probe;
    const auto& a = probe.arranger;

    // Along the TABLE 2 row from step 1 to step 16, twice inside each cell.
    std::vector<Point> alongTable2;
    // The press gives the first pair, then two drag points in each of 16 cells give 32 more, 33 in
    // all.
    std::vector<Pair> table2Pairs { { 0, 34 } };
    for (int s = 0; s < qv::numSteps; ++s)
    {
        const auto cell = a.getStepCell (s, 34);
        for (int dx : { 10, 30 })
        {
            alongTable2.push_back ({ (float) (cell.getX() + dx), (float) cell.getCentreY() });
            table2Pairs.push_back ({ s, 34 });
        }
    }

    struct Case
    {
        const char* what;
        Point press;
        std::vector<Point> drag;
        std::vector<Pair> queued;
    };

    // A drag point has its row held to the grid but is dropped outside the columns: (215, -40)
    // gives step 1 and the top item 35, while x = 139 or 945 gives nothing. A press gets no such
    // help, so one at y = 390 queues nothing.
    const Case cases[] = {
        { "the bottom row of column 1", cellCentre (a, 0, 0), {}, { { 0, 0 } } },
        { "the top row of column 1", cellCentre (a, 0, 35), {}, { { 0, 35 } } },
        { "the bottom edge of the grid", { 165.0f, 379.0f }, {}, { { 0, 0 } } },
        { "a row label", { 60.0f, 375.0f }, {}, {} },
        { "outside every cell", { 10.0f, 10.0f }, {}, {} },
        { "under the grid", { 165.0f, 390.0f }, {}, {} },
        { "along TABLE 2, repeats included", cellCentre (a, 0, 34), alongTable2, table2Pairs },
        { "off the top keeps --------", cellCentre (a, 0, 0), { { 215.0f, -40.0f }, { 265.0f, 19.0f } }, { { 0, 0 }, { 1, 35 }, { 2, 35 } } },
        { "off the bottom keeps SLICE 01", cellCentre (a, 0, 35), { { 215.0f, 399.0f }, { 265.0f, 380.0f } }, { { 0, 35 }, { 1, 0 }, { 2, 0 } } },
        { "off the sides selects nothing", cellCentre (a, 0, 0), { { 20.0f, 200.0f }, { 139.0f, 200.0f }, { 945.0f, 200.0f }, { 990.0f, 350.0f } }, { { 0, 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        QueueRecorder rig;
        qvtest::MouseEvents::press (rig.arranger, c.press);
        qvtest::MouseEvents::dragPath (rig.arranger, c.drag);
        qvtest::MouseEvents::release (rig.arranger, c.drag.empty() ? c.press : c.drag.back());
        EXPECT_EQ (rig.queued, c.queued);

        // Each step's marker moved at once to its last item.
        std::vector<int> items (qv::numSteps, 35);
        // 35 is the item each step starts with; a later pair for the same step overwrites an
        // earlier one.
        for (const auto& [s, k] : c.queued)
            items[(size_t) s] = k;
        for (int s = 0; s < qv::numSteps; ++s)
        {
            EXPECT_EQ (rig.arranger.getStepSlice (s), items[(size_t) s]) << "step " << s;
            EXPECT_EQ (rig.arranger.getMarker (s).getBounds(), rig.arranger.getStepCell (s, items[(size_t) s])) << "step " << s;
        }
    }

    // The right button edits like the left.
    QueueRecorder right;
    qvtest::MouseEvents::click (right.arranger, cellCentre (right.arranger, 4, 9), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (right.queued, (std::vector<Pair> { { 4, 9 } }));
}

TEST (SliceArranger, TheLitColumnFollowsThePlayingStepAndStaysWhenItStops)
{
    qvtest::LoneUnitPanel lone;
    auto& processor = lone.processor;
    auto& unit = lone.panel;
    // The column follows the steps only while the arranger shows, as the end of this test checks.
    unit.showArranger (true);
    auto& arranger = *unit.getArranger();
    auto& light = arranger.getHighlight();
    // A copied Value refers to the same source, so assigning to it changes the processor's step
    // and tells its listeners by message.
    auto step = processor.getPlayingStepValue();
    const auto column = [&] (int s) { return arranger.getHighlightArea().withX (arranger.getStepCell (s, 0).getX()); };
    // Polls up to a time limit instead of looking once, so the column may take several messages to
    // arrive.
    const auto settlesOn = [&] (int s)
    {
        return qvtest::MessagePump::pumpUntil ([&] { return light.getBounds() == column (s) && light.isVisible(); }, qvtest::MessagePump::eventBoundMs);
    };

    EXPECT_TRUE (light.getBounds().isEmpty()) << "unlit before the first step";

    step = 3;
    qvtest::MessagePump::dispatchPending();
    EXPECT_TRUE (settlesOn (3)) << "the fourth column";
    // A component keeps its alpha in 8 bits, so 0.11 reads back as 28/255.
    EXPECT_NEAR (light.getAlpha(), 0.11f, 0.01f);

    step = -1;
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (arranger.getHighlightedStep(), 3) << "stopped: it stays";
    EXPECT_TRUE (settlesOn (3));

    step = 0;
    qvtest::MessagePump::dispatchPending();
    EXPECT_TRUE (settlesOn (0)) << "the first column";

    // A new size takes the lit column along.
    unit.setSize (800, 500);
    // Read without pumping: the resize itself has to move the column.
    EXPECT_EQ (light.getBounds(), column (0));

    // While the grid shows, the steps do not move it.
    unit.showArranger (false);
    step = 7;
    qvtest::MessagePump::dispatchPending();
    // The second round would show a move posted by the first.
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (arranger.getHighlightedStep(), 0);
    EXPECT_EQ (light.getBounds(), column (0));
}

//==============================================================================
TEST (SliceArrangerInEditor, InOrderNumbersTheStepsThroughTheSlicesInUse)
{
    QvtrenzoAudioProcessor processor;
    qvtest::SliceFixtures::write (processor.slicePoints.tree, qvtest::SliceFixtures::equal (5));
    ASSERT_EQ (processor.getEngine()->getUsedSliceCount(), 5);

    qvtest::OpenedEditor editor (processor);
    editor->setSize (1176, 738);
    auto& unit = *editor->getMainPanel().getUnitPage();
    unit.showArranger (true);
    auto& arranger = *unit.getArranger();

    // triggerClick only posts the click; it happens when the messages are dispatched.
    arranger.getInOrderButton().triggerClick();
    qvtest::MessagePump::dispatchPending();

    // Step s gets s modulo 5, so step 15 comes back to slice 0.
    const std::vector<int> expected { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0 };
    EXPECT_EQ (plainSliceSteps (processor), expected);
    for (int s = 0; s < qv::numSteps; ++s)
    {
        EXPECT_EQ (arranger.getStepSlice (s), expected[(size_t) s]) << "step " << s;
        EXPECT_EQ (arranger.getMarker (s).getBounds(), arranger.getStepCell (s, expected[(size_t) s])) << "the markers followed";
    }

    // A press reaches the parameter through the unit panel's queue, a little later.
    qvtest::MouseEvents::press (arranger, cellCentre (arranger, 2, 33));
    EXPECT_EQ ((int) processor.getParameterByIndex (2), 2) << "not at once";
    // The queue is emptied from the message loop, so the parameter is read only once no edit
    // waits.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return unit.getQueuedEditCount() == 0; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ ((int) processor.getParameterByIndex (2), 33);
}

TEST (SliceArrangerInEditor, WithNoSlicesInUseEveryStepShowsItsStoredItem)
{
    QvtrenzoAudioProcessor processor;
    ASSERT_EQ (processor.getEngine()->getUsedSliceCount(), 0);
    // Takes in the four items above the slices, 32 to 35, and slice items that point to no slice
    // in use.
    const std::vector<int> stored { 7, 33, 35, 20, 31, 0, 32, 34, 1, 2, 3, 4, 5, 6, 8, 9 };
    for (int s = 0; s < qv::numSteps; ++s)
        processor.setParameterByIndex (s, (float) stored[(size_t) s]);

    // Opened after the parameters are set, so the first check covers what the arranger shows from
    // the start.
    qvtest::OpenedEditor editor (processor);
    editor->setSize (705, 442);
    auto& unit = *editor->getMainPanel().getUnitPage();
    unit.showArranger (true);
    auto& arranger = *unit.getArranger();

    const auto check = [&] (const char* when)
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (plainSliceSteps (processor), stored);
        for (int s = 0; s < qv::numSteps; ++s)
        {
            EXPECT_EQ (arranger.getStepSlice (s), stored[(size_t) s]) << "step " << s;
            EXPECT_EQ (arranger.getMarker (s).getBounds(), arranger.getStepCell (s, stored[(size_t) s]));
        }
    };

    check ("shown");
    // With a slice count of 0 there is no sequence to deal out, so the stored items must stay.
    arranger.getInOrderButton().triggerClick();
    qvtest::MessagePump::dispatchPending();
    check ("In Order with nothing to order");
}

//==============================================================================
TEST (SliceArrangerWhilePlaying, EditsAddNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("arranger", 220.0, 1.0, 48000.0, 1, 0.9f), { 0.0, 0.25, 0.5, 0.75 }));

    const auto without = qvtest::countQuietCallbacks (rig);
    // An idle counter would report 0 locks for both runs and make the last check pass for nothing.
    ASSERT_TRUE (qvtest::LockCounter::isActive());

    qvtest::OpenedEditor editor (rig.processor());
    editor->setSize (1176, 738);
    auto& unit = *editor->getMainPanel().getUnitPage();
    unit.showArranger (true);
    auto& arranger = *unit.getArranger();
    qvtest::MessagePump::dispatchPending();

    int round = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // Drag along the SLICE 01 row, which every step plays already, or put the steps in order
        // over four equal slices: the notes keep their lengths either way.
        if (round % 2 == 0)
        {
            std::vector<Point> path;
            for (int s = 0; s < qv::numSteps; ++s)
                path.push_back (cellCentre (arranger, s, 0));
            qvtest::MouseEvents::drag (arranger, path);
        }
        else
        {
            arranger.getInOrderButton().triggerClick();
        }
        // Drawing the arranger brings its painting into the measured stretch as well.
        qvtest::ComponentSnapshot shot (arranger);
        ++round;
    });

    // Two rounds are the least that run both branches, the drag and the click.
    EXPECT_GT (round, 1);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Compared with the quiet run and not with 0, as the callback may take locks of its own.
    EXPECT_EQ (with.locks, without.locks);
}
