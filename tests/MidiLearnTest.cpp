/*
 * Tests how a click on a control opens the MIDI learn menu and how the chosen item changes learn
 * mode and the controller table. A fake popup records each menu with its callback instead of
 * showing it, so a test makes its choice by calling the recorded callback with an item ID. A probe
 * subclass opens the handler's tables for filling and reading, and the fixture joins the two and
 * shares the record of popups.
 */
#include "core/QvMidiLearnHandler.h"
#include "core/QvParamTable.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace
{
/** Picks the popup's item from the test instead of a desktop menu. */
struct FakePopup : public QvPopupMenuSeam
{
    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> onResult;
    };

    // Only stores the request. Nothing is chosen until a test calls `onResult`, so a popup can
    // also be left unanswered.
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
               std::function<void (int)> onResult) override
    {
        shown->push_back ({ menu, options, std::move (onResult) });
    }

    // Shared because the handler takes ownership of the popup itself; a test keeps a second
    // pointer to the record and can read it afterwards.
    std::shared_ptr<std::vector<Shown>> shown = std::make_shared<std::vector<Shown>>();
};

/** Reaches the tables that nothing in this instrument fills. */
struct LearnProbe : public QvMidiLearnHandler
{
    // The table is indexed by controller number, so it is padded with empty IDs until that index
    // exists. Assigning 7 in an empty table gives 8 entries, of which the first 7 are empty.
    void assign (int cc, const juce::String& parameterId)
    {
        while (ccTable.size() <= cc)
            ccTable.add ({});

        ccTable.set (cc, parameterId);
    }

    const juce::StringArray& getCcTable() const { return ccTable; }
    const juce::StringArray& getLearnableIds() const { return learnableIds; }
};

// The parts of a menu item that the tests compare, so that a whole menu can be checked with one
// equality.
struct MenuRow
{
    int id;
    juce::String text;
    bool enabled;
    bool separator;

    bool operator== (const MenuRow& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled && separator == other.separator;
    }
};

void PrintTo (const MenuRow& row, std::ostream* os)
{
    *os << "{" << row.id << ", \"" << row.text << "\", " << row.enabled << ", " << row.separator << "}";
}

// Lists the items in menu order, separators included. The iterator does not enter submenus unless
// asked to.
std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back ({ item.itemID, item.text, item.isEnabled, item.isSeparator });
    }

    return rows;
}

struct MidiLearnTest : public ::testing::Test
{
    void SetUp() override
    {
        auto fake = std::make_unique<FakePopup>();
        // The record must be copied out before the popup is moved into the handler, since `fake`
        // is empty after that.
        shown = fake->shown;
        handler.setPopupMenuSeam (std::move (fake));
    }

    /** The first learnable ID, standing for a control of another instrument of the family. */
    juce::String learnableId() const { return handler.getLearnableIds()[0]; }

    /** Clicks a control carrying `id` and picks `item` in the popup that opens. */
    void clickAndChoose (const juce::String& id, int item)
    {
        juce::Component control;
        control.setComponentID (id);
        handler.handleMidiLearnClickOn (control);
        // A failed ASSERT returns from this helper only, not from the calling test; it keeps
        // `back()` from being used on an empty list.
        ASSERT_FALSE (shown->empty());
        // The callback runs while the local control still exists, and `back()` picks the popup
        // this click has just opened.
        shown->back().onResult (item);
    }

    LearnProbe handler;
    std::shared_ptr<std::vector<FakePopup::Shown>> shown;
};
} // namespace

//==============================================================================
TEST_F (MidiLearnTest, MenuOffersLearnUnlearnAndTheAssignedController)
{
    struct Case
    {
        const char* what;
        int assignedCc; // -1: none
        const char* thirdLine;
    };

    // Controller 0 is a valid assignment, so "none" has to be -1; the menu must print 0 rather
    // than dashes.
    const Case cases[] = {
        { "no assignment", -1, "Assigned CC: ---" },
        { "controller 0", 0, "Assigned CC: 0" },
        { "controller 74", 74, "Assigned CC: 74" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LearnProbe probe;
        if (c.assignedCc >= 0)
            probe.assign (c.assignedCc, "flt_cutoff");

        const std::vector<MenuRow> expected {
            { 1, "Midi Learn", true, false },
            { 2, "Midi UnLearn", true, false },
            { 0, "", true, true },
            { 3, c.thirdLine, false, false },
        };

        auto rows = rowsOf (probe.createLearnMenu ("flt_cutoff"));
        ASSERT_EQ (rows.size(), expected.size());
        rows[2].enabled = true; // a separator's enabled flag means nothing
        EXPECT_EQ (rows, expected);
    }
}

TEST_F (MidiLearnTest, PopupOpensOnlyForALearnableControlOrItsParent)
{
    struct Case
    {
        const char* what;
        juce::String controlId, parentId;
        bool opens;
        juce::String forId;
    };

    const auto learnable = learnableId();
    const Case cases[] = {
        { "control is learnable", learnable, "panel", true, learnable },
        { "parent is learnable", "knob-label", learnable, true, learnable },
        { "neither", "knob-label", "panel", false, {} },
        { "a parameter of this instrument", "seq_dir", "out_gain", false, {} },
        { "empty IDs", {}, {}, false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The record belongs to the fixture and is shared by the cases, so it is emptied for the
        // size check and for `front()` below.
        shown->clear();

        juce::Component parent, control;
        parent.setComponentID (c.parentId);
        control.setComponentID (c.controlId);
        parent.addChildComponent (control);

        handler.handleMidiLearnClickOn (control);

        ASSERT_EQ (shown->size(), c.opens ? 1u : 0u);
        if (! c.opens)
            continue;

        const auto& options = shown->front().options;
        // The popup is attached to the clicked control even when it was the parent's ID that
        // matched.
        EXPECT_EQ (options.getTargetComponent(), &control);
        EXPECT_EQ (options.getMinimumWidth(), 78);
        EXPECT_EQ (options.getStandardItemHeight(), 35);
        EXPECT_EQ (options.getMaximumNumColumns(), 4);

        shown->front().onResult (QvMidiLearnHandler::learnItemId);
        EXPECT_EQ (handler.getLearnParameterId(), c.forId);
        // Ends learn mode, so the next case does not start with this one's parameter still being
        // learned.
        handler.unlearn (c.forId);
    }
}

TEST_F (MidiLearnTest, NoParameterOfThisInstrumentIsLearnable)
{
    const QvParamTable table;

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        EXPECT_FALSE (handler.isLearnable (table.getId (i))) << table.getId (i);
}

TEST_F (MidiLearnTest, LearnModeRunsForFiveSecondsThenEnds)
{
    clickAndChoose (learnableId(), QvMidiLearnHandler::learnItemId);

    EXPECT_TRUE (handler.isLearning());
    EXPECT_EQ (handler.getLearnParameterId(), learnableId());
    EXPECT_TRUE (handler.isTimerRunning());
    EXPECT_EQ (handler.getTimerInterval(), 5000);

    // What the timer delivers after its interval.
    handler.timerCallback();
    EXPECT_FALSE (handler.isLearning());
    EXPECT_FALSE (handler.isTimerRunning());
}

// Unlearn chosen from the popup ends learn mode only if the parameter had a controller. This
// differs from calling `unlearn` directly, which ends it even for an unassigned ID, as the next
// test shows.
TEST_F (MidiLearnTest, PopupChoicesOtherThanLearn)
{
    struct Case
    {
        const char* what;
        int chosen;
        bool assigned;
        bool stillLearning;
        int ccAfter;
    };

    // Learning is on before each choice; controller 11 may hold the parameter.
    const Case cases[] = {
        { "unlearn an assigned parameter", QvMidiLearnHandler::unlearnItemId, true, false, -1 },
        { "unlearn without an assignment does nothing", QvMidiLearnHandler::unlearnItemId, false, true, -1 },
        { "dismissed", 0, true, true, 11 },
        { "the disabled line", QvMidiLearnHandler::assignedCcItemId, true, true, 11 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LearnProbe probe;
        auto fake = std::make_unique<FakePopup>();
        auto probeShown = fake->shown;
        probe.setPopupMenuSeam (std::move (fake));

        // Takes the second learnable ID, so the handler's list must hold at least two.
        const auto id = probe.getLearnableIds()[1];
        if (c.assigned)
            probe.assign (11, id);

        juce::Component control;
        control.setComponentID (id);
        probe.handleMidiLearnClickOn (control);
        // The first popup is answered with Learn to switch the mode on. The second click records
        // another popup, and `back()` then refers to that one for the choice under test.
        probeShown->back().onResult (QvMidiLearnHandler::learnItemId);

        probe.handleMidiLearnClickOn (control);
        probeShown->back().onResult (c.chosen);

        EXPECT_EQ (probe.isLearning(), c.stillLearning);
        EXPECT_EQ (probe.isTimerRunning(), c.stillLearning);
        EXPECT_EQ (probe.getAssignedCC (id), c.ccAfter);
    }
}

TEST_F (MidiLearnTest, UnlearnClearsOnlyThatParameterAndLeavesLearnMode)
{
    // Two assignments on different controllers show that clearing one leaves the other; the table
    // is padded up to index 7, hence the size of 8 checked below.
    handler.assign (1, "flt_cutoff");
    handler.assign (7, "flt_reso");
    clickAndChoose (learnableId(), QvMidiLearnHandler::learnItemId);

    handler.unlearn ("flt_reso");

    EXPECT_EQ (handler.getAssignedCC ("flt_reso"), -1);
    EXPECT_EQ (handler.getAssignedCC ("flt_cutoff"), 1);
    EXPECT_EQ (handler.getCcTable().size(), 8) << "the entry is emptied, not removed";
    EXPECT_FALSE (handler.isLearning());
    EXPECT_FALSE (handler.isTimerRunning());

    // An ID without an assignment still ends learn mode.
    clickAndChoose (learnableId(), QvMidiLearnHandler::learnItemId);
    handler.unlearn ("not_assigned");
    EXPECT_FALSE (handler.isLearning());
    EXPECT_EQ (handler.getAssignedCC ("flt_cutoff"), 1);
}
