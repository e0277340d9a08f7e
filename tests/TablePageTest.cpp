/*
 * Drives the table page through its mouse handlers, from bars and menu boxes to shape popups, and
 * checks the parameters, gestures, layout, pixels and sound that result. PageRig opens an editor
 * on a processor and sends the popups into a component of its own, so most tests need no desktop
 * window. Edits travel from a widget to the parameter, partly through queued messages, which is
 * why many checks pump the message loop first. Host changes travel the other way and reach the
 * widgets at a poll. The last two tests use real desktop call-outs, and the very last also the X
 * server's pointer.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/voice/ShapeCurveLibrary.h"
#include "grid/QvCustomComboBox_Wave2.h"
#include "grid/WavePanelViewPort2.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/GestureCounter.h"
#include "harness/ImageProbes.h"
#include "harness/LookLifetime.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "harness/X11Pointer.h"
#include "patterns/QvTrenzo_TableAcc_MainPanel.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// The "TABLE/ACC" page inside a real editor, edited with mouse events made in code; parameters are
// read back from the processor, and what the shape tables choose is heard through processBlock.
namespace
{
using Mouse = qvtest::MouseEvents;
using Pump = qvtest::MessagePump;
using Page = QvTrenzo_TableAcc_MainPanel;
using Rect = juce::Rectangle<int>;
using PointF = juce::Point<float>;

/** The table page of an opened editor, its tab in front. Shape popups open as call-outs inside
    `screen`, a component standing in for the desktop, and are counted. */
struct PageRig
{
    // Width 705 goes with height 442 and another width with 738, so pass 705 or the width that
    // suits 738. The processor is only referenced and must outlive the rig.
    explicit PageRig (QvtrenzoAudioProcessor& p, int width = 705) : processor (p), editor (p)
    {
        screen.setSize (2000, 1200);
        editor->setSize (width, width == 705 ? 442 : 738);
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::tableTab);
        // The launcher captures this, so a rig must stay at its address while its editor is open.
        // Giving JUCE a parent makes the call-out a child of screen instead of a desktop window;
        // it owns the popup and deletes itself once dismissed.
        for (int t = 0; t < 2; ++t)
            page().getShapeTable (t).setShapeCallOutLauncher ([this] (std::unique_ptr<juce::Component> popup, Rect area)
            {
                ++launches;
                return &juce::CallOutBox::launchAsynchronously (std::move (popup), area, &screen);
            });
    }

    ~PageRig()
    {
        // The editor goes first, since its page holds the launcher that uses this rig. Dismissed
        // call-outs are deleted by later messages, so the loop is pumped until none is left in
        // screen.
        editor.close();
        Pump::pumpUntil ([this] { return screen.getNumChildComponents() == 0; }, Pump::eventBoundMs);
    }

    Page& page() { return *editor->getMainPanel().getTablePage(); }

    // Returns a reference for direct use; a misspelt id is reported with its name.
    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
    float get (const juce::String& id)
    {
        // The parameter holds a value from 0 to 1. It is converted to the plain range here, so 0.5
        // of a range from 0 to 100 reads as 50.
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }
    /** As a host sets it; the widgets follow at the next poll, taken now. */
    void automate (const juce::String& id, float plainValue)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
        QvAttachmentPoller::pollNow();
    }

    /** Presses on the area of shape box `entry` of shape table `table`, as the user clicks the box. */
    void pressShapeBox (int table, int entry)
    {
        // The events go to the table, in its coordinates, and not to the box: the table itself
        // finds the box under the pointer.
        auto& t = page().getShapeTable (table);
        Mouse::press (t, t.getMenuAreas()[entry].getCentre().toFloat());
        Mouse::release (t, t.getMenuAreas()[entry].getCentre().toFloat());
    }

    /** The popups open in `screen`, newest last. */
    WavePanelViewPort2* openPopup()
    {
        // Searches from the front child backwards and passes over hidden call-outs, because a
        // dismissed one can remain a child until its deletion message runs. The result is null
        // when no visible call-out holds a popup.
        for (int i = screen.getNumChildComponents(); --i >= 0;)
            if (auto* callOut = dynamic_cast<juce::CallOutBox*> (screen.getChildComponent (i)); callOut != nullptr && callOut->isVisible())
                for (auto* child : callOut->getChildren())
                    if (auto* popup = dynamic_cast<WavePanelViewPort2*> (child))
                        return popup;
        return nullptr;
    }

    QvtrenzoAudioProcessor& processor;
    // Declared before editor, so it is destroyed after it: members go in reverse order, and
    // call-outs opened by the page live in here.
    juce::Component screen;
    qvtest::OpenedEditor editor;
    int launches = 0;
};

/** A four-bar surface of the page and the parameter family its bars edit. */
struct Surface
{
    const char* name;
    // Looks the bars up in a given page, so the table below can be a constant built before there
    // is an editor.
    std::function<QvMultiSliderBase& (Page&)> bars;
    const char* prefix;
    // Top of the parameter's plain range. Dividing by it lets the tests use the same fractions for
    // the 0 to 100 weights and the 0 to 1 accents.
    float maximum;
};

const Surface surfaces[] = {
    { "slice table 1", [] (Page& p) -> QvMultiSliderBase& { return p.getSliceTable (0).getWeightBars(); }, "slctable1_slice", 100.0f },
    { "shape table 2", [] (Page& p) -> QvMultiSliderBase& { return p.getShapeTable (1).getWeightBars(); }, "shptable2_shape", 100.0f },
    { "accent", [] (Page& p) -> QvMultiSliderBase& { return p.getAccentEditor().getBars(); }, "acc_slider", 1.0f },
};

// Bars count from 0 and parameter ids from 1: bar 0 of the accent surface is "acc_slider1".
juce::String idOf (const Surface& s, int bar) { return s.prefix + juce::String (bar + 1); }

/** The panel height at which a bar takes `fraction` of its range: the top edge of the bars is the
    maximum, two pixels above their bottom edge the minimum. */
float heightFor (QvMultiSliderBase& bars, float fraction)
{
    // The first bar stands for the whole row, which works as long as the bars share their top and
    // bottom. For a bar at y 1 and 54 high, the minimum lies at 55 - 2 = 53, so a fraction of 0.25
    // gives 1 + 0.75 * 52 = 40.
    const auto area = bars.getBarAreas().getFirst();
    const auto top = (float) area.getY(), bottom = (float) area.getBottom() - 2.0f;
    return top + (1.0f - fraction) * (bottom - top);
}

float centreX (QvMultiSliderBase& bars, int bar) { return (float) bars.getBarAreas()[bar].getCentreX(); }
// The middle of the space between a bar and its right neighbour. It reads leftBar + 1, so with
// four bars leftBar may be 0 to 2.
float gapX (QvMultiSliderBase& bars, int leftBar)
{
    return 0.5f * (float) (bars.getBarAreas()[leftBar].getRight() + bars.getBarAreas()[leftBar + 1].getX());
}
} // namespace

//==============================================================================
TEST (TablePage, ADragAcrossTheBarsSetsEachCrossedBarAndTheReleaseEndsEveryGesture)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);
    qvtest::GestureCounter gestures (processor);

    for (const auto& surface : surfaces)
    {
        // From all zero (a table nobody has weighted yet) and from the middle.
        for (const auto start : { 0.0f, 0.5f })
        {
            SCOPED_TRACE (juce::String (surface.name) + " from " + juce::String (start));
            auto& bars = surface.bars (rig.page());
            // An unlaid page would give bars with no height, and the fractions below would then
            // have no distinct positions.
            ASSERT_GT (bars.getHeight(), 20);
            for (int i = 0; i < 4; ++i)
                rig.automate (idOf (surface, i), start * surface.maximum);
            // Cleared after the automation above, so that the counts come from the mouse alone.
            gestures.reset();
            auto value = [&] (int bar) { return rig.get (idOf (surface, bar)) / surface.maximum; };
            constexpr float near = 0.03f;

            // Press on bar 1, drag right across 2 to 4; in the gaps the pointer is at the very
            // top, which would set a bar to its maximum.
            Mouse::press (bars, { centreX (bars, 0), heightFor (bars, 0.75f) });
            for (int gap = 0; gap < 3; ++gap)
            {
                auto all = [&] { return std::vector<float> { value (0), value (1), value (2), value (3) }; };
                // The values are copied before the pointer enters the gap. A gap that wrongly
                // counted as part of a bar would show as a jump to 1.
                const auto before = all();
                Mouse::dragPath (bars, { { gapX (bars, gap), heightFor (bars, 1.0f) } });
                EXPECT_EQ (all(), before) << "in gap " << gap + 1;
                // Bars 2, 3 and 4 get 0.25, 0.5 and 0.4. Neighbours differ, so a value that lands
                // on the wrong bar is noticed.
                Mouse::dragPath (bars, { { centreX (bars, gap + 1), heightFor (bars, gap == 0 ? 0.25f : gap == 1 ? 0.5f : 0.4f) } });
            }
            EXPECT_NEAR (value (0), 0.75f, near);
            EXPECT_NEAR (value (1), 0.25f, near);
            EXPECT_NEAR (value (2), 0.5f, near);
            EXPECT_NEAR (value (3), 0.4f, near);

            const auto index = [&] (int bar) { return rig.parameter (idOf (surface, bar)).getParameterIndex(); };
            // With the button down, the last bar has one begin more than it has ends. The release
            // must supply the missing end, or a host would go on treating the parameter as held.
            EXPECT_EQ (gestures.getBegins (index (3)), gestures.getEnds (index (3)) + 1) << "bar 4 still held";
            Mouse::release (bars, { centreX (bars, 3), heightFor (bars, 0.4f) });
            for (int i = 0; i < 4; ++i)
            {
                // At least one begin proves that the bar was edited inside a gesture; equal counts
                // alone would also pass with none at all.
                EXPECT_GE (gestures.getBegins (index (i)), 1) << "bar " << i + 1;
                EXPECT_EQ (gestures.getBegins (index (i)), gestures.getEnds (index (i))) << "bar " << i + 1;
            }

            // Past both ends and above and below the bars.
            const auto w = (float) bars.getWidth(), h = (float) bars.getHeight();
            struct Step
            {
                PointF at;
                int bar;
                float expected;
            };
            // Positions left of the bars count as bar 1 and positions right of them as bar 4,
            // while heights are held to the range. The point 300 right of the edge and 40 above
            // the top thus sets bar 4 to exactly 1.
            const Step steps[] = {
                { { -30.0f, heightFor (bars, 0.6f) }, 0, 0.6f },
                { { -300.0f, heightFor (bars, 0.2f) }, 0, 0.2f },
                { { w + 30.0f, heightFor (bars, 0.7f) }, 3, 0.7f },
                { { w + 300.0f, -40.0f }, 3, 1.0f },
                { { w + 30.0f, h + 40.0f }, 3, 0.0f },
                { { centreX (bars, 1), -40.0f }, 1, 1.0f },
                { { centreX (bars, 2), h + 400.0f }, 2, 0.0f },
            };
            Mouse::press (bars, { centreX (bars, 1), heightFor (bars, 0.5f) });
            for (const auto& step : steps)
            {
                // Each step is checked before the next one, because bars 1 and 4 are set more than
                // once and only the last value would survive.
                Mouse::dragPath (bars, { step.at });
                // The ends are exact: a pointer above or below the bars gives the range's limits.
                const auto tolerance = step.expected == 0.0f || step.expected == 1.0f ? 0.0f : near;
                EXPECT_NEAR (value (step.bar), step.expected, tolerance) << "at " << step.at.toString() << ", bar " << step.bar + 1;
            }
            // The button comes up far below the component, and the gestures must end there as
            // well.
            Mouse::release (bars, steps[6].at);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (gestures.getBegins (index (i)), gestures.getEnds (index (i))) << "bar " << i + 1;
        }
    }
}

TEST (TablePage, TheWheelMovesOnlyTheBarUnderThePointerAndNothingOverAGap)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);

    for (const auto& surface : surfaces)
    {
        SCOPED_TRACE (surface.name);
        auto& bars = surface.bars (rig.page());
        // Starting in the middle leaves room to move both up and down.
        for (int i = 0; i < 4; ++i)
            rig.automate (idOf (surface, i), 0.5f * surface.maximum);
        auto values = [&]
        {
            std::vector<float> v;
            for (int i = 0; i < 4; ++i)
                v.push_back (rig.get (idOf (surface, i)));
            return v;
        };

        const auto before = values();
        // The pointer is between bars 2 and 3, where the nearest bar must not be taken instead.
        Mouse::wheel (bars, { gapX (bars, 1), heightFor (bars, 0.5f) }, 0.5f);
        EXPECT_EQ (values(), before) << "over a gap";

        for (const auto delta : { 0.5f, -0.5f })
        {
            const auto last = values();
            // The pointer is at 0.9 while the bar starts at 0.5. The wheel must step from the
            // bar's own value: if it set the bar to the pointer's height, the second turn,
            // downwards, would not lower it.
            Mouse::wheel (bars, { centreX (bars, 2), heightFor (bars, 0.9f) }, delta);
            const auto now = values();
            EXPECT_EQ (now[2] > last[2], delta > 0.0f) << delta;
            // Needed beside the comparison above, which an unmoved bar would satisfy on the
            // downward turn.
            EXPECT_NE (now[2], last[2]);
            for (int i : { 0, 1, 3 })
                EXPECT_EQ (now[(size_t) i], last[(size_t) i]) << "bar " << i + 1;
        }
    }
}

TEST (TablePage, SliceBoxesShowNoneAndSlicesOneToOne)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);

    const struct
    {
        int table, entry;
        float value;
        const char* text;
    } cases[] = { { 0, 0, 0.0f, "--" }, { 0, 3, 32.0f, "32" }, { 1, 1, 7.0f, "7" }, { 1, 3, 1.0f, "1" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto& box = rig.page().getSliceTable (c.table).getBox (c.entry);
        EXPECT_EQ (box.getName(), "slice");
        // "--" for the value 0 and the numbers 1 to 32 make 33 items.
        ASSERT_EQ (box.getNumItems(), 33);
        const auto id = "slctable" + juce::String (c.table + 1) + "_menu" + juce::String (c.entry + 1);

        // The host moves the box.
        rig.automate (id, 20.0f);
        EXPECT_EQ (box.getText(), "20");
        rig.automate (id, c.value);
        EXPECT_EQ (box.getText(), juce::String (c.text));

        // A choice in the box, as its list reports one, stores the value.
        rig.automate (id, 20.0f);
        // The item is found by its text and chosen by its id, so the test depends on no fixed
        // relation between id, index and value.
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == c.text)
                box.setSelectedId (box.getItemId (i));
        // setSelectedId notifies through a queued message by default, so the parameter changes
        // only once the loop has run.
        EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.get (id) == c.value; }, Pump::eventBoundMs)) << rig.get (id);
    }
}

TEST (TablePage, ShapeBoxesShowItemIForStoredShapeIAndItemFortyEightStoresNothing)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);
    auto& box = rig.page().getShapeTable (1).getBox (2);
    EXPECT_EQ (box.getName(), "shape");
    // Items 0 to 47 match the stored shapes one to one, and item 48 is an extra with no value of
    // its own.
    ASSERT_EQ (box.getNumItems(), 49);

    for (int v = 0; v <= 47; ++v)
    {
        rig.automate ("shptable2_menu3", (float) v);
        EXPECT_EQ (box.getSelectedItemIndex(), v);
    }

    // The last item has no shape: chosen anyhow, the parameter keeps its value and the box shows it.
    rig.automate ("shptable2_menu3", 24.0f);
    // The synchronous notification runs the listeners before the call returns, so the two checks
    // can follow without pumping. The box must have been set back to item 24 by then.
    box.setSelectedItemIndex (48, juce::sendNotificationSync);
    EXPECT_EQ (rig.get ("shptable2_menu3"), 24.0f);
    EXPECT_EQ (box.getSelectedItemIndex(), 24);

    // Two neighbours keep two values (an even spread of 49 items over 48 values gives them one).
    for (int item : { 24, 25 })
    {
        // Under an even spread, 24 * 47 / 48 = 23.5 and 25 * 47 / 48 = 24.48 would both round to
        // 24, and two shapes would share one value.
        box.setSelectedItemIndex (item, juce::sendNotificationSync);
        EXPECT_EQ (rig.get ("shptable2_menu3"), (float) item);
    }
}

TEST (TablePage, EachShapeChosenFromItsIconIsStoredDrawnAndPlayed)
{
    // A rising ramp as long as one step, played as one slice: what is heard tells where in the
    // slice the voice reads, which is the shape curve at the voice's phase.
    constexpr int length = 6000; // a sixteenth at 120 bpm and 48 kHz
    constexpr int outputDelay = 48;
    // Works out to about 0.992. It is divided out of the output before the ramp position is
    // computed.
    const auto gain = 1.0f - 2.0f * (64.0f / 127.0f - 0.5f);
    juce::AudioBuffer<float> ramp (1, length);
    // The ramp runs from 0.1 to just under 0.5. Because it starts above zero, silence would read
    // as position -0.25 and cannot pass for the start of the slice.
    for (int i = 0; i < length; ++i)
        ramp.setSample (0, i, 0.1f + 0.4f * (float) i / (float) length);

    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig audio (48000.0, 512);
    ASSERT_TRUE (audio.load (fixtures.writeBuffer ("ramp", ramp, 48000.0, 32)));
    audio.setSlices ({ 0.0 });
    audio.setStep ("grid_slicestep", 0, 0.0f);
    audio.setStep ("grid_wavestep", 0, 50.0f); // shape table 1
    // With a single weighted entry the table has only one possible pick, so the sound depends on
    // box 2 alone.
    audio.set ("shptable1_shape2", 100.0f);   // the one entry with a weight

    // Opened on the processor that the audio rig renders, so a click in the page changes what is
    // heard.
    PageRig rig (audio.processor());
    auto& table = rig.page().getShapeTable (0);
    auto& box = table.getBox (1);
    const juce::SharedResourcePointer<ShapeCurveLibrary> curves;

    for (int k = 1; k <= 48; ++k)
    {
        SCOPED_TRACE ("button " + juce::String (k));
        rig.pressShapeBox (0, 1);
        auto* popup = rig.openPopup();
        ASSERT_NE (popup, nullptr);
        // Buttons are indexed from 0 and labelled from 1: the button that reads 1 stores shape 0,
        // and the one that reads 48 stores shape 47.
        auto& button = popup->getShapePanel().getButton (k - 1);
        EXPECT_EQ (button.getButtonText(), juce::String (k)) << "the look draws shape k - 1 for it";
        button.triggerClick();

        const auto shape = k - 1;
        // triggerClick only posts the click, so the value arrives while messages are pumped. This
        // is an assertion because the sound cannot be judged with the wrong shape stored.
        ASSERT_TRUE (Pump::pumpUntil ([&] { return rig.get ("shptable1_menu2") == (float) shape; }, Pump::eventBoundMs));
        EXPECT_EQ (box.getSelectedItemIndex(), shape) << "the box draws the icon of its item index";
        // The old popup must be gone before the next round, or openPopup could return it instead
        // of the new one.
        EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.openPopup() == nullptr; }, Pump::eventBoundMs));

        // Playback is stopped, rendered on for a while and rewound, so that each shape is heard
        // from the start of the first step without the previous round's sound.
        audio.playHead().setPlaying (false);
        audio.host().render (4096);
        audio.playHead().setPositionPpq (0.0);
        audio.playHead().setPlaying (true);
        const auto out = audio.play (length);
        for (const auto phase : { 0.13, 0.21, 0.37, 0.44, 0.58, 0.66, 0.79, 0.87 })
        {
            // Phase 0.13 is 780 samples into the step, so with the delay and one more sample the
            // output is read at 829.
            const auto at = outputDelay + 1 + (int) (phase * length);
            // Undoes the gain and the ramp: a level of 0.2 after the gain is removed means (0.2 -
            // 0.1) / 0.4 = 0.25 of the slice. The tolerance of 0.01 equals 60 samples of the ramp.
            const auto heard = (out.getSample (0, at) / gain - 0.1f) / 0.4f;
            EXPECT_NEAR (heard, curves->evaluate (shape, phase), 0.01) << "phase " << phase;
        }
    }
}

TEST (TablePage, AShapeBoxClickedWhileItsPopupShowsClosesItAndOpensItAgain)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);
    auto* box = rig.page().getShapeTable (1).getShapeBox (3);
    ASSERT_NE (box, nullptr);
    rig.automate ("shptable2_menu4", 30.0f);

    rig.pressShapeBox (1, 3);
    ASSERT_EQ (rig.launches, 1);
    // A SafePointer turns null when its component is deleted, so the first call-out can still be
    // asked about after the second press.
    juce::Component::SafePointer<juce::CallOutBox> first (box->getOpenCallOut());
    ASSERT_NE (first, nullptr);
    ASSERT_NE (rig.openPopup(), nullptr);
    EXPECT_TRUE (rig.openPopup()->getShapePanel().getButton (30).getToggleState()) << "the stored shape ticked";

    rig.pressShapeBox (1, 3);
    // Two launches mean that the second press did not merely close the popup but opened a new one.
    EXPECT_EQ (rig.launches, 2);
    ASSERT_NE (box->getOpenCallOut(), nullptr);
    EXPECT_NE (box->getOpenCallOut(), first.getComponent());
    // Dismissal hides a call-out at once and deletes it later, so either state counts as closed
    // here. The deletion itself is awaited on the next line.
    EXPECT_TRUE (first == nullptr || ! first->isVisible()) << "the first one closed";
    EXPECT_TRUE (Pump::pumpUntil ([&] { return first == nullptr; }, Pump::eventBoundMs));
    EXPECT_EQ (rig.screen.getNumChildComponents(), 1);

    // A press between two boxes, on the title, or on a slice table opens nothing.
    auto& table = rig.page().getShapeTable (1);
    const auto boxes = table.getMenuAreas();
    // Three presses that must leave the launch count at 2: halfway between the first two boxes, on
    // the header, and on a box of a slice table, which has no shape popup.
    Mouse::press (table, { 0.5f * (float) (boxes[0].getRight() + boxes[1].getX()), (float) boxes[0].getCentreY() });
    Mouse::press (table, table.getHeaderArea().getCentre());
    auto& slices = rig.page().getSliceTable (1);
    Mouse::press (slices, slices.getMenuAreas()[0].getCentre().toFloat());
    EXPECT_EQ (rig.launches, 2);
}

TEST (TablePage, AShapeChosenAfterAWheelScrollClosesThePopupAtOnce)
{
    QvtrenzoAudioProcessor processor;
    PageRig rig (processor);

    for (int entry = 0; entry < QvTableComp::numEntries; ++entry)
    {
        SCOPED_TRACE ("box " + juce::String (entry + 1));
        rig.pressShapeBox (0, entry);
        auto* popup = rig.openPopup();
        ASSERT_NE (popup, nullptr);
        juce::Component::SafePointer<juce::CallOutBox> callOut (rig.page().getShapeTable (0).getShapeBox (entry)->getOpenCallOut());

        auto& panel = popup->getShapePanel();
        auto& under = panel.getButton (5);
        // Box 1 gets one notch and box 4 gets four. The wheel goes to a button, as it would under
        // a real pointer, and has to be passed up to the viewport to scroll the grid.
        for (int notch = 0; notch <= entry; ++notch)
            Mouse::wheel (under, under.getLocalBounds().getCentre().toFloat(), -0.2f);
        ASSERT_GT (popup->getViewport().getViewPositionY(), 0) << "the wheel scrolled the grid";

        // Each box gets its own shape, 30 to 33, so a choice stored under another box's id would
        // not match.
        const auto index = 30 + entry;
        Mouse::click (panel.getButton (index), panel.getButton (index).getLocalBounds().getCentre().toFloat());
        // Checked before messages are pumped: the popup must disappear within the click itself,
        // and only its deletion may wait.
        EXPECT_TRUE (callOut == nullptr || ! callOut->isVisible()) << "closed when the choice is made";
        EXPECT_TRUE (Pump::pumpUntil ([&] { return callOut == nullptr; }, Pump::eventBoundMs));
        EXPECT_TRUE (Pump::pumpUntil ([&] { return rig.get ("shptable1_menu" + juce::String (entry + 1)) == (float) index; }, Pump::eventBoundMs));
    }
    EXPECT_EQ (rig.screen.getNumChildComponents(), 0);
}

TEST (TablePageLifetime, ThePageDeletedWithAShapeCallOutOpenTakesItAlong)
{
    {
        QvtrenzoAudioProcessor processor;
        // Held by pointer so that the rig can be destroyed explicitly, after its checks and before
        // the processor it refers to.
        auto rig = std::make_unique<PageRig> (processor);
        rig->pressShapeBox (0, 0);
        juce::Component::SafePointer<WavePanelViewPort2> popup (rig->openPopup());
        ASSERT_NE (popup, nullptr);

        rig->editor.close();
        // Until JUCE deletes the call-out, a click on the popup reaches no box.
        if (popup != nullptr)
            popup->getShapePanel().getButton (5).triggerClick();
        // The posted click is dispatched during this pump, if the popup still exists. The
        // parameter must then still read 0, where a click that got through would have stored 5.
        EXPECT_TRUE (Pump::pumpUntil ([&] { return popup == nullptr; }, Pump::eventBoundMs));
        EXPECT_EQ (rig->screen.getNumChildComponents(), 0);
        EXPECT_EQ (rig->get ("shptable1_menu1"), 0.0f);
        rig.reset();
    }
    // Processor and rig are gone by now. Messages still queued are run first, since they may hold
    // the last references to the shared look or palette.
    Pump::dispatchPending();
    EXPECT_TRUE (qvtest::noLookOrPaletteAlive());
}

//==============================================================================
TEST (TablePageLayout, PageTablesAndBarsFollowTheirFractionsAtTwoSizes)
{
    const struct
    {
        int width, height;
        // In page order: slice tables 1 and 2, shape tables 1 and 2, then the accent editor. Sizes
        // are fractions of the page: 185 of 690 and 307 of 1150 are both about 0.27 of its width.
        Rect areas[5], accentTitle;
        // These are relative to the parent component, not to the page: bars to their bar row,
        // labels to the accent editor, and the rest to the table.
        Rect frame, weights, firstBox, lastBox, firstBar, lastBar, firstLabel, lastLabel;
    } cases[] = {
        { 690, 260,
          { { 22, 26, 185, 91 }, { 22, 143, 185, 91 }, { 251, 26, 185, 91 }, { 251, 143, 185, 91 }, { 480, 93, 185, 91 } },
          { 480, 65, 185, 27 },
          { 1, 1, 183, 89 }, { 9, 14, 167, 56 }, { 12, 72, 38, 13 }, { 135, 72, 38, 13 },
          { 1, 1, 39, 54 }, { 127, 1, 39, 54 }, { 2, 77, 43, 14 }, { 140, 77, 43, 14 } },
        { 1150, 435,
          { { 38, 44, 307, 152 }, { 38, 239, 307, 152 }, { 421, 44, 307, 152 }, { 421, 239, 307, 152 }, { 804, 156, 307, 152 } },
          { 804, 109, 307, 45 },
          { 3, 3, 301, 146 }, { 15, 26, 277, 91 }, { 18, 121, 63, 22 }, { 225, 121, 63, 22 },
          { 1, 1, 65, 89 }, { 211, 1, 65, 89 }, { 0, 130, 72, 22 }, { 234, 130, 72, 22 } },
    };

    QvtrenzoAudioProcessor processor;
    // The page needs only the parameter state, so it can be laid out without an editor and at
    // sizes of the test's choosing.
    Page page (processor.getValueTreeState());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        page.setSize (c.width, c.height);
        ASSERT_EQ (page.getPageAreas().size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (page.getPageAreas()[i], c.areas[i]) << i;
        EXPECT_EQ (page.getSliceTable (1).getBounds(), c.areas[1]);
        EXPECT_EQ (page.getShapeTable (0).getBounds(), c.areas[2]);
        EXPECT_EQ (page.getAccentEditor().getBounds(), c.areas[4]);
        EXPECT_EQ (page.getAccentTitleArea(), c.accentTitle);

        // One slice table and one shape table must match the same figures, since both kinds share
        // one layout.
        for (auto* table : { &page.getSliceTable (0), &page.getShapeTable (1) })
        {
            EXPECT_EQ (table->getFrameArea().toNearestInt(), c.frame);
            EXPECT_EQ (table->getWeightArea(), c.weights);
            EXPECT_EQ (table->getBox (0).getBounds(), c.firstBox);
            EXPECT_EQ (table->getBox (3).getBounds(), c.lastBox);
            EXPECT_EQ (table->getWeightBars().getBounds(), c.weights);
            EXPECT_EQ (table->getWeightBars().getBar (0).getBounds(), c.firstBar);
            EXPECT_EQ (table->getWeightBars().getBar (3).getBounds(), c.lastBar);
        }
        EXPECT_EQ (page.getAccentEditor().getLabelAreas().getFirst(), c.firstLabel);
        EXPECT_EQ (page.getAccentEditor().getLabelAreas().getLast(), c.lastLabel);
    }

    // A tiny page places nothing and no rectangle turns negative, down to every table size.
    page.setSize (3, 2);
    EXPECT_TRUE (page.getPageAreas().isEmpty());
    EXPECT_TRUE (page.getShapeTable (1).getBounds().isEmpty());
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (3, 40), juce::Point<int> (60, 4) })
    {
        SCOPED_TRACE (size.toString());
        QvTableComp table (false, 0);
        table.setSize (size.x, size.y);
        std::vector<Rect> all { table.getWeightArea(), table.getWeightBars().getBounds() };
        for (auto& r : table.getMenuAreas())
            all.push_back (r);
        for (auto& r : table.getWeightBars().getBarAreas())
            all.push_back (r);
        for (const auto& r : all)
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << r.toString();
        EXPECT_GE (table.getFrameArea().getWidth(), 0.0f);
        EXPECT_GE (table.getHeaderArea().getHeight(), 0.0f);
        if (! table.getBounds().isEmpty())
        {
            const qvtest::ComponentSnapshot shot (table); // paints without a fault
        }
    }
}

TEST (TablePageLayout, AccentNumbersStandCentredUnderTheirBarsAndVanishWhenTooShort)
{
    QvAccEditorComp accent;
    // Most of these widths do not divide by four. Labels must take the bars' rounded positions and
    // widths; dividing the width a second time could put them a pixel off.
    for (const auto width : { 37, 100, 185, 213, 307, 999 })
    {
        SCOPED_TRACE (width);
        accent.setSize (width, 150);
        auto& bars = accent.getBars();
        // The bars start at the editor's origin, so bar positions and label positions can be
        // compared without conversion.
        EXPECT_EQ (bars.getBounds(), Rect (0, 0, width, accent.getSliderArea().getHeight()));
        ASSERT_EQ (accent.getLabelAreas().size(), 4);
        for (int i = 0; i < 4; ++i)
        {
            const auto label = accent.getLabelAreas()[i];
            EXPECT_EQ (label.getX(), bars.getBar (i).getX()) << i;
            EXPECT_EQ (label.getWidth(), bars.getBar (i).getWidth()) << i;
            EXPECT_GE (label.getY(), bars.getBottom()) << "under the bars";
        }
    }

    for (const auto height : { 5, 1 })
    {
        SCOPED_TRACE (height);
        // Too little height for numbers: the bars take all of it and the labels stay in the list
        // with height 0, so code that walks the four labels still works.
        accent.setSize (120, height);
        EXPECT_EQ (accent.getSliderArea().getHeight(), height) << "the bars take the whole height";
        for (const auto& label : accent.getLabelAreas())
            EXPECT_EQ (label.getHeight(), 0);
        const qvtest::ComponentSnapshot shot (accent); // paints without a fault
    }
}

//==============================================================================
TEST (TablePageAppearance, ThePageDrawsFramesTitlesShapeIconsAndAccentNumbers)
{
    QvtrenzoAudioProcessor processor;
    const juce::SharedResourcePointer<QvColourPalette> palette;
    for (const auto width : { 705, 1176 })
    {
        SCOPED_TRACE (width);
        PageRig rig (processor, width);
        // Set before the snapshot, because a picture taken earlier would show the old values.
        rig.automate ("shptable1_menu1", 12.0f);
        rig.automate ("shptable1_menu2", 0.0f);
        rig.automate ("slctable2_menu3", 17.0f);
        rig.automate ("slctable1_slice2", 80.0f);
        rig.automate ("acc_slider3", 0.3f);

        auto& e = *rig.editor;
        const qvtest::ComponentSnapshot shot (e);
        EXPECT_TRUE (shot.keep ("editor-table-" + juce::String (width)));
        // Turns a component's own rectangle into editor coordinates, which are those of the one
        // picture taken of the whole editor.
        auto within = [&] (juce::Component& c, Rect r) { return e.getLocalArea (&c, r); };

        for (int t = 0; t < 2; ++t)
        {
            for (auto* table : { &rig.page().getSliceTable (t), &rig.page().getShapeTable (t) })
            {
                SCOPED_TRACE (table->getTitle());
                const auto accent = (*palette)[table->isSliceTable() ? QvColourPalette::sliceTable : QvColourPalette::shapeTable];
                const auto header = within (*table, table->getHeaderArea().toNearestInt());
                ASSERT_GT (header.getHeight(), 4);
                // The rim left of the title, in the accent's gradient; the title written in the light colour.
                const auto rim = shot.at (header.getX() + 3, header.getCentreY());
                // Only the hue is compared, because a gradient may change the brightness along the
                // rim. JUCE hues run from 0 to 1, so 0.05 is a twentieth of the colour circle.
                EXPECT_LT (std::abs (rim.getHue() - accent.getHue()), 0.05f) << rim.toString();
                EXPECT_GT (qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::light], header, 60), 10);
                // Inside the rim the frame leaves the page's own background, as just outside it.
                const auto inside = within (*table, table->getWeightArea());
                const auto outside = within (*table, table->getFrameArea().toNearestInt()).getX() - 2;
                // One pixel just left of the weight bars is compared with one just outside the
                // frame in the same row, so a background that varies with height does not disturb
                // the result.
                EXPECT_TRUE (shot.isFilledWith ({ inside.getX() - 2, inside.getY() + 2, 1, 1 }, shot.at (outside, inside.getY() + 2), 6));
            }
        }

        // Shape 12's icon in box 1 and the straight line of "--" in box 2, both in the light colour.
        auto& shapes = rig.page().getShapeTable (0);
        for (int entry : { 0, 1 })
        {
            const auto box = within (shapes.getBox (entry), shapes.getBox (entry).getLocalBounds());
            EXPECT_GT (qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::light], box, 60), 6) << entry;
            EXPECT_GT (qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::shapeTable], box, 30), box.getHeight())
                << "the box filled in the table's colour";
            // The left 14 percent of the box, inside its border, where a number would begin. For a
            // box 38 wide that is 5 columns.
            const Rect textPlace (box.getX() + 1, box.getY() + 1, (int) (0.14f * (float) box.getWidth()), box.getHeight() - 2);
            EXPECT_EQ (qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::light], textPlace, 60), 0)
                << "the number stays hidden: the icon stands for it";
        }
        auto& slices = rig.page().getSliceTable (1);
        EXPECT_GT (qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::light],
                                             within (slices.getBox (2), slices.getBox (2).getLocalBounds()), 60), 10) << "17";

        // The numbers 1 to 4 in their frames under the accent bars.
        auto& accent = rig.page().getAccentEditor();
        for (const auto& label : accent.getLabelAreas())
            EXPECT_TRUE (shot.hasDrawingIn (within (accent, label).reduced (2), 3)) << label.toString();
        EXPECT_TRUE (shot.hasDrawingIn (within (rig.page(), rig.page().getAccentTitleArea()), 6)) << "ACCENT";
    }
}

//==============================================================================
TEST (TablePageWhilePlaying, EditingThePageAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig audio;
    ASSERT_TRUE (audio.load (fixtures.writeSine ("tables", 220.0, 1.0, 48000.0, 1, 0.9f)));
    audio.setSlices ({ 0.0, 0.5 });
    audio.playSliceOnEveryStep (qv::sliceTable1);
    audio.setFamily ("slctable1_menu", qv::numPickEntries, 1.0f); // the box edits below keep a slice sounding
    audio.setFamily ("grid_wavestep", qv::numSteps, 51.0f); // shape table 2
    audio.playHead().setPlaying (true);
    // Rendered before counting starts, so one-time work at the start of playback does not enter
    // the figures.
    audio.host().render (4096);

    // The baseline is taken before the editor exists; the second count differs from it only by the
    // open page and its edits.
    const auto without = qvtest::countQuietCallbacks (audio);

    PageRig rig (audio.processor());
    auto& page = rig.page();
    int turn = 0;
    const auto with = qvtest::countCallbacks (audio, [&]
    {
        // Runs through 0.1 to 0.8 in turn, and each drag ends at the mirrored height, so the bars
        // keep changing from round to round.
        const auto fraction = 0.1f + 0.1f * (float) (turn % 8);
        // The casts give the three bar types one common pointer type, which the braced list needs.
        for (auto* bars : { (QvMultiSliderBase*) &page.getSliceTable (turn % 2).getWeightBars(),
                            (QvMultiSliderBase*) &page.getShapeTable (1).getWeightBars(),
                            (QvMultiSliderBase*) &page.getAccentEditor().getBars() })
            Mouse::drag (*bars, { { centreX (*bars, 0), heightFor (*bars, fraction) }, { centreX (*bars, 3), heightFor (*bars, 1.0f - fraction) } });
        // Alternates between items 1 and 2, the two slices that were loaded. Item 0 is "--" and
        // would leave nothing to play.
        page.getSliceTable (0).getBox (turn % 4).setSelectedItemIndex (1 + turn % 2, juce::sendNotificationSync);
        rig.pressShapeBox (1, turn % 4);
        if (auto* popup = rig.openPopup())
            popup->getShapePanel().getButton (turn % 36).triggerClick();
        const qvtest::ComponentSnapshot shot (page);
        ++turn;
    });

    EXPECT_GT (turn, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Locks are compared with the baseline and not with zero: the callback may have some of its
    // own, but editing must add none.
    EXPECT_EQ (with.locks, without.locks);
    // Without this, a page that ignored the mouse would pass the counts above.
    EXPECT_GT (rig.get ("shptable2_shape1"), 0.0f) << "the edits landed";
}

//==============================================================================
TEST (TablePageDisplay, AShapeChosenInTheDesktopCallOutIsStored)
{
    QvtrenzoAudioProcessor processor;
    qvtest::OpenedEditor editor (processor);
    editor->setSize (705, 442);
    editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::tableTab);
    // No launcher is set here, so the box opens its popup by its own default route, as a window on
    // the desktop.
    auto& table = editor->getMainPanel().getTablePage()->getShapeTable (0);
    auto* box = table.getShapeBox (2);
    ASSERT_NE (box, nullptr);

    Mouse::press (table, table.getMenuAreas()[2].getCentre().toFloat());
    auto* callOut = box->getOpenCallOut();
    ASSERT_NE (callOut, nullptr);
    EXPECT_TRUE (callOut->isOnDesktop()) << "a window of its own";

    WavePanelViewPort2* popup = nullptr;
    for (auto* child : callOut->getChildren())
        if (auto* found = dynamic_cast<WavePanelViewPort2*> (child))
            popup = found;
    ASSERT_NE (popup, nullptr);
    popup->getShapePanel().getButton (40).triggerClick();

    auto* parameter = processor.getValueTreeState().getParameter ("shptable1_menu3");
    // Waits for the call-out to be gone, which comes after the choice; the parameter and the box
    // can then be read directly.
    EXPECT_TRUE (Pump::pumpUntil ([&] { return box->getOpenCallOut() == nullptr; }, Pump::eventBoundMs));
    EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), 40.0f);
    EXPECT_EQ (box->getSelectedItemIndex(), 40);
}

TEST (TablePageDisplay, AShapeChosenAfterTheGridWasScrolledClosesItsPopup)
{
    // The X server's own pointer and wheel on the editor's window and the popup's, as a user's.
#if defined(__SANITIZE_ADDRESS__)
    // In the sanitizer build on two cores the server's wheel clicks were never seen to scroll the
    // grid, though the plain build scrolls at once; the headless twin above covers the choice made
    // after a scroll in that build.
    GTEST_SKIP() << "the X wheel does not reach the popup in the sanitizer build on two cores";
#endif
    qvtest::X11Pointer pointer;
    if (! pointer.isAvailable())
        GTEST_SKIP() << "no XTEST on this display";

    QvtrenzoAudioProcessor processor;
    qvtest::OpenedEditor open (processor);
    auto& editor = *open;
    editor.setSize (705, 442);
    editor.getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::tableTab);
    editor.addToDesktop (0);
    editor.setVisible (true);
    // The server maps the window in its own time, and pointer events sent earlier would not reach
    // it.
    ASSERT_TRUE (Pump::pumpUntil ([&] { return editor.isShowing(); }, Pump::eventBoundMs));

    auto& table = editor.getMainPanel().getTablePage()->getShapeTable (0);
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    // Each move, press, wheel and release waits until JUCE has dispatched it to the window named.
    const auto moveTo = [&] (juce::Point<int> screen, juce::Component& window)
    {
        // A fatal assertion leaves only this lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test itself.
        ASSERT_TRUE (pointer.moveTo (screen, window)) << screen.toString();
    };
    const auto click = [&] (juce::Component& window)
    {
        // The press may delete the window it is sent to, so the window is checked again before the
        // release is sent.
        juce::Component::SafePointer<juce::Component> alive (&window);
        ASSERT_TRUE (pointer.press (window));
        ASSERT_NE (alive, nullptr);
        ASSERT_TRUE (pointer.release (*alive));
    };

    for (int entry = 0; entry < QvTableComp::numEntries; ++entry)
    {
        SCOPED_TRACE ("box " + juce::String (entry + 1));
        auto* box = table.getShapeBox (entry);
        ASSERT_NO_FATAL_FAILURE (moveTo (table.localPointToGlobal (table.getMenuAreas()[entry].getCentre()), editor));
        ASSERT_NO_FATAL_FAILURE (click (editor));
        // Having a call-out is not enough: its window must be showing before the pointer can be
        // moved onto it.
        ASSERT_TRUE (Pump::pumpUntil ([&] { auto* c = box->getOpenCallOut(); return c != nullptr && c->isShowing(); }, Pump::eventBoundMs));
        juce::Component::SafePointer<juce::CallOutBox> callOut (box->getOpenCallOut());

        WavePanelViewPort2* popup = nullptr;
        for (auto* child : callOut->getChildren())
            if (auto* found = dynamic_cast<WavePanelViewPort2*> (child))
                popup = found;
        ASSERT_NE (popup, nullptr);

        // One to four wheel clicks down over the grid, then a click on a shape now in view.
        auto& panel = popup->getShapePanel();
        ASSERT_NO_FATAL_FAILURE (moveTo (panel.getButton (9).localPointToGlobal (panel.getButton (9).getLocalBounds().getCentre()), *callOut));
        // Box 1 gets one wheel click and box 4 gets four, so the choice is tried after scrolls of
        // different lengths.
        ASSERT_TRUE (pointer.wheel (entry + 1, *callOut));
        ASSERT_TRUE (Pump::pumpUntil ([&] { return popup->getViewport().getViewPositionY() > 0; }, Pump::eventBoundMs)) << "the grid scrolled";

        const auto index = 28 + entry;
        auto& target = panel.getButton (index);
        // The button's screen position is read after the scroll, since scrolling has moved it.
        ASSERT_NO_FATAL_FAILURE (moveTo (target.localPointToGlobal (target.getLocalBounds().getCentre()), *callOut));
        // Confirms that the wanted button is really under the pointer. If it were scrolled out of
        // view, the click would land elsewhere and the failure would be misleading.
        ASSERT_EQ (juce::Desktop::getInstance().findComponentAt (mouse.getScreenPosition().roundToInt()), &target) << "in view";
        ASSERT_NO_FATAL_FAILURE (click (*callOut));

        EXPECT_TRUE (callOut == nullptr || ! callOut->isVisible()) << "closed by the choice";
        EXPECT_TRUE (Pump::pumpUntil ([&] { return callOut == nullptr; }, Pump::eventBoundMs));
        EXPECT_TRUE (Pump::pumpUntil ([&] { return box->getSelectedItemIndex() == index; }, Pump::eventBoundMs)) << "the choice is stored";
    }

    // The pointer stays on the server: off every window the next tests open.
    pointer.moveTo (editor.localPointToGlobal (juce::Point<int> (editor.getWidth() + 50, editor.getHeight() + 50)));
}
