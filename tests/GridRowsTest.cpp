/*
 * Exercises the sixteen-step grid from the pointer down to the parameter values. A rig pairs one
 * processor with one grid; tests set steps by automation, run the attachment poller so the widgets
 * catch up, send mouse events, then read the parameters back. An edit reaches its own step at
 * once, while a Shift edit is copied to the other steps after a timed wait, so those tests pump
 * the message loop before checking the rest. The last tests use the real editor, delete a grid
 * while copies wait, and count heap operations and locks during playback.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "grid/QvTrenzo_GridSeqMain.h"
#include "harness/CallbackCounts.h"
#include "harness/GestureCounter.h"
#include "harness/LockCounter.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/ScopedShiftHeld.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// The step rows driven as a user drives them: mouse events handed to the rows' handlers, Shift
// held through the current modifiers, parameters read back from the processor.
namespace
{
using Mouse = qvtest::MouseEvents;
using Point = juce::Point<float>;
constexpr int numSteps = qv::numSteps;

juce::String stepId (const juce::String& prefix, int step)
{
    // Steps count from 0 in the code and from 1 in the parameter IDs, so step 3 of "grid_volstep"
    // is "grid_volstep4".
    return prefix + juce::String (step + 1);
}

/** A grid over a processor's parameters, bound and laid out as the unit panel does it. */
struct GridRig
{
    // The grid is built from the processor's playing step value and then attached to its
    // parameters. The size is set first, so the row geometry is there before a test asks for a
    // cell.
    explicit GridRig (int width = 1000, int height = 400)
        : grid (processor.getPlayingStepValue())
    {
        grid.setSize (width, height);
        grid.attachAll (state());
    }

    juce::AudioProcessorValueTreeState& state() { return processor.getValueTreeState(); }
    // Dereferences the lookup directly, so the ID has to be one the processor registered; JUCE
    // returns a null pointer for an unknown one.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *state().getParameter (id); }

    float get (const juce::String& prefix, int step)
    {
        auto& p = parameter (stepId (prefix, step));
        // getValue() is normalised to 0..1; converting gives the plain value the tests compare,
        // such as 1.8 for a level or 60 for a pitch.
        return p.convertFrom0to1 (p.getValue());
    }

    /** As a host's automation sets it; the widgets follow at the poller's next pass, run now. */
    void automate (const juce::String& prefix, int step, float plainValue)
    {
        // Takes a plain value and normalises it for the host call. The poller pass afterwards
        // matters: a test that pressed a bar before the widget had followed would measure its
        // change from a stale value.
        auto& p = parameter (stepId (prefix, step));
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
        QvAttachmentPoller::pollNow();
    }

    // Gives every step of a row the same start value, with one poller pass per step, so the
    // widgets are in line when it returns.
    void automateRow (const juce::String& prefix, float plainValue)
    {
        for (int i = 0; i < numSteps; ++i)
            automate (prefix, i, plainValue);
    }

    // Locks steps through their parameters rather than by clicks, so no lock button sees a mouse
    // event during the set-up.
    void lock (std::initializer_list<int> steps)
    {
        for (auto step : steps)
            automate ("grid_lockstep", step, 1.0f);
    }

    // Declared before the grid because the grid is constructed from it and bound to its
    // parameters. Members are destroyed in reverse order, so the grid goes first.
    QvtrenzoAudioProcessor processor;
    QvTrenzo_GridSeqMain grid;
};

// The centre of a step's cell in the row's own coordinates, ready for events sent to the row.
// Events sent to a knob or a lock button need that widget's local coordinates instead.
Point cellCentre (QvGridCompBase& row, int step)
{
    return row.getCellAreas()[step].getCentre().toFloat();
}

/** Where a press on bar `step` sets `proportion` (0 bottom, 1 top) of its range: the bar reads the
    row's own y as if it were its own. */
Point barPoint (QvGridStepSlider& row, int step, double proportion)
{
    auto& slider = row.getSlider (step);
    // The proportion is turned into a value of this bar's range first: 0.25 on a level bar running
    // from 0 to 2 asks for the position of 0.5.
    const auto value = slider.getMinimum() + proportion * (slider.getMaximum() - slider.getMinimum());
    return { cellCentre (row, step).x, slider.getPositionOfValue (value) };
}

/** A bar's value as a proportion of its range. */
double proportionOf (double value, double top)
{
    // Holds for ranges that start at 0: a level of 1.3 with a top of 2.0 gives 0.65, which
    // barPoint turns back into 1.3.
    return value / top;
}
} // namespace

//==============================================================================
TEST (GridRows, TheActiveRangeEnablesItsStepsInEveryRowAndDimsTheRest)
{
    GridRig rig;
    // The size is one less than the number of steps covered, and the range wraps past the last
    // step. Start 12 with size 5 covers 12 to 17, which is 12 to 15 and then 0 and 1. Size 0
    // covers the start step alone and size -1 covers none.
    const struct
    {
        int start, size;
        std::vector<int> enabled;
    } cases[] = { { 12, 5, { 12, 13, 14, 15, 0, 1 } },
                  { 0, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
                  { 7, -1, {} },
                  { 3, 0, { 3 } } };

    for (const auto& c : cases)
    {
        rig.grid.setActiveRange (c.start, c.size);
        for (auto* row : rig.grid.getRows())
        {
            for (int i = 0; i < numSteps; ++i)
            {
                const auto on = std::find (c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
                auto& widget = row->getStepWidget (i);
                EXPECT_EQ (widget.isEnabled(), on) << row->getRowKey() << " " << c.start << "/" << c.size << " step " << i;
                // JUCE stores a component's alpha in eight bits, so 0.5 does not read back
                // exactly; hence the tolerance.
                EXPECT_NEAR (widget.getAlpha(), on ? 1.0f : 0.5f, 0.01f) << row->getRowKey() << " step " << i;
            }
            // The label and the die belong to the whole row, so they stay enabled and opaque even
            // when the range covers no step.
            EXPECT_TRUE (row->getRowLabel().isEnabled() && row->getRowButton().isEnabled());
            EXPECT_FLOAT_EQ (row->getRowLabel().getAlpha(), 1.0f);
            EXPECT_FLOAT_EQ (row->getRowButton().getAlpha(), 1.0f);
        }
    }
    // Left from the last case, start 3 and size 0. The end is start plus size, so a range that
    // covers one step has equal ends.
    EXPECT_EQ (rig.grid.getActiveRange(), juce::Range<int> (3, 3));
}

TEST (GridRows, EachWidgetShowsItsOwnStepAndEachEditIsOneGestureOfThatStep)
{
    GridRig rig;
    auto& g = rig.grid;

    // One row kind reduced to what the checks need, so that bars, knobs and buttons go through the
    // same loop below.
    struct Row
    {
        QvGridCompBase* row;
        float shown;                                   // a value to automate and read back
        std::function<double (int)> widgetValue;       // what widget i shows
        std::function<void (int)> edit;                // the user's edit of step i
    };

    auto sliderValue = [] (juce::Slider& s) { return s.getValue(); };
    // Toggles are read as 1.0 or 0.0 to be comparable with the parameter's plain value.
    auto toggleValue = [] (juce::Button& b) { return b.getToggleState() ? 1.0 : 0.0; };
    std::vector<Row> rows;
    for (int kind = 0; kind < 4; ++kind)
    {
        auto& bar = g.getBarRow (kind);
        // The lambdas are called after this loop has ended. That works because `bar` refers to a
        // row that lives as long as the rig, not to a local object. The edit aims at 0.9 of the
        // range, away from the automated 0.5: on a level bar it gives 1.8.
        rows.push_back ({ &bar, 0.5f, [&bar, sliderValue] (int i) { return sliderValue (bar.getSlider (i)); },
                          [&bar] (int i) { Mouse::click (bar, barPoint (bar, i, 0.9)); } });
    }
    auto& pitch = g.getPitchRow();
    rows.push_back ({ &pitch, 70.0f, [&pitch, sliderValue] (int i) { return sliderValue (pitch.getKnob (i)); },
                      [&pitch] (int i)
                      {
                          // Knobs take their own mouse events, unlike the bars, whose events go to
                          // the row. The 40 pixels upward raise the pitch well clear of the
                          // automated 70.
                          auto& knob = pitch.getKnob (i);
                          const auto c = knob.getLocalBounds().getCentre().toFloat();
                          Mouse::drag (knob, { c, c.translated (0.0f, -20.0f), c.translated (0.0f, -40.0f) });
                      } });
    // The automated state is the opposite of how each row starts: on/off begins on and is set to
    // 0, reverse begins off and is set to 1. A widget that failed to follow would therefore show
    // the wrong value.
    for (auto* toggles : std::initializer_list<QvGridToggleRow*> { &g.getOnOffRow(), &g.getReverseRow() })
        rows.push_back ({ toggles, toggles == &g.getOnOffRow() ? 0.0f : 1.0f,
                          [toggles, toggleValue] (int i) { return toggleValue (toggles->getButton (i)); },
                          [toggles] (int i) { Mouse::click (*toggles, cellCentre (*toggles, i)); } });
    auto& lock = g.getLockRow();
    rows.push_back ({ &lock, 1.0f, [&lock, toggleValue] (int i) { return toggleValue (lock.getButton (i)); },
                      [&lock] (int i)
                      {
                          auto& button = lock.getButton (i);
                          Mouse::click (button, button.getLocalBounds().getCentre().toFloat());
                      } });

    // Four bar rows, the pitch row, two painting toggle rows and the lock row.
    ASSERT_EQ (rows.size(), 8u);
    qvtest::GestureCounter gestures (rig.processor);
    for (auto& r : rows)
    {
        const auto& prefix = r.row->getParameterPrefix();
        // Samples steps 0, 5, 10 and 15. The neighbour index wraps, so step 15 is checked against
        // step 0, which an earlier turn has already edited; its value is therefore read afresh on
        // each turn.
        for (int i = 0; i < numSteps; i += 5)
        {
            SCOPED_TRACE (stepId (prefix, i).toStdString());
            const auto before = r.widgetValue ((i + 1) % numSteps);
            rig.automate (prefix, i, r.shown);
            EXPECT_NEAR (r.widgetValue (i), r.shown, 1e-4);
            // Compared exactly, as the neighbour must not have been written at all.
            EXPECT_EQ (r.widgetValue ((i + 1) % numSteps), before) << "the neighbour";

            // Clears the counts after the automation, so what follows belongs to the user's edit
            // alone.
            gestures.reset();
            const auto index = rig.parameter (stepId (prefix, i)).getParameterIndex();
            r.edit (i);
            EXPECT_NE (r.widgetValue (i), r.shown) << "the edit changed the step";
            EXPECT_NEAR (rig.get (prefix, i), r.widgetValue (i), 1e-4) << "and its parameter";
            EXPECT_EQ (gestures.getBegins (index), 1);
            EXPECT_EQ (gestures.getEnds (index), 1);
            // Shift is not held here, so the edit must not spread: a single begin across all
            // parameters shows that no other step was touched.
            EXPECT_EQ (gestures.getAllBegins().size(), 1u) << "no other parameter";
        }
    }
}

TEST (GridRows, CellsStayTwoPixelsApartAndCentredAndNothingGoesNegativeWhenTiny)
{
    // The same rules are checked at a wide and a narrow size, as the cell width is derived from
    // the row's width.
    for (const auto width : { 980, 586 })
    {
        GridRig rig (width, 400);
        for (auto* row : rig.grid.getRows())
        {
            SCOPED_TRACE (row->getRowKey() + " " + juce::String (width));
            const auto& cells = row->getCellAreas();
            ASSERT_EQ (cells.size(), numSteps);
            for (int i = 1; i < numSteps; ++i)
            {
                // getRight() is the first pixel past a cell, so adding 2 leaves exactly two free
                // pixels between neighbours.
                EXPECT_EQ (cells[i].getX(), cells[i - 1].getRight() + 2);
                EXPECT_EQ (cells[i].getWidth(), cells[0].getWidth());
            }
            EXPECT_GT (cells[0].getWidth(), 20);
            // The space before the first cell is measured from the die's right edge, not from the
            // row's, because the label and the die take the row's left end.
            const auto left = cells[0].getX() - row->getButtonArea().getRight();
            const auto right = row->getWidth() - cells[numSteps - 1].getRight();
            EXPECT_LE (std::abs (left - right), 4 + 3) << "centred in what the label and die leave (the die's 3 px gap counts left)";
            EXPECT_GE (left, 0) << "the cells clear the die";
            EXPECT_GE (right, 0) << "and the row's end";
            // The widgets must fill exactly the cell areas, since the tests, and the rows' hit
            // points they aim at, are worked out from those areas.
            for (int i = 0; i < numSteps; ++i)
                EXPECT_EQ (row->getStepWidget (i).getBounds(), cells[i]);
        }
    }

    GridRig tiny (1, 1);
    for (auto* row : tiny.grid.getRows())
    {
        // The rows are also shrunk directly, so each one lays itself out in a single pixel
        // whatever bounds the container gave it. Subtracting labels, gaps and dies from that width
        // must not yield negative sizes.
        row->setSize (1, 1);
        for (auto r : { row->getLabelArea(), row->getButtonArea(), row->getRowLabel().getBounds() })
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0 && r.getX() >= 0 && r.getY() >= 0) << row->getRowKey();
        for (const auto& cell : row->getCellAreas())
            EXPECT_TRUE (cell.getWidth() >= 0 && cell.getHeight() >= 0 && cell.getX() >= 0) << row->getRowKey();
    }
}

TEST (GridRows, TheContainerStacksTheRowsInTheirPlaces)
{
    GridRig rig (1000, 400);
    auto& g = rig.grid;
    EXPECT_EQ (g.getRowPlace (QvTrenzo_GridSeqMain::slicePlace).getY(), 21);
    EXPECT_EQ (g.getRowPlace (QvTrenzo_GridSeqMain::slicePlace).getHeight(), 40);
    // The row heights add up to 376, and starting from y 21 that puts the lock row's bottom at
    // 397.
    EXPECT_EQ (g.getLockRow().getBounds().getBottom(), 397);

    // Pairs each row with its place constant. Bar kinds are numbered apart from the places: kind 3
    // sits in the probability place, above kinds 0, 1 and 2.
    const struct
    {
        QvGridCompBase* row;
        int place;
    } placed[] = { { &g.getOnOffRow(), QvTrenzo_GridSeqMain::onOffPlace },
                   { &g.getReverseRow(), QvTrenzo_GridSeqMain::reversePlace },
                   { &g.getPitchRow(), QvTrenzo_GridSeqMain::pitchPlace },
                   { &g.getBarRow (3), QvTrenzo_GridSeqMain::probabilityPlace },
                   { &g.getBarRow (0), QvTrenzo_GridSeqMain::attackPlace },
                   { &g.getBarRow (1), QvTrenzo_GridSeqMain::gatePlace },
                   { &g.getBarRow (2), QvTrenzo_GridSeqMain::levelPlace },
                   { &g.getLockRow(), QvTrenzo_GridSeqMain::lockPlace } };
    for (const auto& p : placed)
        EXPECT_EQ (p.row->getBounds(), g.getRowPlace (p.place)) << p.row->getRowKey();

    // Heights 40 (slice) 21 (on/off) 40 40 21 31 40 40 40 40 23 from y 21.
    EXPECT_EQ (g.getRowPlace (QvTrenzo_GridSeqMain::pitchPlace), juce::Rectangle<int> (0, 183, 1000, 31));

    // A short grid cuts the lock row at its bottom.
    g.setSize (1000, 60);
    // With 60 pixels there is no room left for the lock row at its usual place, so it must end
    // inside the grid and its height may shrink to 0 but not below.
    EXPECT_LE (g.getLockRow().getBottom(), 60);
    EXPECT_GE (g.getLockRow().getHeight(), 0);

    rig.lock ({ 3, 9 });
    // The flags are indexed by step from 0, and only the two steps just locked may be set.
    const auto flags = g.getLockFlags();
    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (flags[(size_t) i], i == 3 || i == 9) << i;
}

//==============================================================================
TEST (GridBars, PressesDragsWheelsAndDoubleClicksSetTheStepsUnderThePointer)
{
    GridRig rig;
    auto& prob = rig.grid.getBarRow (3);
    auto& gate = rig.grid.getBarRow (1);
    rig.grid.setActiveRange (0, 11); // steps 12..15 dimmed

    // The cases share one rig. Each run first puts its whole row back to `start`, so no case
    // depends on what an earlier one left.
    const struct
    {
        const char* name;
        QvGridStepSlider* row;
        const char* prefix;
        float start;                                  // every step of the row before
        std::function<void()> act;
        std::vector<std::pair<int, float>> expected;  // step, value (-1: changed from start)
    } cases[] = {
        { "top of a probability step", &prob, "grid_probstep", 0.5f,
          [&] { Mouse::click (prob, barPoint (prob, 2, 1.0)); }, { { 2, 1.0f }, { 1, 0.5f }, { 3, 0.5f } } },
        { "bottom of a probability step", &prob, "grid_probstep", 0.5f,
          [&] { Mouse::click (prob, barPoint (prob, 2, 0.0)); }, { { 2, 0.0f } } },
        { "a dimmed step", &prob, "grid_probstep", 0.5f,
          [&] { Mouse::click (prob, barPoint (prob, 13, 1.0)); }, { { 13, 0.5f } } },
        { "a drag over gate steps 2 to 9, events on 2, 4, 5, 9", &gate, "grid_decstep", 0.5f,
          [&]
          {
              // Only the steps that receive an event change. Steps 3, 6, 7 and 8 are passed over
              // between two events and keep 0.5, so the row does not fill in what a fast drag
              // skips.
              Mouse::press (gate, barPoint (gate, 2, 0.8));
              Mouse::dragPath (gate, { barPoint (gate, 4, 0.6), barPoint (gate, 5, 0.3), barPoint (gate, 9, 0.1) });
              Mouse::release (gate, barPoint (gate, 9, 0.1));
          },
          { { 2, 0.8f }, { 3, 0.5f }, { 4, 0.6f }, { 5, 0.3f }, { 6, 0.5f }, { 8, 0.5f }, { 9, 0.1f }, { 10, 0.5f } } },
        { "the wheel over a dimmed step", &prob, "grid_probstep", 0.5f,
          [&] { Mouse::wheel (prob, cellCentre (prob, 14), 0.2f); }, { { 14, 0.5f } } },
        { "the wheel over an enabled step", &prob, "grid_probstep", 0.5f,
          [&] { Mouse::wheel (prob, cellCentre (prob, 6), 0.2f); }, { { 6, 0.53f }, { 7, 0.5f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.automateRow (c.prefix, c.start);
        c.act();
        // The tolerance of 0.02 is smaller than the wheel's change of 0.03, so a step that stayed
        // at 0.5 would still fail the 0.53 case.
        for (const auto& [step, value] : c.expected)
            EXPECT_NEAR (rig.get (c.prefix, step), value, 0.02) << "step " << step;
    }

    // A double click returns a bar to its parameter's default.
    const struct
    {
        int kind;
        const char* prefix;
        float defaultValue, other;
    } defaults[] = { { 0, "grid_atkstep", 0.0f, 0.7f }, { 1, "grid_decstep", 1.0f, 0.2f },
                     { 2, "grid_volstep", 1.0f, 1.7f }, { 3, "grid_probstep", 1.0f, 0.3f } };
    for (const auto& d : defaults)
    {
        auto& row = rig.grid.getBarRow (d.kind);
        rig.automateRow (d.prefix, d.other);
        // The presses of a double click act as ordinary presses first. An attack bar at 0.7 is put
        // to 0.5 by them and only then returns to its default of 0.0. Without Shift, step 5 keeps
        // its value.
        Mouse::doubleClick (row, barPoint (row, 4, 0.5));
        EXPECT_NEAR (rig.get (d.prefix, 4), d.defaultValue, 1e-4) << d.prefix;
        EXPECT_NEAR (rig.get (d.prefix, 5), d.other, 1e-4) << d.prefix;
    }
}

//==============================================================================
TEST (GridShiftContinuous, AShiftDragMovesTheUnlockedStepsAlikeAndLockedOnesStay)
{
    GridRig rig;
    auto& attack = rig.grid.getBarRow (0);
    rig.automateRow ("grid_atkstep", 0.2f);
    // Step 9 starts near the top so that the shared change of +0.4 runs into the limit.
    rig.automate ("grid_atkstep", 9, 0.9f);
    rig.lock ({ 6, 12 });

    {
        // Shift is let go at the end of this block, before the loop is pumped. The changes were
        // queued while it was held, so the copy still takes place.
        qvtest::ScopedShiftHeld shift;
        Mouse::press (attack, barPoint (attack, 3, 0.4));
        Mouse::dragPath (attack, { barPoint (attack, 3, 0.5), barPoint (attack, 3, 0.6) });
        Mouse::release (attack, barPoint (attack, 3, 0.6));
    }
    // The other steps go from 0.2 to 0.6, so passing 0.5 shows that the copy has run.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get ("grid_atkstep", 0) > 0.5f; }, qvtest::MessagePump::eventBoundMs));
    for (int i = 0; i < numSteps; ++i)
    {
        // Step 3 went from 0.2 to 0.6, a change of +0.4. Unlocked steps move by that difference
        // rather than taking the value: 0.2 becomes 0.6 and 0.9 stops at 1.0. Locked steps 6 and
        // 12 keep 0.2.
        const auto expected = i == 6 || i == 12 ? 0.2f : (i == 9 ? 1.0f : 0.6f);
        EXPECT_NEAR (rig.get ("grid_atkstep", i), expected, 1e-3) << "step " << i;
    }
    EXPECT_FALSE (attack.isTimerRunning (QvGridCompBase::shiftTimerId));
}

TEST (GridShiftContinuous, QueuedChangesAreClampedOneByOne)
{
    GridRig rig;
    auto& level = rig.grid.getBarRow (2);
    auto& pitch = rig.grid.getPitchRow();
    // Level runs from 0 to 2. Step 4 is placed near the top to meet the limit, step 5 near the
    // bottom to show plain addition.
    rig.automateRow ("grid_volstep", 1.0f);
    rig.automate ("grid_volstep", 4, 1.8f);
    rig.automate ("grid_volstep", 5, 0.2f);
    rig.automate ("grid_pitchstep", 7, 90.0f);

    {
        qvtest::ScopedShiftHeld shift;
        // +0.3, +0.3, -0.3 on level step 3, queued within 100 ms of each other.
        for (const auto value : { 1.3, 1.6, 1.3 })
            Mouse::click (level, barPoint (level, 3, proportionOf (value, 2.0)));

        // Pitch step 1 turned from 48 to 60: 32 pixels up at 250 pixels for the whole range.
        auto& knob = pitch.getKnob (0);
        const auto c = knob.getLocalBounds().getCentre().toFloat();
        // The pitch row was only changed at step 7, so the other knobs are still at their default
        // of 48 and the drag adds 12.
        Mouse::drag (knob, { c, c.translated (0.0f, -16.0f), c.translated (0.0f, -32.0f) });
    }
    // The turned knob's own parameter is right before the loop is pumped; only the copies wait.
    ASSERT_NEAR (rig.get ("grid_pitchstep", 0), 60.0f, 1e-4);

    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&]
    {
        // Each row has its own timer, so both waits have to be over. The pitch condition also
        // makes sure that the copy has arrived: step 1 goes from 48 to 60.
        return ! level.isTimerRunning (0) && ! pitch.isTimerRunning (0) && rig.get ("grid_pitchstep", 1) > 50.0f;
    }, qvtest::MessagePump::eventBoundMs));
    // Step 4 starts at 1.8: +0.3 stops at 2.0, the second +0.3 stays there, and -0.3 gives 1.7.
    // Adding the changes first would give +0.3 and end at 2.0.
    EXPECT_NEAR (rig.get ("grid_volstep", 4), 1.7f, 1e-3) << "2.0, 2.0, then 1.7: not the 2.0 the sum would give";
    EXPECT_NEAR (rig.get ("grid_volstep", 5), 0.5f, 1e-3);
    EXPECT_NEAR (rig.get ("grid_volstep", 6), 1.3f, 1e-3);
    // 90 plus 12 would be 102, and the pitch range ends at 96.
    EXPECT_NEAR (rig.get ("grid_pitchstep", 7), 96.0f, 1e-4) << "not 102";
    EXPECT_NEAR (rig.get ("grid_pitchstep", 1), 60.0f, 1e-4);
}

TEST (GridShiftContinuous, ADoubleClickMovesTheOthersByTheSameDifference)
{
    GridRig rig;
    auto& gate = rig.grid.getBarRow (1);
    auto& pitch = rig.grid.getPitchRow();
    rig.automateRow ("grid_decstep", 0.4f);
    rig.automate ("grid_decstep", 2, 0.7f);
    rig.automateRow ("grid_pitchstep", 40.0f);
    rig.automate ("grid_pitchstep", 9, 30.0f);

    {
        qvtest::ScopedShiftHeld shift;
        Mouse::doubleClick (gate, barPoint (gate, 2, 0.9)); // the presses set 0.9, the double click 1.0
        auto& knob = pitch.getKnob (9);
        Mouse::doubleClick (knob, knob.getLocalBounds().getCentre().toFloat());
    }
    // Each threshold lies between a start and an end value: pitch 40 to 58, gate 0.4 to 0.7. The
    // two rows copy separately, so both are awaited.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get ("grid_pitchstep", 0) > 50.0f && rig.get ("grid_decstep", 0) > 0.5f; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_NEAR (rig.get ("grid_decstep", 2), 1.0f, 1e-4);
    // Step 2 went from 0.7 to 0.9 and on to 1.0, +0.3 in all, which takes the others from 0.4 to
    // 0.7.
    EXPECT_NEAR (rig.get ("grid_decstep", 0), 0.7f, 1e-3);
    EXPECT_NEAR (rig.get ("grid_pitchstep", 9), 48.0f, 1e-4);
    // The default of 48 lies 18 above step 9's 30, so 40 becomes 58. Copying the value itself
    // would have given 48.
    EXPECT_NEAR (rig.get ("grid_pitchstep", 0), 58.0f, 1e-4);
}

TEST (GridShiftContinuous, TheCopyWaitsForAPauseAndShiftLetGoStopsLaterChanges)
{
    GridRig rig;
    auto& prob = rig.grid.getBarRow (3);
    rig.automateRow ("grid_probstep", 0.5f);

    // Held by a variable of the whole test rather than an inner block, because it is released by
    // hand between the second and the third click.
    qvtest::ScopedShiftHeld shift;
    // Two changes with no loop turn between them: a pause shorter than the copy's 100 ms.
    Mouse::click (prob, barPoint (prob, 0, 0.6));
    EXPECT_NEAR (rig.get ("grid_probstep", 8), 0.5f, 1e-4) << "not at once";
    EXPECT_TRUE (prob.isTimerRunning (0)) << "the copy waits";
    Mouse::click (prob, barPoint (prob, 0, 0.7));
    EXPECT_NEAR (rig.get ("grid_probstep", 8), 0.5f, 1e-4) << "not at once";

    // Let go while the copy still waits: the changes already queued stay queued, and the next
    // click must not join them.
    shift.release();
    Mouse::click (prob, barPoint (prob, 0, 0.2));
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! prob.isTimerRunning (0); }, qvtest::MessagePump::eventBoundMs));
    // The Shift clicks moved step 0 from 0.5 to 0.6 and to 0.7, so step 8 gets +0.2. Had the last
    // click counted as well, its -0.5 would have brought step 8 down to 0.2.
    EXPECT_NEAR (rig.get ("grid_probstep", 8), 0.7f, 1e-3) << "after the pause: the two Shift changes, not the last";
    EXPECT_NEAR (rig.get ("grid_probstep", 0), 0.2f, 1e-3);
}

//==============================================================================
TEST (GridShiftDiscrete, AShiftClickOnReverseTurnsAllSixteenOnLockedIncluded)
{
    GridRig rig;
    auto& reverse = rig.grid.getReverseRow();
    // Locks shield a step from the copies of the bars and knobs, but not from those of a toggle
    // row, so these two must turn on as well.
    rig.lock ({ 2, 11 });

    {
        qvtest::ScopedShiftHeld shift;
        Mouse::click (reverse, cellCentre (reverse, 4));
    }
    EXPECT_EQ (rig.get ("grid_revstep", 4), 1.0f);
    // No message loop has run since the click, so the timer has had no chance to fire.
    EXPECT_EQ (rig.get ("grid_revstep", 5), 0.0f) << "50 ms later, not at once";
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get ("grid_revstep", 0) > 0.5f; }, qvtest::MessagePump::eventBoundMs));
    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (rig.get ("grid_revstep", i), 1.0f) << i;
}

TEST (GridShiftDiscrete, HoveringALockWithShiftCopiesItsStateToAllSteps)
{
    GridRig rig;
    auto& locks = rig.grid.getLockRow();
    rig.lock ({ 7 });

    {
        qvtest::ScopedShiftHeld shift;
        // The pointer only enters the button and nothing is pressed. Step 7 is locked, and that
        // state is what spreads.
        Mouse::enter (locks.getButton (7));
    }
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get ("grid_lockstep", 0) > 0.5f; }, qvtest::MessagePump::eventBoundMs));
    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (rig.get ("grid_lockstep", i), 1.0f) << i;

    // Step 3 is made the odd one out, so a hover that copied its state would show up as step 0
    // being unlocked.
    rig.automate ("grid_lockstep", 3, 0.0f);
    Mouse::exit (locks.getButton (7));
    Mouse::enter (locks.getButton (3));
    EXPECT_FALSE (locks.isTimerRunning (QvGridCompBase::shiftTimerId)) << "without Shift a hover copies nothing";
    EXPECT_EQ (rig.get ("grid_lockstep", 0), 1.0f);
}

//==============================================================================
TEST (GridShiftMend, ChangesArrivingThroughTheAttachmentsCopyNothingWhileShiftIsHeld)
{
    // Each case takes level and on/off step 3 from 0.5 and on to 1.9 and off from outside.
    auto setBoth = [] (GridRig& r, float level, float on)
    {
        r.automate ("grid_volstep", 3, level);
        r.automate ("grid_onoffstep", 3, on);
    };
    // Opens one transaction for both changes, so a single undo() takes level and on/off back
    // together. The IDs end in 4 because they count from 1: this is step 3, as in setBoth.
    auto setUndoably = [] (GridRig& r, float level, float on)
    {
        r.processor.beginNewTransaction();
        r.processor.setParameterByIndex (r.parameter ("grid_volstep4").getParameterIndex(), level);
        r.processor.setParameterByIndex (r.parameter ("grid_onoffstep4").getParameterIndex(), on);
    };
    // `prepare` leaves step 3 at level 0.5 and on, with the target state stored where the case
    // needs it; `change` then brings in 1.9 and off while Shift is held.
    struct Case
    {
        const char* name;
        std::function<void (GridRig&)> prepare, change;
    };
    // Filled by a case's `prepare` and read by its `change`. The lambdas capture both by
    // reference, so they are declared ahead of the table.
    juce::String text;
    juce::MemoryBlock chunk;
    const Case cases[] = {
        { "host automation", [] (GridRig&) {}, [&] (GridRig& r) { setBoth (r, 1.9f, 0.0f); } },
        { "undo", [&] (GridRig& r) { setUndoably (r, 1.9f, 0.0f); setUndoably (r, 0.5f, 1.0f); },
          [] (GridRig& r) { r.processor.undo(); QvAttachmentPoller::pollNow(); } },
        { "a preset load", [&] (GridRig& r) { setBoth (r, 1.9f, 0.0f); text = r.processor.getStateAsXmlText(); setBoth (r, 0.5f, 1.0f); },
          [&] (GridRig& r) { r.processor.loadStateFromXmlText (text); QvAttachmentPoller::pollNow(); } },
        { "the host's state",
          [&] (GridRig& r) { setBoth (r, 1.9f, 0.0f); r.processor.getStateInformation (chunk); setBoth (r, 0.5f, 1.0f); },
          [&] (GridRig& r) { r.processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); QvAttachmentPoller::pollNow(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh rig for each case keeps undo history and row state from carrying over.
        GridRig rig;
        auto& level = rig.grid.getBarRow (2);
        auto& onOff = rig.grid.getOnOffRow();

        // Step 3 edited by the user without Shift, so it is each row's active step.
        rig.automateRow ("grid_volstep", 1.0f);
        // A quarter of the range from 0 to 2 is 0.5.
        Mouse::click (level, barPoint (level, 3, 0.25));
        ASSERT_NEAR (rig.get ("grid_volstep", 3), 0.5f, 1e-3);
        // Two clicks turn the step off and on again: the row has been edited, yet the step ends as
        // it began.
        Mouse::click (onOff, cellCentre (onOff, 3));
        Mouse::click (onOff, cellCentre (onOff, 3));
        ASSERT_EQ (rig.get ("grid_onoffstep", 3), 1.0f);
        c.prepare (rig);

        {
            qvtest::ScopedShiftHeld shift;
            c.change (rig);
            // Proves that the change did reach the widgets. Without this the checks for no copy
            // would also pass if nothing had happened.
            EXPECT_NEAR (level.getSlider (3).getValue(), 1.9, 1e-3) << "the widget followed";
            EXPECT_FALSE (onOff.getButton (3).getToggleState());
            // A change mistaken for a user's edit would have started the wait, so an idle timer is
            // the first sign that none was queued.
            EXPECT_FALSE (level.isTimerRunning (0));
            EXPECT_FALSE (onOff.isTimerRunning (0));
        }
        for (int i : { 0, 2, 4, 15 })
        {
            EXPECT_NEAR (rig.get ("grid_volstep", i), 1.0f, 1e-4) << i;
            EXPECT_EQ (rig.get ("grid_onoffstep", i), 1.0f) << i;
        }

        // The same change made by a press copies.
        {
            qvtest::ScopedShiftHeld shift;
            // The difference is taken from 1.9, the value that came from outside. Had the row
            // still remembered 0.5, the copy would add 1.0 and push the others to 2.0 instead of
            // lowering them to 0.6.
            Mouse::click (level, barPoint (level, 3, proportionOf (1.5, 2.0)));
            Mouse::click (onOff, cellCentre (onOff, 3));
            Mouse::click (onOff, cellCentre (onOff, 3));
        }
        // Both rows have to have copied: level falls from 1.0 to 0.6 and on/off from 1 to 0.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get ("grid_volstep", 0) < 0.9f && rig.get ("grid_onoffstep", 0) < 0.5f; }, qvtest::MessagePump::eventBoundMs));
        EXPECT_NEAR (rig.get ("grid_volstep", 9), 0.6f, 1e-3) << "1.0 moved by 1.5 - 1.9";
        EXPECT_EQ (rig.get ("grid_onoffstep", 9), 0.0f) << "on, then off again: every step off";
    }
}

//==============================================================================
TEST (GridPaint, PressingFlipsAStepAndDraggingPaintsThatState)
{
    GridRig rig;
    auto& onOff = rig.grid.getOnOffRow();
    auto& reverse = rig.grid.getReverseRow();
    auto& locks = rig.grid.getLockRow();
    auto at = [] (QvGridCompBase& row, int step) { return cellCentre (row, step); };
    // A point in the two-pixel gap right of a cell, where no button lies. The cell's right edge is
    // already outside it, and one more pixel stays short of the next cell.
    auto gap = [] (QvGridCompBase& row, int step) { return Point (row.getCellAreas()[step].getRight() + 1.0f, 5.0f); };

    // The press flips the first step, and the state it then has is what the drag paints. Steps
    // between two events are skipped, and painting a step again leaves it as it is rather than
    // flipping it back.
    const struct
    {
        const char* name;
        const char* prefix;
        float start;
        std::function<void()> act;
        std::vector<std::pair<int, float>> expected;
    } cases[] = {
        { "from off step 5 to 12", "grid_onoffstep", 0.0f,
          [&] { Mouse::drag (onOff, { at (onOff, 5), at (onOff, 7), at (onOff, 8), at (onOff, 12) }); },
          { { 4, 0.0f }, { 5, 1.0f }, { 6, 0.0f }, { 7, 1.0f }, { 8, 1.0f }, { 11, 0.0f }, { 12, 1.0f }, { 13, 0.0f } } },
        { "from an on step", "grid_onoffstep", 1.0f,
          [&] { Mouse::drag (onOff, { at (onOff, 5), at (onOff, 6), at (onOff, 7) }); },
          { { 5, 0.0f }, { 6, 0.0f }, { 7, 0.0f }, { 8, 1.0f } } },
        { "back and forth", "grid_onoffstep", 0.0f,
          [&] { Mouse::drag (onOff, { at (onOff, 2), at (onOff, 3), at (onOff, 3), at (onOff, 2), at (onOff, 3) }); },
          { { 2, 1.0f }, { 3, 1.0f } } },
        { "off the buttons and back onto the last painted", "grid_revstep", 0.0f,
          [&] { Mouse::drag (reverse, { at (reverse, 2), gap (reverse, 2), at (reverse, 2) }); },
          { { 2, 1.0f }, { 3, 0.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.automateRow (c.prefix, c.start);
        c.act();
        for (const auto& [step, value] : c.expected)
            EXPECT_EQ (rig.get (c.prefix, step), value) << "step " << step;
    }

    // Dimmed steps: the painting rows still toggle them, a lock button ignores the click.
    rig.grid.setActiveRange (0, 3);
    Mouse::click (reverse, at (reverse, 9));
    EXPECT_EQ (rig.get ("grid_revstep", 9), 1.0f);
    // Lock clicks go to the button itself, which is disabled outside the range; the painting rows
    // take the press themselves.
    auto& dimmedLock = locks.getButton (9);
    Mouse::click (dimmedLock, dimmedLock.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (rig.get ("grid_lockstep", 9), 0.0f);
    auto& lock = locks.getButton (2);
    Mouse::click (lock, lock.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (rig.get ("grid_lockstep", 2), 1.0f);
}

//==============================================================================
TEST (GridDie, LeftRandomisesAndRightResetsTheCoveredUnlockedSteps)
{
    QvtrenzoAudioProcessor processor;
    // The whole editor is opened here rather than a bare grid, so the steps covered follow from
    // the sequence size parameter and not from a call to setActiveRange().
    qvtest::OpenedEditor editor (processor);
    ASSERT_NE (editor, nullptr);
    auto* grid = editor->getMainPanel().getUnitPage()->getGrid();
    ASSERT_NE (grid, nullptr);
    auto& state = processor.getValueTreeState();
    // Works like the rig's automate() but without a poller pass, so the set-up below runs the
    // poller itself.
    auto set = [&] (const juce::String& id, float v)
    {
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    };
    auto get = [&] (const juce::String& id) { return state.getParameter (id)->convertFrom0to1 (state.getParameter (id)->getValue()); };

    // As with the active range, the value is one less than the number of steps.
    set ("seq_size", 7.0f); // steps 0..7 covered
    set (stepId ("grid_lockstep", 2), 1.0f);
    QvAttachmentPoller::pollNow();

    auto& level = grid->getBarRow (2);
    for (const auto right : { true, false })
    {
        SCOPED_TRACE (right ? "right: reset" : "left: randomise");
        // Both rounds start from 0.3, which differs from the default of 1.0, so a reset is visible
        // on every step it reaches.
        for (int i = 0; i < numSteps; ++i)
            set (stepId ("grid_volstep", i), 0.3f);

        if (right)
            Mouse::rightClick (level.getRowButton());
        else
            Mouse::click (level.getRowButton(), { 2.0f, 2.0f });

        int changed = 0;
        for (int i = 0; i < numSteps; ++i)
        {
            const auto v = get (stepId ("grid_volstep", i));
            // The die leaves alone both kinds of step: the locked one and those past the covered 0
            // to 7.
            if (i == 2 || i > 7)
            {
                EXPECT_NEAR (v, 0.3f, 1e-4) << "step " << i << " is locked or outside the sequence";
            }
            else if (right)
            {
                EXPECT_NEAR (v, 1.0f, 1e-4) << "step " << i;
            }
            changed += std::abs (v - 0.3f) > 1e-4 ? 1 : 0;
        }
        // Eight covered steps less the locked one leave seven. A reset moves all of them; the
        // random round asks for five, as a random value may happen to fall on 0.3.
        EXPECT_GE (changed, right ? 7 : 5);
    }
    EXPECT_FALSE (grid->getLockRow().getRowButton().isVisible()) << "the lock row has no die";
}

//==============================================================================
TEST (GridRowLifetime, ARowDeletedWhileItsCopyWaitsLeavesNothingBehind)
{
    QvtrenzoAudioProcessor processor;
    // In the first round the grid is deleted with both copies waiting; in the second the discrete
    // copy has already run.
    for (int round = 0; round < 2; ++round)
    {
        auto grid = std::make_unique<QvTrenzo_GridSeqMain> (processor.getPlayingStepValue());
        grid->setSize (800, 300);
        grid->attachAll (processor.getValueTreeState());
        auto& prob = grid->getBarRow (3);
        auto& onOff = grid->getOnOffRow();
        {
            qvtest::ScopedShiftHeld shift;
            // The processor keeps step 1 between the rounds, so the height differs, 0.2 and then
            // 0.5, to make the second click a change too.
            Mouse::click (prob, barPoint (prob, 1, 0.2 + 0.3 * round));
            Mouse::click (onOff, cellCentre (onOff, 1));
        }
        // Both waits must really be under way, or deleting the grid would test nothing.
        ASSERT_TRUE (prob.isTimerRunning (0));
        ASSERT_TRUE (onOff.isTimerRunning (0));
        // The discrete copy (50 ms) has run; the continuous one (100 ms) may still wait.
        if (round == 1)
        {
            ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! onOff.isTimerRunning (0); }, qvtest::MessagePump::eventBoundMs));
        }
        // Deletes the rows and their widgets while the processor they were attached to lives on.
        grid.reset();
        // The deleted rows' copies would have had their turn.
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (100));
    }
    // One more poller pass with both grids gone: it would touch any attachment that had stayed
    // registered. Getting to the end without a crash is the result.
    QvAttachmentPoller::pollNow();
    SUCCEED();
}

//==============================================================================
TEST (GridWhilePlaying, DragsAndShiftCopiesWithTheEditorOpenAddNoHeapOperationOrLock)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("grid", 220.0, 1.0, 48000.0, 1, 0.9f)));

    // The baseline, taken during playback before the editor is opened.
    const auto without = qvtest::countQuietCallbacks (rig);
    // If the counter were not working, both lock counts would be zero and the comparison at the
    // end would prove nothing.
    ASSERT_TRUE (qvtest::LockCounter::isActive());

    qvtest::OpenedEditor editor (rig.processor());
    auto* grid = editor->getMainPanel().getUnitPage()->getGrid();
    ASSERT_NE (grid, nullptr);
    int round = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        auto& gate = grid->getBarRow (1);
        auto& reverse = grid->getReverseRow();
        // The rounds walk through all the steps. The target of a drag wraps as well: from step 14
        // three further on is step 1.
        const auto step = round % numSteps;
        // Varies from 0.2 to 0.65 over ten rounds, so successive drags set different values and
        // have something to copy.
        const auto height = 0.2 + 0.05 * (round % 10);
        if (round % 2 == 0)
        {
            // Shift ends with this branch, before the loop is pumped below; the copies queued here
            // run later, partly during rounds without Shift.
            qvtest::ScopedShiftHeld shift;
            Mouse::drag (gate, { barPoint (gate, step, height), barPoint (gate, (step + 3) % numSteps, height) });
            Mouse::click (reverse, cellCentre (reverse, step));
        }
        else
        {
            Mouse::drag (reverse, { cellCentre (reverse, step), cellCentre (reverse, (step + 1) % numSteps) });
        }
        // Every fifth round lets the Shift copies run; the others go on while they wait.
        if (round % 5 == 0)
            qvtest::MessagePump::pumpUntil ([&] { return ! gate.isTimerRunning (0) && ! reverse.isTimerRunning (0); },
                                            qvtest::MessagePump::eventBoundMs);
        else
            qvtest::MessagePump::dispatchPending();
        ++round;
    });

    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // The callback may take locks of its own, so the count is compared with the baseline and not
    // with zero. Heap operations must be zero in both runs.
    EXPECT_EQ (with.locks, without.locks);
}
