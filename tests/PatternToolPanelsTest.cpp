/*
 * Opens the plugin editor, clicks the buttons of the pattern tool panels and compares the step
 * parameters in the processor before and after. A test gets the panels from openTools(), clicks
 * through clickCentre() and reads results back with values() or allRows(). The processor is the
 * shared state: the panels write to it, its undo takes the writes back, and the ticks and the
 * random range sit in its "stepctrl" tree. Work that the panels defer arrives through the message
 * loop, so those results are checked after pumping.
 */
#include "core/QvParamTable.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "patterns/QvTrenzo_RndSetallRotDup.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

// The pattern tools as the sequencer strip opens them: in a call-out over the unit panel of an
// opened editor. The step tools themselves are tested in PatternToolsTest; these tests check what
// the panels hand them and what the panels show.
namespace
{
constexpr int numSteps = 16;
// The order matters: a Row is cast to qv::StepRow for the parameter index, selects the item of the
// set-all combo and is passed to getTargetToggle(). Reordering the names would make the tests
// address other rows.
enum Row { sliceRow, onOffRow, divisionRow, shapeRow, reverseRow, pitchRow, probRow, attackRow, gateRow, levelRow };

juce::CallOutBox* findCallOutBox (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

void clickCentre (juce::Component& c)
{
    // The point is in the component's own coordinates, so the component needs a size and a layout
    // first.
    qvtest::MouseEvents::click (c, c.getLocalBounds().getCentre().toFloat());
}

struct ToolPanels : public ::testing::Test
{
    void SetUp() override
    {
        processor = std::make_unique<QvtrenzoAudioProcessor>();
        editor = std::make_unique<qvtest::OpenedEditor> (*processor);
        unit().setSize (1000, 600);
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    QvTrenzo_UnitPanel& unit() { return *(*editor)->getMainPanel().getUnitPage(); }

    // Returns null if no box opened or if it holds no tools, so callers assert on it. The result
    // points to a child of the box and must not be used after closeTools().
    QvTrenzo_RndSetallRotDup* openTools()
    {
        unit().openPatternTools();
        if (auto* box = findCallOutBox (unit()))
            for (auto* child : box->getChildren())
                if (auto* found = dynamic_cast<QvTrenzo_RndSetallRotDup*> (child))
                    return found;
        return nullptr;
    }

    void closeTools()
    {
        if (auto* box = findCallOutBox (unit()))
            box->dismiss();
        // Dismissing takes effect through a message, so the wait has to pump. A failing ASSERT
        // ends just this helper; the calling test runs on.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return findCallOutBox (unit()) == nullptr; }, qvtest::MessagePump::eventBoundMs));
    }

    static int index (Row row, int step) { return QvParamTable::stepIndex ((qv::StepRow) row, step); }
    float get (Row row, int step) { return processor->getParameterByIndex (index (row, step)); }

    std::vector<float> values (Row row)
    {
        std::vector<float> v;
        for (int k = 0; k < numSteps; ++k)
            v.push_back (get (row, k));
        return v;
    }

    void setRow (Row row, const std::vector<float>& v)
    {
        for (int k = 0; k < numSteps; ++k)
            processor->setParameterByIndex (index (row, k), v[(size_t) k]);
    }

    /** Every step of every row. */
    std::vector<std::vector<float>> allRows()
    {
        std::vector<std::vector<float>> rows;
        // 10 is the number of Row names, sliceRow to levelRow; a new row must raise it, or the
        // checks on untouched rows would miss it.
        for (int r = 0; r < 10; ++r)
            rows.push_back (values ((Row) r));
        return rows;
    }

    // Steps count from zero, so lock (4, true) locks the one that failure messages call step 5.
    void lock (int step, bool on) { processor->setParameterByIndex (QvParamTable::firstStepLockIndex + step, on ? 1.0f : 0.0f); }

    // A missing key gives -1, so a check for 0.0 proves that the switch is stored and off, not
    // merely absent.
    double stepctrl (const char* key)
    {
        return (double) processor->getValueTreeState().state.getChildWithName ("stepctrl").getProperty (key, -1.0);
    }

    std::unique_ptr<QvtrenzoAudioProcessor> processor;
    std::unique_ptr<qvtest::OpenedEditor> editor;
};

// Gives the steps different values, so that a moved or repeated value tells which step it came
// from: ramp (0.1f, 0.2f) runs from 0.2 to 1.7.
std::vector<float> ramp (float scale, float offset = 0.0f)
{
    std::vector<float> v;
    for (int k = 0; k < numSteps; ++k)
        v.push_back (offset + scale * (float) k);
    return v;
}
} // namespace

//==============================================================================
TEST_F (ToolPanels, SetWritesTheKnobValueInTheRowsTermsToUnlockedStepsAsOneUndoStep)
{
    auto* tools = openTools();
    ASSERT_NE (tools, nullptr);
    auto& setall = tools->setallPanel;
    auto& knob = setall.getValueKnob();
    EXPECT_EQ (setall.getTargetCombo().getTextWhenNothingSelected(), "----");

    // The knob gives a share of the row's range: 0.25 becomes 24 for pitch (factor 96), 0.75
    // becomes 1.5 for level (factor 2), and 0.5 becomes 3.5 for division (factor 7) before
    // snapping.
    struct Case { Row row; double knob; float written; const char* boxShows; };
    const Case cases[] = {
        { shapeRow, 1.0, 35.0f, "Shape" },
        { divisionRow, 0.5, 4.0f, "Division" }, // 3.5, snapped by the parameter
        { pitchRow, 0.25, 24.0f, "Pitch" },
        { levelRow, 0.75, 1.5f, "Level" },
        { probRow, 0.3, 0.3f, "Prob" },
    };

    lock (4, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.boxShows);
        const auto before = allRows();

        // Sent synchronously, so that the knob has its new name by the next line.
        setall.getTargetCombo().setSelectedItemIndex ((int) c.row, juce::sendNotificationSync);
        EXPECT_EQ (knob.getName(), c.boxShows) << "the number box shows the value in the row's terms";
        knob.setValue (c.knob, juce::sendNotificationSync);
        clickCentre (setall.getSetButton());

        for (int k = 0; k < numSteps; ++k)
            EXPECT_NEAR (get (c.row, k), k == 4 ? before[(size_t) c.row][(size_t) k] : c.written, 1.0e-5f) << "step " << k + 1;
        // Putting the old target row back into the new snapshot leaves just the unwanted changes
        // for the comparison.
        auto after = allRows();
        after[(size_t) c.row] = before[(size_t) c.row];
        EXPECT_EQ (after, before) << "other rows untouched";

        processor->undo();
        EXPECT_EQ (allRows(), before) << "one undo takes the whole action back";
    }

    // Without a target, Set does nothing.
    setall.getTargetCombo().setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (knob.getName(), "");
    const auto before = allRows();
    knob.setValue (0.9, juce::sendNotificationSync);
    clickCentre (setall.getSetButton());
    EXPECT_EQ (allRows(), before);
}

// The number of repeated steps is the size id plus one: id 2 repeats steps 0 to 2, and with no
// choice step 0 fills the row. A locked step keeps its value without shifting the pattern: with id
// 2 and step 4 locked, step 5 still gets the value of step 2, as 5 % 3 is 2.
TEST_F (ToolPanels, TrigRepeatsTheFirstStepsAroundLocksAndShowsNoSizeAfterwards)
{
    auto* tools = openTools();
    ASSERT_NE (tools, nullptr);
    auto& dup = tools->dupPanel;
    auto& size = dup.getSizeCombo();

    struct Case
    {
        int sizeId; // 0: none chosen
        // -1 matches no step, so the loop that sets the locks clears them all.
        int lockedStep;
        std::function<float (int step, const std::vector<float>& before)> expected;
    };
    const Case cases[] = {
        { 2, 4, [] (int k, const std::vector<float>& b) { return k == 4 ? b[4] : b[(size_t) (k % 3)]; } },
        { 7, -1, [] (int k, const std::vector<float>& b) { return b[(size_t) (k % 8)]; } },
        { 0, -1, [] (int, const std::vector<float>& b) { return b[0]; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size id " + juce::String (c.sizeId));
        setRow (pitchRow, ramp (3.0f));
        setRow (levelRow, ramp (0.1f, 0.2f));
        for (int k = 0; k < numSteps; ++k)
            lock (k, k == c.lockedStep);
        const auto before = allRows();

        size.setSelectedId (c.sizeId, juce::sendNotificationSync);
        clickCentre (dup.getTrigButton());

        for (const auto row : { pitchRow, levelRow })
            for (int k = 0; k < numSteps; ++k)
                EXPECT_NEAR (get (row, k), c.expected (k, before[(size_t) row]), 1.0e-5f) << "row " << row << " step " << k + 1;

        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return size.getSelectedId() == 0; }, qvtest::MessagePump::eventBoundMs)) << "\"----\" again";
        processor->undo();
        EXPECT_EQ (allRows(), before) << "one undo takes the whole action back";
    }

    // Outside an editor the box still clears, and nothing is written.
    closeTools();
    // A panel with no parent cannot reach an editor. The references dup and size belong to the box
    // just closed and must not be used from here on.
    QvTrenzo_DupPanel lone;
    lone.setVisible (true);
    lone.setSize (200, 240);
    lone.getSizeCombo().setSelectedId (3, juce::sendNotificationSync);
    const auto before = allRows();
    clickCentre (lone.getTrigButton());
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return lone.getSizeCombo().getSelectedId() == 0; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (allRows(), before);
}

// Pitch is ticked for rotation and level for randomising, so a tool that read the other panel's
// ticks would change the wrong row.
TEST_F (ToolPanels, RotateRandomiseAndResetWorkOnTheTickedRowsAsOneUndoStepEach)
{
    auto* tools = openTools();
    ASSERT_NE (tools, nullptr);
    auto& rot = tools->rotPanel;
    auto& rnd = tools->rndPanel;

    clickCentre (rot.getTargetToggle (pitchRow));
    clickCentre (rnd.getTargetToggle (levelRow));
    EXPECT_EQ (stepctrl ("rot_pitch"), 1.0);
    EXPECT_EQ (stepctrl ("rndtarget_lev"), 1.0);
    EXPECT_EQ (stepctrl ("rot_lev"), 0.0);
    EXPECT_TRUE (rot.isRowOn (pitchRow) && rnd.isTargetOn (levelRow));

    // The level ramp ends at 0.85 and holds no 1.0, the value Reset writes, so a Reset that does
    // nothing would be noticed.
    const auto pitch = ramp (2.0f), level = ramp (0.05f, 0.1f);
    auto rotatedLater = pitch, rotatedEarlier = pitch;
    // On reverse iterators the rotation goes the other way: the last value, 30, comes to the front
    // and 0 moves to the second step. The line below puts 2 first and sends 0 to the end.
    std::rotate (rotatedLater.rbegin(), rotatedLater.rbegin() + 1, rotatedLater.rend());
    std::rotate (rotatedEarlier.begin(), rotatedEarlier.begin() + 1, rotatedEarlier.end());

    struct Case
    {
        const char* what;
        juce::Button& button;
        std::function<void()> check;
    };
    const Case cases[] = {
        { ">", rot.getLaterButton(), [&] { EXPECT_EQ (values (pitchRow), rotatedLater); EXPECT_EQ (values (levelRow), level); } },
        { "<", rot.getEarlierButton(), [&] { EXPECT_EQ (values (pitchRow), rotatedEarlier); EXPECT_EQ (values (levelRow), level); } },
        { "Reset", rnd.getResetButton(), [&] { EXPECT_EQ (values (levelRow), std::vector<float> (numSteps, 1.0f)); EXPECT_EQ (values (pitchRow), pitch); } },
        { "Rnd", rnd.getRndButton(), [&] { EXPECT_NE (values (levelRow), level); EXPECT_EQ (values (pitchRow), pitch); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setRow (pitchRow, pitch);
        setRow (levelRow, level);
        const auto before = allRows();

        clickCentre (c.button);
        c.check();
        auto others = allRows();
        others[pitchRow] = before[pitchRow];
        others[levelRow] = before[levelRow];
        EXPECT_EQ (others, before) << "rows not ticked stay";

        // The rows were written just before the click, so this holds only if the tool opens its
        // own undo transaction; otherwise the undo would take back setRow()'s values too.
        processor->undo();
        EXPECT_EQ (allRows(), before) << "one undo takes the whole action back";
    }
}

// The buttons' refresh requests are carried out later, and those made in the meantime are merged.
// The test sees this from outside: it changes parameter 0, the first step's slice, and watches
// when the arranger takes it over.
TEST_F (ToolPanels, AfterRndResetAndRotateAnOpenArrangerIsRefreshedOnce)
{
    unit().showArranger (true);
    auto& arranger = *unit().getArranger();
    auto* tools = openTools();
    ASSERT_NE (tools, nullptr);

    for (auto* button : std::initializer_list<juce::Button*> { &tools->rndPanel.getRndButton(), &tools->rndPanel.getResetButton(),
                                                               &tools->rotPanel.getEarlierButton(), &tools->rotPanel.getLaterButton() })
    {
        SCOPED_TRACE (button->getName());
        // The arranger shows a step's slice only once it is refreshed: one set behind its back
        // tells whether, and when, a refresh came.
        const auto shown = arranger.getStepSlice (0);
        // Picks a value that differs from the one shown; with equal values the wait below would
        // succeed at once.
        processor->setParameterByIndex (0, (float) (shown == 3 ? 4 : 3));
        const auto stored = [&] { return (int) processor->getParameterByIndex (0); };
        clickCentre (*button);
        clickCentre (*button); // a burst: one refresh
        EXPECT_EQ (arranger.getStepSlice (0), shown) << "later, not at once";
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return arranger.getStepSlice (0) == stored(); },
                                                     qvtest::MessagePump::eventBoundMs));

        // A second refresh would show a slice set after the first.
        const auto refreshed = arranger.getStepSlice (0);
        processor->setParameterByIndex (0, (float) (refreshed == 5 ? 6 : 5));
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (arranger.getStepSlice (0), refreshed) << "one refresh for the burst";
    }
}

// The ticks and the range must come back from the processor's tree. The inner scope ends the old
// pointer's life, since the reopened panels have to be looked up anew.
TEST_F (ToolPanels, TicksAndRangeSurviveClosingAndReopening)
{
    {
        auto* tools = openTools();
        ASSERT_NE (tools, nullptr);
        EXPECT_EQ (tools->rndPanel.getRange(), 1.0);
        clickCentre (tools->rndPanel.getTargetToggle (divisionRow));
        clickCentre (tools->rotPanel.getTargetToggle (gateRow));
        tools->rndPanel.getRangeKnob().setValue (0.4, juce::sendNotificationSync);
        tools->setallPanel.getTargetCombo().setSelectedItemIndex (3);
        tools->dupPanel.getSizeCombo().setSelectedId (4);
        EXPECT_NEAR (stepctrl ("rndrange"), 0.4, 1.0e-6);
        closeTools();
    }

    auto* tools = openTools();
    ASSERT_NE (tools, nullptr);
    for (int row = 0; row < 10; ++row)
    {
        EXPECT_EQ (tools->rndPanel.isTargetOn (row), row == divisionRow) << row;
        EXPECT_EQ (tools->rotPanel.isRowOn (row), row == gateRow) << row;
    }
    EXPECT_NEAR (tools->rndPanel.getRange(), 0.4, 1.0e-6);
    EXPECT_EQ (tools->setallPanel.getTargetCombo().getSelectedId(), 0) << "set-all and duplicate keep nothing";
    EXPECT_EQ (tools->dupPanel.getSizeCombo().getSelectedId(), 0);
}

//==============================================================================
TEST (PatternToolsLifetime, TheEditorClosedWithTheToolsOpenAndARefreshPending)
{
    // Declared outside the scope so that it outlives the editor.
    QvtrenzoAudioProcessor processor;
    {
        qvtest::OpenedEditor editor (processor);
        auto& unit = *editor->getMainPanel().getUnitPage();
        unit.setSize (1000, 600);
        unit.showArranger (true);
        unit.openPatternTools();
        auto* box = findCallOutBox (unit);
        ASSERT_NE (box, nullptr);
        for (auto* child : box->getChildren())
            if (auto* tools = dynamic_cast<QvTrenzo_RndSetallRotDup*> (child))
            {
                // Both clicks ask for an arranger refresh, and the scope ends without pumping, so
                // the requests are still waiting when the editor goes.
                clickCentre (tools->rotPanel.getLaterButton());
                clickCentre (tools->rndPanel.getResetButton());
            }
    }
    // The closed panels' refreshes would have had their turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
    // Getting here is the result: a late refresh that touched a destroyed panel could crash or be
    // caught by a memory checker.
    SUCCEED();
}
