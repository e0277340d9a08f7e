/*
 * Drives the footer's pattern page through simulated clicks, box choices and host parameter
 * changes, then checks that widgets and parameters agree in both directions. Most tests run on a
 * lone page sitting directly on a processor, while the copy menu and the audio callback count need
 * an opened editor over a rig. Changes on the host's side are pushed through the attachment poller
 * by hand, and box choices and light movements are pumped through the message loop, so no test
 * waits blindly for a timer. Several tests walk a table of actions over one shared page, where
 * each row starts from the state the row before it left, so reordering or removing a row changes
 * what later rows should expect.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvHostTypeSeam.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/FakePopupMenuSeam.h"
#include "harness/LockCounter.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "patterns/QvTrenzo_Footer_PatternPanel.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

// The footer's pattern page: the snapshot buttons, MIDI pattern select and the chainer's controls
// and light, alone over a processor's parameters or inside an opened editor.
namespace
{
using Rect = juce::Rectangle<int>;
using HostType = juce::PluginHostType::HostType;

/** The page with no editor above it, over a processor's state, at the size the footer gives it
    in a 1000-wide editor row. */
struct LonePage
{
    // The size is set in the constructor body, once the page exists, so the tests start with a
    // page that is already laid out and clicks at a button's centre have an area to land in.
    LonePage() : page (processor.getValueTreeState(), processor.chainerPositionValue) { page.setSize (1000, 200); }

    // Reads the real value rather than the normalised 0 to 1 one, so pattern index 6 reads as
    // 6.0f. The pointer is dereferenced unchecked, so the id must be one the processor has
    // registered.
    float plain (const char* id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }

    /** A value set as a host sets it, then shown as the attachments' timer would show it. */
    void hostSets (const juce::String& id, float value)
    {
        // An unknown id ends only this helper, because a fatal gtest assertion returns from the
        // function it stands in; that is also why the helper must return void.
        // setValueNotifyingHost takes a normalised value, hence the conversion from the plain one.
        auto* parameter = processor.getValueTreeState().getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        QvAttachmentPoller::pollNow();
    }

    // Must stay declared before the page: the page is built from the processor's state and
    // position value, and members are destroyed in reverse order, so the page goes first.
    QvtrenzoAudioProcessor processor;
    QvTrenzo_Footer_PatternPanel page;
};

void clickCentre (juce::Component& c)
{
    // The point is in the component's own coordinates, so the click hits its middle wherever its
    // parent has put it.
    qvtest::MouseEvents::click (c, c.getLocalBounds().getCentre().toFloat());
}

/** Counts every notification of a parameter, changed value or not. */
struct ParameterWrites : juce::AudioProcessorParameter::Listener
{
    // Registers itself for exactly its own lifetime, so the parameter has to outlive the counter.
    explicit ParameterWrites (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterWrites() override { parameter.removeListener (this); }
    // JUCE calls this synchronously on the thread that sets the value. The tests write from their
    // own thread, so a plain int is enough and the count can be read straight after the click.
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    int count = 0;
};

/** Counts click handlers run on any of the buttons it listens to. */
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++count; }
    int count = 0;
};

// Returns every lit index in ascending order rather than the first one found, so a comparison with
// a single-element vector fails both when no button is lit and when two are.
std::vector<int> litSnapshots (PatternButtonPanel& panel)
{
    std::vector<int> lit;
    for (int i = 0; i < PatternButtonPanel::numButtons; ++i)
        if (panel.getButton (i).getToggleState())
            lit.push_back (i);
    return lit;
}

/** Stands in for the host for as long as it lives. */
struct PretendHost : QvHostTypeSeam
{
    // The type is initialised before the body installs the object, so a query can't find it unset.
    // The destructor installs nullptr instead of an earlier seam, so keep only one of these alive
    // at a time.
    explicit PretendHost (HostType t) : type (t) { install (this); }
    ~PretendHost() override { install (nullptr); }
    HostType getHostType() const override { return type; }
    HostType type;
};

/** An item chosen in a box's list, as its popup chooses it. */
void choose (juce::ComboBox& box, int index)
{
    // Takes the zero-based position in the list, not the item ID. The box announces the change
    // asynchronously by default, so the pending messages must be dispatched before a parameter can
    // be expected to follow.
    box.setSelectedItemIndex (index);
    qvtest::MessagePump::dispatchPending();
}

bool lightAt (PatternChainerStepLed& led, int column)
{
    // The exact comparisons are deliberate: a light that is still fading has an alpha below 1, and
    // one still travelling has bounds that match no column yet. The column counts from 0 at the
    // left of the strip, whichever section is shown.
    auto& light = led.getLight();
    return light.isVisible() && light.getAlpha() == 1.0f && light.getBounds() == led.getColumns()[column];
}

bool lightOut (PatternChainerStepLed& led)
{
    // Alpha alone isn't enough, since a light that has only just begun to fade in also reads 0;
    // the strip must have come to rest as well.
    return led.getLight().getAlpha() == 0.0f && ! led.isMoving();
}
} // namespace

//==============================================================================
TEST (PatternPage, SnapshotButtonsChooseThePatternAndFollowTheParameter)
{
    LonePage lone;
    auto& panel = lone.page.getSnapshotPanel();
    auto& snap = *lone.processor.getValueTreeState().getParameter ("ptrn_snap");
    EXPECT_EQ (litSnapshots (panel), std::vector<int> { 0 });

    clickCentre (panel.getButton (6));
    EXPECT_EQ (lone.plain ("ptrn_snap"), 6.0f) << "\"7\" chooses pattern index 6";
    EXPECT_EQ (litSnapshots (panel), std::vector<int> { 6 });

    {
        // Scoped so that the listener is gone before the host changes below. It counts
        // notifications rather than comparing values, because writing 6 over 6 would leave the
        // value looking untouched.
        ParameterWrites writes (snap);
        clickCentre (panel.getButton (6));
        EXPECT_EQ (writes.count, 0) << "the lit button writes nothing";
        EXPECT_EQ (litSnapshots (panel), std::vector<int> { 6 });
    }

    // Declared after the page, so it is destroyed before the buttons are. They hold plain pointers
    // to their listeners, which is why it is removed from each of them by hand further down.
    ClickCounter clicks;
    for (int i = 0; i < PatternButtonPanel::numButtons; ++i)
        panel.getButton (i).addListener (&clicks);

    // Index 12 is the first button of the second row, and the final 0 returns to the default
    // pattern, which the right press at the end relies on.
    for (const float value : { 12.0f, 23.0f, 0.0f })
    {
        lone.hostSets ("ptrn_snap", value);
        EXPECT_EQ (litSnapshots (panel), std::vector<int> { (int) value }) << value;
        EXPECT_EQ (panel.getCurrentIndex(), (int) value);
    }
    EXPECT_EQ (clicks.count, 0) << "a value from the host runs no click handler";
    EXPECT_EQ (lone.plain ("ptrn_snap"), 0.0f);

    for (int i = 0; i < PatternButtonPanel::numButtons; ++i)
        panel.getButton (i).removeListener (&clicks);

    // Outside an editor a right press does nothing, and never chooses the pattern.
    qvtest::MouseEvents::rightClick (panel.getButton (4));
    EXPECT_EQ (litSnapshots (panel), std::vector<int> { 0 });
}

TEST (PatternPage, ARightPressOffersTheCopyMenuAndAChoiceLeavesTheCurrentPattern)
{
    // The rig comes before the editor because the editor is opened on its processor and must be
    // closed first.
    qvtest::ProcessorRig rig;
    // Shared with the editor, so the test can still read which menus were shown and choose from
    // them.
    auto menus = std::make_shared<qvtest::FakePopupMenuSeam>();
    qvtest::OpenedEditor editor (rig.processor());
    editor->setPopupMenuSeam (menus);
    auto& panel = editor->getFooter().getPatternPage().getSnapshotPanel();
    auto& bank = rig.bank();

    rig.setStep ("grid_slicestep", 3, 7.0f); // pattern 1, the current one, now differs from pattern 5
    // Guards the final comparison: if the two patterns were equal already, the check after the
    // copy would pass even if nothing had been copied.
    ASSERT_FALSE (bank.getPatternTree (0).isEquivalentTo (bank.getPatternTree (4)));

    auto& five = panel.getButton (4);
    qvtest::MouseEvents::rightClick (five);
    ASSERT_EQ (menus->shown.size(), 1u);
    EXPECT_EQ (menus->shown[0].options.getTargetComponent(), &five);
    juce::PopupMenu::MenuItemIterator top (menus->shown[0].menu);
    ASSERT_TRUE (top.next());
    EXPECT_EQ (top.getItem().text, "Copy pattern 5 & paste it to");
    ASSERT_NE (top.getItem().subMenu, nullptr);
    // Item IDs in the submenu are pattern numbers counted from 1, while the bank's trees count
    // from 0. Pattern 5 is therefore item 5, button 4 and tree 4, and item 1, chosen below, pastes
    // onto tree 0.
    for (juce::PopupMenu::MenuItemIterator it (*top.getItem().subMenu); it.next();)
        EXPECT_NE (it.getItem().itemID, 5) << "no item for the pattern itself";
    EXPECT_EQ (litSnapshots (panel), std::vector<int> { 0 }) << "the press chose nothing";

    ASSERT_TRUE (menus->choose (1));
    EXPECT_TRUE (bank.getPatternTree (0).isEquivalentTo (bank.getPatternTree (4))) << "pattern 5 copied onto pattern 1";
    // Copying changes the contents of a pattern, not the selection, so the parameter must still
    // hold index 0.
    EXPECT_EQ (rig.processor().getValueTreeState().getRawParameterValue ("ptrn_snap")->load(), 0.0f);
    EXPECT_EQ (litSnapshots (panel), std::vector<int> { 0 });
}

TEST (PatternPage, TheNoteRangeFollowsTheHostAndShowsWhileMidiIsOn)
{
    struct Case { HostType host; const char* range; };
    // Each range spans two octaves, which is 24 notes; only the octave number in the text differs
    // between hosts. An unknown host gets the lowest numbering.
    const Case cases[] = { { HostType::UnknownHost, "C0~B1" }, { HostType::BitwigStudio, "C0~B1" },
                           { HostType::Reaper, "C1~B2" }, { HostType::AvidProTools, "C1~B2" },
                           { HostType::FruityLoops, "C2~B3" } };

    for (const auto& c : cases)
    {
        // Installed before the page is built and removed after it is destroyed, so the page meets
        // this host whenever it asks.
        const PretendHost host (c.host);
        LonePage lone;
        EXPECT_EQ (lone.page.getMidiLabel().getText(), juce::String ("Pattern select with midi notes ") + c.range) << c.range;
    }

    // Shown exactly while "Midi" is on, by click and by parameter.
    LonePage lone;
    auto& midi = lone.page.getMidiButton();
    auto& label = lone.page.getMidiLabel();
    struct Step { std::function<void()> act; bool on; };
    // The empty first action checks the initial state. The clicks and the host changes each go on
    // and then off, so both routes are seen in both directions.
    const Step steps[] = {
        { [] {}, false },
        { [&] { clickCentre (midi); }, true },
        { [&] { clickCentre (midi); }, false },
        { [&] { lone.hostSets ("ptrn_snapmidi", 1.0f); }, true },
        { [&] { lone.hostSets ("ptrn_snapmidi", 0.0f); }, false },
    };
    int n = 0;
    for (const auto& step : steps)
    {
        step.act();
        EXPECT_EQ (midi.getToggleState(), step.on) << "step " << n;
        // isVisible reports the component's own flag and ignores its parents, so this works
        // although the page is never put on a screen.
        EXPECT_EQ (label.isVisible(), step.on) << "step " << n;
        EXPECT_EQ (lone.plain ("ptrn_snapmidi"), step.on ? 1.0f : 0.0f) << "step " << n;
        ++n;
    }

    // A page built with the switch on shows the label from the start.
    LonePage onAtStart;
    onAtStart.hostSets ("ptrn_snapmidi", 1.0f);
    // The host's change above reached a page that already existed. A second page over the same
    // state has to read the switch while it is being built, with no later change to prompt it.
    QvTrenzo_Footer_PatternPanel second (onAtStart.processor.getValueTreeState(), onAtStart.processor.chainerPositionValue);
    EXPECT_TRUE (second.getMidiLabel().isVisible());
}

//==============================================================================
TEST (PatternChainer, TheChainWindowAndTheSectionShown)
{
    LonePage lone;
    auto& page = lone.page;
    // Collects the steps at full alpha and insists that the others are at the dimmed 0.1. JUCE
    // stores alpha in 8 bits, and 0.1 of 255 is 25.5, so it reads back as about 0.098 or 0.102;
    // hence the tolerance. Full alpha survives exactly.
    auto brightSteps = [&]
    {
        std::set<int> bright;
        for (int i = 0; i < 64; ++i)
        {
            const auto alpha = page.getStepCombo (i).getAlpha(); // kept in 8 bits
            EXPECT_TRUE (alpha == 1.0f || std::abs (alpha - 0.1f) < 0.01f) << i << " " << alpha;
            if (alpha == 1.0f)
                bright.insert (i);
        }
        return bright;
    };
    std::set<int> all;
    for (int i = 0; i < 64; ++i)
        all.insert (i);

    // The window: start and size set by the host, and by choosing in the boxes.
    struct Window { std::function<void()> set; std::set<int> bright; };
    // Both parameters are zero-based indices, so a size of 2 means three steps, and the window
    // wraps after step 63: start 63 with size 2 lights 63, 0 and 1. The third row keeps start 63
    // and covers all 64 steps; the last keeps start 10 and gives 10, 11 and 12.
    const Window windows[] = {
        { [] {}, { 0, 1, 2, 3 } }, // the defaults: start 1, size 4
        { [&] { lone.hostSets ("ptrn_chn_strt", 63.0f); lone.hostSets ("ptrn_chn_size", 2.0f); }, { 63, 0, 1 } },
        { [&] { lone.hostSets ("ptrn_chn_size", 63.0f); }, all },
        { [&] { choose (page.getStartCombo(), 10); choose (page.getSizeCombo(), 0); }, { 10 } },
        { [&] { choose (page.getSizeCombo(), 2); }, { 10, 11, 12 } },
    };
    int n = 0;
    for (const auto& w : windows)
    {
        w.set();
        EXPECT_EQ (brightSteps(), w.bright) << "window " << n++;
    }
    EXPECT_EQ (lone.plain ("ptrn_chn_strt"), 10.0f);
    EXPECT_EQ (lone.plain ("ptrn_chn_size"), 2.0f);

    // Sections: the boxes and the header numbers change at once, whichever side chose them.
    auto& sections = page.getSectionPanel();
    struct Section { std::function<void()> choose; int shown; };
    const Section chosen[] = {
        { [] {}, 0 },
        { [&] { clickCentre (sections.getButton (2)); }, 2 },
        { [&] { lone.hostSets ("ptrn_chn_sec", 3.0f); }, 3 },
        { [&] { clickCentre (sections.getButton (0)); }, 0 },
        { [&] { clickCentre (sections.getButton (1)); }, 1 },
    };
    for (const auto& s : chosen)
    {
        // Calls the row's own action, not the free function of the same name. Nothing is pumped
        // between it and the checks, so boxes and headers must already have changed when it
        // returns.
        s.choose();
        SCOPED_TRACE ("section " + juce::String (s.shown));
        EXPECT_EQ (lone.plain ("ptrn_chn_sec"), (float) s.shown);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (sections.getButton (k).getToggleState(), k == s.shown) << k;
        // All 64 boxes exist throughout and a section only shows its 16. Box 20 belongs to section
        // 1, as 20 / 16 is 1, under the header numbered 17 + 20 % 16 = 21.
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (page.getStepCombo (i).isVisible(), i / 16 == s.shown) << i;
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ (page.getHeaderText (k), juce::String (16 * s.shown + k + 1)) << k;
    }
    EXPECT_EQ (brightSteps(), (std::set<int> { 10, 11, 12 })) << "the window does not follow the section";

    // A step box chooses the pattern its chainer step plays.
    choose (page.getStepCombo (20), 23);
    // Boxes count from 0 but these parameter ids count from 1, so box 20 writes the id ending in
    // 21. The value is the zero-based pattern index.
    EXPECT_EQ (lone.plain ("ptrn_chn_stpsnap21"), 23.0f);
}

TEST (PatternChainer, TheLightFollowsThePositionInTheSectionShownWhilePowerIsOn)
{
    LonePage lone;
    auto& page = lone.page;
    auto& led = page.getStepLed();
    auto& position = lone.processor.chainerPositionValue;
    ASSERT_FALSE (page.getPowerButton().getToggleState());
    EXPECT_TRUE (led.isVisible()) << "shown when the page is built, whatever Power holds";

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool stripShown;
        int column; // -1: the light goes out
    };
    // A position p lights column p - 16 * section when that lies in 0 to 15, and otherwise the
    // light goes out. With section 2 shown, 35 gives 3, 47 gives 15, and 31 falls just short.
    // Choosing a section doesn't move the light; a new position or turning Power on does. So 40
    // puts it out while section 3 is shown, returning to section 2 leaves it out, and Power on
    // then shows 40 - 32 = 8.
    const Step steps[] = {
        { "Power on", [&] { clickCentre (page.getPowerButton()); }, true, -1 }, // the position is -1
        { "position 5", [&] { position = 5; }, true, 5 },
        { "position 15", [&] { position = 15; }, true, 15 },
        { "position 16, outside section 1", [&] { position = 16; }, true, -1 },
        { "position 2", [&] { position = 2; }, true, 2 },
        { "section 33 - 48: the light stays", [&] { clickCentre (page.getSectionPanel().getButton (2)); }, true, 2 },
        { "position 35", [&] { position = 35; }, true, 3 },
        { "position 47", [&] { position = 47; }, true, 15 },
        { "position 31", [&] { position = 31; }, true, -1 },
        { "position 32", [&] { position = 32; }, true, 0 },
        { "Power off", [&] { clickCentre (page.getPowerButton()); }, false, 0 },
        { "section 49 - 64 while off: the light stays", [&] { clickCentre (page.getSectionPanel().getButton (3)); }, false, 0 },
        { "position 40 while off", [&] { position = 40; }, false, -1 },
        { "section 33 - 48 while off: still out", [&] { clickCentre (page.getSectionPanel().getButton (2)); }, false, -1 },
        { "Power on shows the position at once", [&] { clickCentre (page.getPowerButton()); }, true, 8 },
        { "Power off by the host", [&] { lone.hostSets ("ptrn_chn_onoff", 0.0f); }, false, 8 },
        { "on by the host", [&] { position = 44; lone.hostSets ("ptrn_chn_onoff", 1.0f); }, true, 12 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        // Checked without pumping, as the strip has to appear or vanish with the switch itself.
        // The light may animate, so it gets a bounded time to settle.
        EXPECT_EQ (led.isVisible(), step.stripShown);
        if (step.column >= 0)
            EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return lightAt (led, step.column); }, qvtest::MessagePump::eventBoundMs));
        else
            EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return lightOut (led); }, qvtest::MessagePump::eventBoundMs));
        EXPECT_EQ (lone.plain ("ptrn_chn_onoff"), step.stripShown ? 1.0f : 0.0f);
    }

    // The same position again restarts nothing.
    ASSERT_TRUE (lightAt (led, 12));
    // Forces another update while the position is still 44, which is column 12 in section 2. An
    // update that started its animation regardless would leave the strip moving here.
    led.triggerAsyncUpdate();
    qvtest::MessagePump::dispatchPending();
    EXPECT_FALSE (led.isMoving());
    EXPECT_TRUE (lightAt (led, 12));

    // A lit light keeps its column through a resize.
    page.setSize (1400, 260);
    // The columns are read afresh from the resized strip, so a light left at its old pixel bounds
    // would fail this.
    EXPECT_TRUE (lightAt (led, 12));
}

//==============================================================================
TEST (PatternPage, AreasOfAThousandByTwoHundredPageAndOfTinyPages)
{
    LonePage lone;
    auto& page = lone.page;
    // Bounds are relative to each component's own parent. Box 17 is laid out although its section
    // is hidden; it sits in column 17 % 16 = 1, one cell of 28 pixels right of box 0. Snapshot
    // button 13 is likewise second in the second row, at x 5 + 20 and y 1 + 62.
    const std::pair<juce::Component*, Rect> placed[] = {
        { &page.getSnapshotPanel(), { 7, 68, 250, 125 } },
        { &page.getMidiButton(), { 13, 9, 34, 51 } },
        { &page.getMidiLabel(), { 51, 9, 164, 51 } },
        { &page.getChainerLabel(), { 264, 20, 62, 70 } },
        { &page.getPowerButton(), { 331, 20, 31, 70 } },
        { &page.getSyncToggle(), { 264, 107, 98, 81 } },
        { &page.getIncCombo(), { 371, 26, 115, 67 } },
        { &page.getStartCombo(), { 371, 107, 55, 67 } },
        { &page.getSizeCombo(), { 431, 107, 55, 67 } },
        { &page.getStepCombo (0), { 499, 83, 26, 83 } },
        { &page.getStepCombo (17), { 527, 83, 26, 83 } },
        { &page.getStepLed(), { 498, 2, 448, 31 } },
        { &page.getSectionPanel(), { 955, 14, 36, 172 } },
        { &page.getSnapshotPanel().getButton (0), { 5, 1, 20, 62 } },
        { &page.getSnapshotPanel().getButton (13), { 25, 63, 20, 62 } },
        { &page.getSectionPanel().getButton (0), { 1, 4, 34, 41 } },
        { &page.getSectionPanel().getButton (3), { 1, 127, 34, 41 } },
    };
    for (const auto& [component, bounds] : placed)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getTitle();
    EXPECT_EQ (page.getGridCells()[0], Rect (498, 34, 28, 49));
    // The strip is 448 pixels wide, 16 columns of 28, and starts at x 498 like the grid, so the
    // last column at 420 stands over the last step box.
    EXPECT_EQ (page.getStepLed().getColumns()[15], Rect (420, 0, 28, 31));

    // A std::function because the lambda calls itself through the captured variable, which an auto
    // variable would not allow.
    std::function<void (juce::Component&, int)> allSizesAtLeastZero = [&] (juce::Component& c, int w)
    {
        for (auto* child : c.getChildren())
        {
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << w << " " << child->getName();
            allSizesAtLeastZero (*child, w);
        }
    };

    for (const auto w : { 1000, 301, 40, 7, 1, 0 })
    {
        SCOPED_TRACE (w);
        // The integer division gives heights 200, 60, 8, 1, 0 and 0, so the last widths also cover
        // a page with no height.
        page.setSize (w, w / 5);
        allSizesAtLeastZero (page, w);
        const auto& cells = page.getGridCells();
        // Fatal on purpose: the loop below indexes up to 31, the first 16 being the header row and
        // the rest the row of step boxes.
        ASSERT_EQ (cells.size(), 32);
        for (int k = 0; k < 16; ++k)
        {
            EXPECT_EQ (cells[k].getWidth(), cells[0].getWidth()) << k;
            // Positions are exact multiples of one whole-pixel width, so rounding can't open gaps
            // or make columns drift apart at odd widths such as 301.
            EXPECT_EQ (cells[k].getX(), cells[0].getX() + k * cells[0].getWidth()) << k;
            EXPECT_EQ (cells[16 + k].getX(), cells[k].getX()) << k;
            EXPECT_EQ (cells[16 + k].getY(), cells[k].getBottom()) << k;
        }
    }
}

//==============================================================================
TEST (PatternPageWhilePlaying, TheChainerAndItsLightAddNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    // At 240 bpm a sixteenth lasts 60 / 240 / 4 = 0.0625 s, or 3000 samples at 48 kHz, so the
    // chainer moves every 12000 samples.
    qvtest::ProcessorRig rig (48000.0, 512, 240.0);
    ASSERT_TRUE (rig.load (fixtures.writeSine ("chainer", 220.0, 1.0, 48000.0, 1, 0.9f)));
    rig.setSlices ({ 0.0, 0.5 });
    rig.playSliceInEveryPattern (0);
    // Sixteenth steps at 240 bpm and a new chainer step every 4: it moves within the blocks counted.
    rig.setAll ({ { "seq_spd", 0.0f }, { "ptrn_chn_onoff", 1.0f }, { "ptrn_chn_inc", 2.0f }, { "ptrn_chn_size", 7.0f } });
    rig.playHead().setPlaying (true);
    // Gets playback under way before the baseline, so that starting up isn't part of either count.
    rig.host().render (4096);

    // The baseline must be taken before the editor is opened, because the later lock count is
    // compared with it.
    const auto without = qvtest::countQuietCallbacks (rig);
    // Without a working lock counter both counts could be zero, and their equality would prove
    // nothing.
    ASSERT_TRUE (qvtest::LockCounter::isActive());

    // Set before the editor is created so that it opens with the pattern page showing, which the
    // assertion below confirms.
    rig.processor().getValueTreeState().state.getChildWithName ("uistate").setProperty ("footer_panel", 1.0, nullptr);
    qvtest::OpenedEditor editor (rig.processor());
    auto& page = editor->getFooter().getPatternPage();
    ASSERT_TRUE (page.isVisible());
    ASSERT_TRUE (page.getPowerButton().getToggleState());

    std::set<int> positionsSeen;
    // The function passed in does the interface's share of the work between counts: it publishes
    // the position, records what is shown and takes a snapshot of the whole editor, light
    // included.
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        rig.publish(); // as the processor's message-thread poll does
        positionsSeen.insert (rig.chainerPositionShown());
        qvtest::ComponentSnapshot shot (*editor);
    });

    // Shows that the measurement covered a moving chainer; with a single position the counts would
    // say nothing about the light following it.
    EXPECT_GT (positionsSeen.size(), 1u) << "the chainer moved while the page showed";
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Compared with the baseline rather than with zero, so locks the callback takes without an
    // editor don't count against the page.
    EXPECT_EQ (with.locks, without.locks);
}
