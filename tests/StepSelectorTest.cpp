/*
 * Exercises the whole path between a step's box and its parameter, and the popup in between. A
 * choice travels from a popup button through the box to the parameter, partly by posted messages,
 * so the tests pump the message loop until a condition holds or a time bound runs out. In the
 * other direction a parameter is set as a host would set it and the attachments are polled at
 * once. The rig used by most tests owns a processor and its editor; further tests put call-outs on
 * a component acting as the desktop, or delete boxes and editors while a call-out is open.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "grid/QvCustomComboBox_Slice.h"
#include "grid/QvCustomComboBox_Wave2.h"
#include "grid/QvTrenzo_GridSeqMain.h"
#include "grid/StepDivPanel.h"
#include "grid/StepSlicePanel.h"
#include "grid/WavePanelViewPort.h"
#include "grid/WavePanelViewPort2.h"
#include "harness/GestureCounter.h"
#include "harness/LookLifetime.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ScopedShiftHeld.h"
#include "patterns/QvTableComp.h"
#include "patterns/QvTrenzo_TableAcc_MainPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The step selector boxes, their popups and the slice, division and shape rows, driven inside a
// real editor as a user drives them; parameters read back from the processor.
namespace
{
using Mouse = qvtest::MouseEvents;
using Pump = qvtest::MessagePump;
constexpr int numSteps = qv::numSteps;

struct EditorRig
{
    // Steps 0 to 15 are made active so that the boxes the tests use are enabled. Widths other than
    // 705 get a height of 738, which suits 1176; a test with another width sets the height itself.
    explicit EditorRig (int width = 705) : editor (processor)
    {
        editor->setSize (width, width == 705 ? 442 : 738);
        grid().setActiveRange (0, 15);
    }

    QvTrenzo_GridSeqMain& grid() { return *editor->getMainPanel().getUnitPage()->getGrid(); }
    // Steps count from 0 here but from 1 in the parameter names: step 4 of "grid_slicestep" is
    // "grid_slicestep5". The name must exist, since the result is dereferenced.
    juce::RangedAudioParameter& parameter (const juce::String& prefix, int step)
    {
        return *processor.getValueTreeState().getParameter (prefix + juce::String (step + 1));
    }
    // Converts the normalised value of 0 to 1 back to the plain one, which for the selector rows
    // is the item index.
    float get (const juce::String& prefix, int step)
    {
        auto& p = parameter (prefix, step);
        return p.convertFrom0to1 (p.getValue());
    }
    // Takes a plain value, normalises it and then polls, so that the box already shows the new
    // value when this returns.
    void automate (const juce::String& prefix, int step, float plainValue)
    {
        auto& p = parameter (prefix, step);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
        QvAttachmentPoller::pollNow();
    }

    // Looks through the editor's direct children, so a call-out in a desktop window or in another
    // parent is not found.
    juce::CallOutBox* callOut()
    {
        for (auto* child : editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;
        return nullptr;
    }
    // Finds the call-out's content by type and returns null when no call-out is open or it holds
    // something else; the callers use this to tell the popups apart.
    template <typename Content>
    Content* content()
    {
        if (auto* box = callOut())
            for (auto* child : box->getChildren())
                if (auto* found = dynamic_cast<Content*> (child))
                    return found;
        return nullptr;
    }
    // Dismissing a call-out deletes it later, from the message loop. Returns false if it is still
    // there when the time bound runs out.
    bool waitClosed() { return Pump::pumpUntil ([this] { return callOut() == nullptr; }, Pump::eventBoundMs); }

    // Must stay before the editor: the editor is built on the processor and has to be destroyed
    // first.
    QvtrenzoAudioProcessor processor;
    qvtest::OpenedEditor editor;
};

/** Clicks item `index` of an open popup as the user does. */
void clickItem (QvStepPopupPanel& panel, int index)
{
    // triggerClick posts a message, so nothing has happened yet when this returns; the caller has
    // to pump before it looks for an effect.
    panel.getButton (index).triggerClick();
}

juce::Point<float> centreOf (juce::Component& c)
{
    return c.getLocalBounds().getCentre().toFloat();
}
} // namespace

//==============================================================================
TEST (StepSelector, PopupsTakeTheirSizeAndCellsFromTheEditorWidth)
{
    struct Case
    {
        int editorWidth;
        const char* row;
        juce::Rectangle<int> popup, firstCell; // firstCell in the grid panel
        juce::Colour background, outline;
    };
    // The popups follow the editor's width: 705 is about 0.6 of 1176, and the slice popup goes
    // from 354 x 247 to 213 x 149. An empty first cell means that its size is not checked.
    const Case cases[] = {
        { 705, "slice", { 0, 0, 213, 149 }, { 3, 3, 51, 15 }, juce::Colour (0xffe1e1d6), juce::Colour (0xff202020) },
        { 705, "div", { 0, 0, 171, 51 }, { 2, 1, 41, 24 }, juce::Colour (0xffe1e1d6), juce::Colour (0xff202020) },
        { 705, "shape", { 0, 0, 213, 149 }, { 0, 0, 48, 22 }, juce::Colour (0xff32322f), juce::Colour (0xffdddddd) },
        { 1176, "slice", { 0, 0, 354, 247 }, {}, juce::Colour (0xffe1e1d6), juce::Colour (0xff202020) },
        { 1176, "div", { 0, 0, 284, 85 }, {}, juce::Colour (0xffe1e1d6), juce::Colour (0xff202020) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + " at " + juce::String (c.editorWidth));
        EditorRig rig (c.editorWidth);
        auto& grid = rig.grid();
        const juce::String row (c.row);
        // The three rows are different types, so the conditional needs a cast to their common
        // base.
        auto& row_ = row == "slice" ? static_cast<QvGridSelectorRow&> (grid.getSliceRow())
                   : row == "div"   ? static_cast<QvGridSelectorRow&> (grid.getDivisionRow())
                                    : static_cast<QvGridSelectorRow&> (grid.getShapeRow());
        row_.getBox (3).showPopup();
        auto* callOut = rig.callOut();
        ASSERT_NE (callOut, nullptr);
        EXPECT_EQ (callOut->findColour (juce::BubbleComponent::backgroundColourId), c.background);
        EXPECT_EQ (callOut->findColour (juce::BubbleComponent::outlineColourId), c.outline);

        QvStepPopupPanel* panel = nullptr;
        if (auto* slice = rig.content<StepSlicePanel>())       { panel = slice; EXPECT_EQ (slice->getLocalBounds(), c.popup); }
        else if (auto* div = rig.content<StepDivPanel>())      { panel = div; EXPECT_EQ (div->getLocalBounds(), c.popup); }
        else if (auto* view = rig.content<WavePanelViewPort>())
        {
            EXPECT_EQ (view->getLocalBounds(), c.popup);
            // Of the 213 pixels the scroll bar takes 8, leaving 205, and 298 is twice 149, so half
            // of the panel starts out of view.
            panel = &view->getShapePanel();
            EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 205, 298)) << "beside the scroll bar, twice as high";
        }
        ASSERT_NE (panel, nullptr);
        for (auto& cell : panel->getItemAreas())
            EXPECT_TRUE (panel->getLocalBounds().contains (cell)) << cell.toString();
        if (! c.firstCell.isEmpty())
        {
            const auto first = panel->getItemAreas()[0];
            EXPECT_EQ (first.getWidth(), c.firstCell.getWidth());
            EXPECT_EQ (first.getHeight(), c.firstCell.getHeight());
            // For the shape row the cell's size alone is checked; the 0, 0 in its case is not
            // compared.
            if (row != "shape")
            {
                EXPECT_EQ (first.getPosition(), c.firstCell.getPosition());
            }
        }
        callOut->dismiss();
        EXPECT_TRUE (rig.waitClosed());
    }
}

TEST (StepSelector, APopupTicksTheStepsItemAndAChoiceBecomesOneGestureThenCloses)
{
    EditorRig rig;
    auto& box = rig.grid().getSliceRow().getBox (4);
    // The parameter holds the index 4, and the item's text counts from 1, hence "5" below.
    rig.automate ("grid_slicestep", 4, 4.0f);
    ASSERT_EQ (box.getText(), "5");
    qvtest::GestureCounter gestures (rig.processor);
    const auto index = rig.parameter ("grid_slicestep", 4).getParameterIndex();

    // The ticked item: the call-out closes and nothing changes.
    box.showPopup();
    auto* panel = rig.content<StepSlicePanel>();
    ASSERT_NE (panel, nullptr);
    for (int i = 0; i < panel->getNumButtons(); ++i)
        EXPECT_EQ (panel->getButton (i).getToggleState(), i == 4) << i;
    clickItem (*panel, 4);
    ASSERT_TRUE (rig.waitClosed());
    // A gesture started by a late message would be missed without this, and the check for zero
    // would prove nothing.
    Pump::dispatchPending();
    EXPECT_EQ (gestures.getBegins (index), 0);
    EXPECT_FLOAT_EQ (rig.get ("grid_slicestep", 4), 4.0f);

    box.showPopup();
    panel = rig.content<StepSlicePanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getButton (34).getButtonText(), "Table2");
    clickItem (*panel, 34);
    ASSERT_TRUE (rig.waitClosed());
    ASSERT_TRUE (Pump::pumpUntil ([&] { return rig.get ("grid_slicestep", 4) == 34.0f; }, Pump::eventBoundMs));
    // The choice must reach the host as a single gesture, begun once and ended once, or automation
    // recording would see broken or repeated edits.
    EXPECT_EQ (gestures.getBegins (index), 1);
    EXPECT_EQ (gestures.getEnds (index), 1);
    EXPECT_FALSE (box.isPopupActive());
}

TEST (StepSelector, AfterAClickOutsideAPressOpensAgainAndTheWheelStepsAgain)
{
    EditorRig rig;
    auto& box = rig.grid().getDivisionRow().getBox (2);

    Mouse::press (box, centreOf (box));
    ASSERT_TRUE (Pump::pumpUntil ([&] { return rig.callOut() != nullptr; }, Pump::eventBoundMs));
    Mouse::release (box, centreOf (box));
    rig.callOut()->dismiss(); // as a click outside closes it: the box's mark stays set
    ASSERT_TRUE (rig.waitClosed());
    // Contrast this with a choice from the popup, after which isPopupActive is false. Here the
    // mark is left over, and JUCE's combo box ignores the wheel while its popup counts as active,
    // so press and wheel both have to get past it.
    ASSERT_TRUE (box.isPopupActive());

    Mouse::press (box, centreOf (box));
    EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.callOut() != nullptr; }, Pump::eventBoundMs)) << "a press opens it again";
    Mouse::release (box, centreOf (box));
    rig.callOut()->dismiss();
    ASSERT_TRUE (rig.waitClosed());

    const auto before = box.getSelectedItemIndex();
    // A negative wheel movement goes down the list, and this amount must move the selection by
    // exactly one item.
    Mouse::wheel (box, centreOf (box), -0.3f);
    EXPECT_EQ (box.getSelectedItemIndex(), before + 1) << "the wheel steps it again";
    ASSERT_TRUE (Pump::pumpUntil ([&] { return rig.get ("grid_sdivstep", 2) == (float) (before + 1); }, Pump::eventBoundMs));
}

TEST (StepSelector, DimmedBoxesAndBoxesOutsideAnEditorOpenNothing)
{
    {
        EditorRig rig;
        // Step 9 now lies outside the active range 0 to 3, which disables its box.
        rig.grid().setActiveRange (0, 3);
        auto& box = rig.grid().getShapeRow().getBox (9);
        ASSERT_FALSE (box.isEnabled());
        Mouse::click (box, centreOf (box));
        // Popups open through posted messages, so the queue is drained before the absence of a
        // call-out is checked.
        Pump::dispatchPending();
        EXPECT_EQ (rig.callOut(), nullptr);
    }

    // Declared before the boxes, so they are destroyed first and take themselves out of a parent
    // that still exists.
    juce::Component parent;
    QvCustomComboBox_Slice slice;
    QvCustomComboBox_Wave2 table;
    for (auto* box : { static_cast<juce::ComboBox*> (&slice), static_cast<juce::ComboBox*> (&table) })
    {
        box->addItemList ({ "1", "2", "3" }, 1);
        parent.addAndMakeVisible (box);
        box->showPopup();
    }
    // The two children are the boxes themselves; a call-out opened in the parent would make it
    // more.
    EXPECT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_NE (table.getPendingPopup(), nullptr) << "the table box keeps its prepared popup";
}

TEST (StepSelector, ShapePopupsOpenAtTheTopWithTheLastRowHoldingTheTables)
{
    EditorRig rig;
    // Index 45 lies in the lower half of the panel, which the popup shows no part of until it is
    // scrolled.
    rig.automate ("grid_wavestep", 0, 45.0f);
    auto& box = rig.grid().getShapeRow().getBox (0);
    box.showPopup();
    auto* view = rig.content<WavePanelViewPort>();
    ASSERT_NE (view, nullptr);
    auto& panel = view->getShapePanel();
    EXPECT_TRUE (panel.getButton (45).getToggleState());
    EXPECT_EQ (view->getViewport().getViewPositionY(), 0) << "even with the tick in the hidden half";
    EXPECT_GT (panel.getButton (45).getY(), view->getHeight());

    // 48 shapes fill the rows above, and the entries 48 to 51 share a row of their own. Their
    // button texts are the plain numbers 49 to 52, from which the look chooses a cross or a word.
    const auto& cells = panel.getItemAreas();
    ASSERT_EQ (cells.size(), 52);
    for (int i = 48; i < 52; ++i)
    {
        EXPECT_EQ (cells[i].getY(), cells[48].getY());
        EXPECT_EQ (panel.getButton (i).getButtonText(), juce::String (i + 1));
    }
    EXPECT_GT (cells[48].getY(), cells[47].getY());
    rig.callOut()->dismiss();
    EXPECT_TRUE (rig.waitClosed());
}

//==============================================================================
TEST (SelectorRows, ShiftCopiesAUsersChoiceToEveryStepLockedIncluded)
{
    struct Case { const char* prefix; int step; int item; };
    for (const auto& c : { Case { "grid_slicestep", 4, 32 }, Case { "grid_sdivstep", 1, 3 } })
    {
        SCOPED_TRACE (c.prefix);
        EditorRig rig;
        // A locked step, which the copy must overwrite like the others.
        rig.grid().getLockRow().getButton (9).setToggleState (true, juce::sendNotificationSync);
        auto& row = juce::String (c.prefix) == "grid_slicestep" ? static_cast<QvGridSelectorRow&> (rig.grid().getSliceRow())
                                                                 : static_cast<QvGridSelectorRow&> (rig.grid().getDivisionRow());
        row.getBox (c.step).showPopup();
        QvStepPopupPanel* panel = rig.content<StepSlicePanel>();
        if (panel == nullptr)
            panel = rig.content<StepDivPanel>();
        ASSERT_NE (panel, nullptr);

        // Held before the click and until the end of the loop body, because the click is handled
        // while the messages are pumped, and Shift must still read as down then.
        qvtest::ScopedShiftHeld shift;
        clickItem (*panel, c.item);
        // Waits until the parameters of numSteps steps, the locked one included, hold the chosen
        // item.
        ASSERT_TRUE (Pump::pumpUntil ([&]
        {
            for (int j = 0; j < numSteps; ++j)
                if (rig.get (c.prefix, j) != (float) c.item)
                    return false;
            return true;
        }, Pump::eventBoundMs));
    }
}

TEST (SelectorRows, AutomationAndUndoWithShiftHeldCopyNothing)
{
    EditorRig rig;
    auto& row = rig.grid().getSliceRow();
    const auto untouched = rig.get ("grid_slicestep", 0);
    qvtest::ScopedShiftHeld shift;

    rig.automate ("grid_slicestep", 2, 7.0f);
    EXPECT_EQ (row.getBox (2).getSelectedItemIndex(), 7);
    // A running timer would mean that a copy has been scheduled. Looking at the timer catches this
    // at once, before a copy could change the other steps.
    EXPECT_FALSE (row.isTimerRunning (QvGridCompBase::shiftTimerId)) << "automation";

    // Released so that the two edits below run without Shift; it is pressed again for the undo
    // itself.
    shift.release();
    const auto index = rig.parameter ("grid_slicestep", 5).getParameterIndex();
    // Each edit gets its own transaction, so one undo leads from 9 back to 3 and not to the value
    // before both.
    for (auto value : { 3, 9 })
    {
        rig.processor.beginNewTransaction();
        rig.processor.setParameterByIndex (index, value);
    }
    QvAttachmentPoller::pollNow();
    ASSERT_EQ (row.getBox (5).getSelectedItemIndex(), 9);

    qvtest::ScopedShiftHeld again;
    rig.processor.undo();
    // The undo changes the parameter; the poll then carries it to the box, the moment at which a
    // copy could wrongly be set off.
    QvAttachmentPoller::pollNow();
    EXPECT_EQ (row.getBox (5).getSelectedItemIndex(), 3) << "the undo arrived";
    EXPECT_FALSE (row.isTimerRunning (QvGridCompBase::shiftTimerId)) << "undo";
    Pump::dispatchPending();
    EXPECT_FLOAT_EQ (rig.get ("grid_slicestep", 0), untouched);
}

TEST (SelectorRows, InsertedAndRemovedSlicesKeepStepsOnTheirAudio)
{
    // Steps 0..11 start on these items; step 10 is locked.
    const std::vector<int> start { 0, 1, 2, 5, 30, 31, 32, 33, 34, 35, 4, 0 };
    struct Case
    {
        const char* name;
        bool option, added, inEditor;
        int fromIndex;
        std::vector<int> expected;
    };
    // Inserting at 2 raises the indices from 2 up: 2 to 3, 5 to 6, 30 to 31. Index 31 stays, being
    // the last slice item, and so do 32 to 35, which are not slices. Removing the first lowers
    // them: 1 to 0, 31 to 30, while 0 stays at 0. Locked step 10 keeps its 4 in both cases.
    const Case cases[] = {
        { "insert at 2", true, true, true, 2, { 0, 1, 3, 6, 31, 31, 32, 33, 34, 35, 4, 0 } },
        { "remove the first", true, false, true, 0, { 0, 0, 1, 4, 29, 30, 32, 33, 34, 35, 4, 0 } },
        { "option off", false, true, true, 0, start },
        { "no editor", true, true, false, 0, start },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.processor.sliceAddDelToIndex = c.option;
        auto& grid = rig.grid();
        grid.getLockRow().getButton (10).setToggleState (true, juce::sendNotificationSync);
        for (size_t j = 0; j < start.size(); ++j)
            rig.automate ("grid_slicestep", (int) j, (float) start[j]);

        // Taken out of its parent, the grid is no longer inside an editor, and the call below must
        // then change nothing. Removing a child does not delete it.
        if (! c.inEditor)
            grid.getParentComponent()->removeChildComponent (&grid);
        grid.getSliceRow().shiftSliceIndices (c.added, c.fromIndex);

        for (size_t j = 0; j < start.size(); ++j)
            EXPECT_EQ (grid.getSliceRow().getBox ((int) j).getSelectedItemIndex(), c.expected[j]) << "step " << j;
        EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.get ("grid_slicestep", 3) == (float) c.expected[3]; }, Pump::eventBoundMs));
        // Put back so that the grid is in its page again when the rig is torn down.
        if (! c.inEditor)
            rig.editor->getMainPanel().getUnitPage()->addChildComponent (grid);
    }
}

TEST (SelectorRows, ItemIndexIsTheParameterValueInEachFamily)
{
    EditorRig rig;
    struct Case { const char* prefix; int value; const char* text; };
    // The texts vary by family, but the box's index equals the parameter value with no offset:
    // slice value 32 shows "Random", division value 3 "xxx", shape value 51 "52".
    const Case cases[] = { { "grid_slicestep", 0, "1" }, { "grid_slicestep", 32, "Random" },
                           { "grid_slicestep", 35, "------" }, { "grid_sdivstep", 3, "xxx" },
                           { "grid_sdivstep", 7, "__x" }, { "grid_wavestep", 51, "52" } };
    auto& grid = rig.grid();
    for (const auto& c : cases)
    {
        const juce::String prefix (c.prefix);
        auto& row = prefix == "grid_slicestep" ? static_cast<QvGridSelectorRow&> (grid.getSliceRow())
                  : prefix == "grid_sdivstep"  ? static_cast<QvGridSelectorRow&> (grid.getDivisionRow())
                                               : static_cast<QvGridSelectorRow&> (grid.getShapeRow());
        rig.automate (prefix, 6, (float) c.value);
        EXPECT_EQ (row.getBox (6).getText(), c.text) << prefix << " " << c.value;
        EXPECT_EQ (row.getBox (6).getName(), "6");

        // The opposite direction, on another step: a choice in the box has to arrive in the
        // parameter with the same number.
        row.getBox (7).chooseItem (c.value);
        EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.get (prefix, 7) == (float) c.value; }, Pump::eventBoundMs)) << prefix << " " << c.value;
    }

    // Without slices the slice row's die has nothing to pick from.
    std::vector<float> before;
    for (int j = 0; j < numSteps; ++j)
        before.push_back (rig.get ("grid_slicestep", j));
    auto& die = grid.getSliceRow().getRowButton();
    Mouse::click (die, centreOf (die));
    // Polling and draining the queue give a wrongly rolled value the chance to arrive before the
    // steps are compared with their old values.
    QvAttachmentPoller::pollNow();
    Pump::dispatchPending();
    for (int j = 0; j < numSteps; ++j)
        EXPECT_FLOAT_EQ (rig.get ("grid_slicestep", j), before[(size_t) j]) << "step " << j;
}

//==============================================================================
TEST (StepSelector, TheTablesShapePopupShowsAtTheGridsShapePopupSizeAtEveryScale)
{
    // The host scales the editor as a whole; the window scale resizes it. The grid's shape popup
    // opens inside the editor and follows either; the table's opens on the desktop and must match it.
    struct Case { const char* what; int editorWidth; float hostScale; };
    const Case cases[] = {
        { "host scale 0.6", 1176, 0.6f },
        { "host scale 1.0", 1176, 1.0f },
        { "host scale 2.0", 1176, 2.0f },
        { "window scale 0.6", 705, 1.0f },
        { "window scale 2.0 and host scale 0.6", 2352, 0.6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorRig rig (c.editorWidth);
        // Keeps the proportions of 1176 x 738 in whole pixels: 705 gives a height of 442, and 2352
        // gives 1476.
        rig.editor->setSize (c.editorWidth, c.editorWidth * 738 / 1176);
        rig.editor->setScaleFactor (c.hostScale);

        rig.grid().getShapeRow().getBox (2).showPopup();
        auto* gridPopup = rig.content<WavePanelViewPort>();
        ASSERT_NE (gridPopup, nullptr);
        // Screen bounds include the host's scale factor, which the popup's local size does not
        // show.
        const auto gridShown = gridPopup->getScreenBounds();

        juce::Component desktop;
        desktop.setSize (4000, 3000);
        rig.editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::tableTab);
        auto& table = rig.editor->getMainPanel().getTablePage()->getShapeTable (0);
        juce::Rectangle<int> tableShown;
        // Takes the popup's place on the desktop: the size is recorded before the popup is moved
        // into the call-out, since the pointer is null afterwards, and `desktop` becomes the
        // parent instead of a real window.
        table.setShapeCallOutLauncher ([&] (std::unique_ptr<juce::Component> popup, juce::Rectangle<int> area)
        {
            tableShown = popup->getBounds();
            return &juce::CallOutBox::launchAsynchronously (std::move (popup), area, &desktop);
        });
        auto* box = table.getShapeBox (0);
        ASSERT_NE (box, nullptr);
        box->showPopup();
        // Still empty if the launcher was not called, which would make the comparisons below
        // meaningless.
        ASSERT_FALSE (tableShown.isEmpty());

        EXPECT_NEAR (tableShown.getWidth(), gridShown.getWidth(), 2) << tableShown.toString() << " vs " << gridShown.toString();
        EXPECT_NEAR (tableShown.getHeight(), gridShown.getHeight(), 2);
        const auto editorShown = rig.editor->getScreenBounds();
        // Two popups could agree and both be far too large; this bounds the size against the
        // editor.
        EXPECT_LT (tableShown.getWidth(), editorShown.getWidth() / 2) << "well inside what the editor shows";

        box->closeCallOut();
        rig.callOut()->dismiss();
        EXPECT_TRUE (rig.waitClosed());
        // `desktop` is destroyed before the rig, so its call-out must be gone by the end of this
        // loop pass.
        EXPECT_TRUE (Pump::pumpUntil ([&] { return desktop.getNumChildComponents() == 0; }, Pump::eventBoundMs));
    }
}

// Lifetime: boxes and editors that go while their call-outs are open.
namespace
{
/** A table box whose desktop call-out opens in `parent` instead, so that it opens headless. */
struct RecordingTableBox : QvCustomComboBox_Wave2
{
    // Takes over the popup, hands it to a call-out inside `parent` and counts the call. `parent`
    // is not owned and has to be set before the popup is shown; with null, JUCE would open a
    // desktop window.
    juce::CallOutBox* launchDesktopCallOut (std::unique_ptr<juce::Component> popup, juce::Rectangle<int> area) override
    {
        ++launches;
        return &juce::CallOutBox::launchAsynchronously (std::move (popup), area, parent);
    }
    juce::Component* parent = nullptr;
    int launches = 0;
};
} // namespace

TEST (StepSelectorLifetime, ABoxDeletedWithItsCallOutOpenTakesItAway)
{
    EditorRig rig;
    auto box = std::make_unique<QvCustomComboBox_Slice>();
    box->addItemList ({ "1", "2", "3" }, 1);
    rig.editor->addAndMakeVisible (*box);
    box->showPopup();
    ASSERT_NE (rig.callOut(), nullptr);
    // Becomes null by itself when the panel is deleted, so the checks below can tell whether it
    // still exists.
    juce::Component::SafePointer<StepSlicePanel> panel (rig.content<StepSlicePanel>());
    ASSERT_NE (panel, nullptr);
    // The call-out is dismissed here but deleted later, so for a while its panel outlives the box
    // it reported to.
    box.reset();

    // Until JUCE deletes the call-out, a click on the panel reaches no box.
    if (panel != nullptr)
        panel->getButton (1).onClick();
    EXPECT_TRUE (rig.waitClosed());
    EXPECT_EQ (panel, nullptr);
}

TEST (StepSelectorLifetime, AnEditorClosedWithATableCallOutOpenLeavesNothingBehind)
{
    juce::Component desktop;
    desktop.setSize (2000, 1200);
    {
        QvtrenzoAudioProcessor processor;
        qvtest::OpenedEditor editor (processor);
        // Owned by the test and not by the editor, so closing the editor leaves the box alive with
        // its call-out open.
        auto box = std::make_unique<RecordingTableBox>();
        box->parent = &desktop;
        box->addItemList ({ "1", "2", "3" }, 1);
        editor->addAndMakeVisible (*box);
        box->showPopup();
        ASSERT_EQ (box->launches, 1);
        ASSERT_NE (box->getOpenCallOut(), nullptr);
        // The prepared popup has been handed to the call-out, whereas a table box outside an
        // editor keeps it.
        EXPECT_EQ (box->getPendingPopup(), nullptr);

        editor.close();
        EXPECT_EQ (desktop.getNumChildComponents(), 1) << "the desktop call-out outlives the editor";
        box.reset();
        EXPECT_TRUE (Pump::pumpUntil ([&] { return desktop.getNumChildComponents() == 0; }, Pump::eventBoundMs)) << "and goes with its box";
    }
    // Lets outstanding deletions run first, as a popup still waiting for its turn could keep a
    // look alive.
    Pump::dispatchPending();
    EXPECT_TRUE (qvtest::noLookOrPaletteAlive());
}

TEST (StepSelectorLifetime, TheEditorsLookStaysTheDefaultWhileEitherOfTwoEditorsIsOpen)
{
    // The default look is global to JUCE, so two editors share it, and closing one must not take
    // it from the other.
    auto isEditorLook = [] { return dynamic_cast<QvCLAF_TrenzoMain*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr; };
    {
        EditorRig first;
        EXPECT_TRUE (isEditorLook());
        {
            EditorRig second;
            second.grid().getShapeRow().getBox (0).showPopup();
            EXPECT_TRUE (isEditorLook()) << "a shape popup never replaces the editor's look";
            second.callOut()->dismiss();
            // Closed before the second rig goes, so the check after it concerns the editors and
            // not a leftover popup.
            second.waitClosed();
        }
        EXPECT_TRUE (isEditorLook());
    }
    EXPECT_FALSE (isEditorLook());
    Pump::dispatchPending();
    EXPECT_TRUE (qvtest::noLookOrPaletteAlive());

    // Outside any editor a slice box makes the shared base look the default while it lives.
    {
        QvCustomComboBox_Slice lone;
        EXPECT_NE (dynamic_cast<QvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
    EXPECT_EQ (dynamic_cast<QvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (StepSelectorDisplay, ATableBoxsDesktopCallOutOpensAndClosesWithAChoice)
{
    EditorRig rig;
    QvCustomComboBox_Wave2 box;
    box.addItemList ({ "1", "2", "3", "4" }, 1);
    box.setSelectedItemIndex (1, juce::dontSendNotification);
    // The box is declared after the rig, so it is destroyed and detached before the editor it was
    // added to.
    rig.editor->addAndMakeVisible (box);
    box.setBounds (10, 10, 40, 20);

    box.showPopup();
    auto* callOut = box.getOpenCallOut();
    ASSERT_NE (callOut, nullptr);
    EXPECT_TRUE (callOut->isOnDesktop()) << "a window of its own";
    EXPECT_EQ (callOut->getParentComponent(), nullptr);

    WavePanelViewPort2* popup = nullptr;
    for (auto* child : callOut->getChildren())
        if (auto* found = dynamic_cast<WavePanelViewPort2*> (child))
            popup = found;
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (popup->getShapePanel().getButton (1).getToggleState());
    // The table's popup offers the 48 shapes without the last four entries of the grid's 52,
    // whatever the number of items in the box.
    EXPECT_EQ (popup->getShapePanel().getNumButtons(), 48);

    // Index 3 is the last of the box's four items; a button further on would have no item to
    // select.
    popup->getShapePanel().getButton (3).triggerClick();
    EXPECT_TRUE (Pump::pumpUntil ([&] { return box.getOpenCallOut() == nullptr; }, Pump::eventBoundMs));
    EXPECT_EQ (box.getSelectedItemIndex(), 3);
}
