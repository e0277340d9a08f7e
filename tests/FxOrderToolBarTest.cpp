/*
 * Drives the effect order strip through drags, value writes, presets and restored states, and
 * checks that strip, order value and engine agree. A drop first only rearranges the items; the
 * commit that follows the mouse-up writes the value and the strip is rebuilt from it. Tests
 * therefore wait for the commit and dispatch the remaining messages before they read the result.
 * The engine takes a new order up in a block, so one is rendered before its order is read.
 * OrderPage puts the strip in a real editor, LoggedStrip puts it under a fake one that records
 * calls, and a few tests build it with no editor above.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/fx/qvFxMainEngine.h"
#include "fxpanels/FxOrderToolBar.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "FakeEditorServices.h"
#include "PresetHandlerTestSupport.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/ImageProbes.h"
#include "harness/LookLifetime.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "harness/X11Pointer.h"
#include "laf/QvColourPalette.h"

#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// The effect order strip on the effect page of an open editor, dragged as a user drags it and fed
// every order text the value, a preset and a restored state can bring.
namespace
{
using Order = std::array<int, qv::numFxNodes>; // engine nodes in processing order
using ItemRef = juce::Component::SafePointer<juce::Component>;

// The index is the id minus one: id 1 is "EQ", id 7 is "REVERB". Read left to right this is also
// the default order, so a fresh strip can be compared with the array as it stands.
const juce::StringArray itemTexts { "EQ", "COMP", "LOFI", "DRIVE", "COMB", "DELAY", "REVERB" };

/** The item texts of an order text's ids, left to right. */
juce::StringArray textsOf (const juce::String& order)
{
    // "TB:7 1" gives "REVERB", "EQ". An id outside 1 to 7, or the empty token between two spaces,
    // adds an empty text instead of failing, so pass orders in their plain form with single
    // spaces.
    juce::StringArray ids, texts;
    ids.addTokens (order.fromFirstOccurrenceOf ("TB:", false, false), " ", {});
    for (const auto& id : ids)
        texts.add (itemTexts[id.getIntValue() - 1]);
    return texts;
}

// Goes through the engine's own parser, so the expected nodes carry the engine's mapping from ids
// and not a copy of it kept here. A refused text is recorded as a failure, but the test runs on.
Order nodesOf (const juce::String& order)
{
    Order nodes {};
    EXPECT_TRUE (qvFxMainEngine::parseFxOrder (order, nodes)) << order;
    return nodes;
}

// Read from the item components in the toolbar's own order, so it tells what the strip shows even
// while the value still holds something else.
juce::StringArray shownTexts (FxOrderToolBar& strip)
{
    juce::StringArray texts;
    auto& bar = strip.getToolbar();
    for (int i = 0; i < bar.getNumItems(); ++i)
        texts.add (bar.getItemComponent (i)->getButtonText());
    return texts;
}

/** The component that takes an item's mouse while the strip is being edited: JUCE's overlay. */
juce::Component& overlayOf (juce::ToolbarItemComponent& item)
{
    // The pictures JUCE puts into an item are Drawables, so the first child of another kind is
    // taken. If there is none, the item itself is returned to keep the reference valid after the
    // recorded failure.
    for (auto* child : item.getChildren())
        if (dynamic_cast<juce::Drawable*> (child) == nullptr)
            return *child;
    ADD_FAILURE() << "no editing overlay on " << item.getButtonText();
    return item;
}

/** How far out of the strip a drop lands. */
enum class Drop { onTheStrip, outside };

/** A drag as JUCE's drag-and-drop hands it to the toolbar (a real one needs the desktop): the item
    grabbed at its middle and carried in steps along the strip until its left edge is at `toX`,
    then let go there or carried off the strip and let go outside. The release reaches the strip as
    the mouse-up of its child. */
void dragItem (FxOrderToolBar& strip, int fromIndex, int toX, Drop drop = Drop::onTheStrip)
{
    auto& bar = strip.getToolbar();
    auto* item = bar.getItemComponent (fromIndex);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on and has to
    // notice the missing drag through its own checks.
    ASSERT_NE (item, nullptr);
    auto& overlay = overlayOf (*item);
    const auto grab = item->getLocalBounds().getCentre();
    // The press tells JUCE where inside the item it was grabbed. The toolbar subtracts that offset
    // from each drag position to find the item's left edge, so a drag without it would land half
    // an item off.
    qvtest::MouseEvents::press (overlay, grab.toFloat());

    juce::DragAndDropTarget::SourceDetails details (juce::Toolbar::toolbarDragDescriptor, item, {});
    // JUCE asks this before it hands a drag to a target, so the calls below are made only after a
    // yes.
    ASSERT_TRUE (bar.isInterestedInDragSource (details));
    bar.itemDragEnter (details);
    // Read once before the first move: the moves rearrange the bar, and the steps must keep to one
    // line from the starting place.
    const auto startX = item->getX();
    for (int step = 1; step <= 4; ++step)
    {
        // With "REVERB" at 600 and toX 0 the left edge goes to 450, 300, 150 and 0. Multiplying
        // before dividing makes the fourth step hit toX exactly.
        const auto left = startX + (toX - startX) * step / 4;
        details.localPosition = { left + grab.x, grab.y };
        bar.itemDragMove (details);
    }

    if (drop == Drop::outside)
        bar.itemDragExit (details);
    else
        bar.itemDropped (details);

    // Mouse events carry positions relative to the component that gets them, so the last drag
    // position is brought into the strip's coordinates here and converted once more for the
    // overlay.
    const auto end = strip.getLocalPoint (&bar, details.localPosition);
    qvtest::MouseEvents::release (overlay, overlay.getLocalPoint (&strip, end).toFloat());
    qvtest::MouseEvents::release (strip, end.toFloat());
}

// Also true when no commit was begun or a pending one was dropped, so tests that depend on a
// commit assert isCommitPending first. False means the time bound ran out.
bool waitForCommit (FxOrderToolBar& strip)
{
    return qvtest::MessagePump::pumpUntil ([&] { return ! strip.isCommitPending(); }, qvtest::MessagePump::eventBoundMs);
}

/** An instrument with its editor open on the effect page, as a host drives it. */
struct OrderPage
{
    // The body runs after rig and editor are built. The closing render takes up an order that
    // opening the editor may have left waiting, so tests begin with a settled engine.
    OrderPage()
    {
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
        editor->setSize (1176, 738);
        engineOrder();
    }

    QvFxPanel_Trenzo& page() { return *editor->getMainPanel().getEffectPage(); }
    FxOrderToolBar& strip() { return page().orderToolbar; }
    QvtrenzoAudioProcessor& processor() { return rig.processor(); }
    juce::String value() { return processor().fxOrderValue.toString(); }

    /** What the audio thread runs after its next block. */
    Order engineOrder()
    {
        // Each call moves the processor on by one block. It therefore applies a waiting order as
        // well as reporting it, and must not be called where a test still wants to see that order
        // pending.
        rig.host().render (rig.host().getMaxBlockSize());
        return processor().effectChain.processOrder;
    }

    /** An order everywhere, applied, and nothing left to run. */
    void startFrom (const juce::String& order)
    {
        // The order goes in through the processor, then the messages let the strip follow, then a
        // block lets the engine take it. The last check makes sure the strip really shows it
        // before a test builds on it.
        ASSERT_TRUE (processor().setFxOrder (order));
        qvtest::MessagePump::dispatchPending();
        engineOrder();
        ASSERT_EQ (shownTexts (strip()), textsOf (order));
    }

    // The rig is declared before the editor, so the editor is destroyed first, while its processor
    // still exists.
    qvtest::ProcessorRig rig;
    qvtest::OpenedEditor editor { rig.processor() };
};

//==============================================================================
TEST (FxOrderToolBar, StartsWithTheSevenEffectsInTheirColoursAndTheDefaultOrder)
{
    OrderPage open;
    auto& strip = open.strip();
    EXPECT_EQ (shownTexts (strip), itemTexts);
    EXPECT_EQ (open.value(), "TB:1 2 3 4 5 6 7");
    EXPECT_EQ (strip.getToolbar().toString(), "TB:1 2 3 4 5 6 7");

    const juce::SharedResourcePointer<QvColourPalette> palette;
    auto& bar = strip.getToolbar();
    for (int i = 0; i < bar.getNumItems(); ++i)
    {
        auto* item = bar.getItemComponent (i);
        // In the default order item i has id i + 1, and the colours follow fxGate in id order:
        // "REVERB" at index 6 has the colour at fxGate + 7.
        EXPECT_EQ (item->findColour (juce::Toolbar::backgroundColourId), (*palette)[QvColourPalette::fxGate + i + 1])
            << item->getButtonText();
        EXPECT_EQ (item->getTooltip(), "FX Chain Order  :  you can change the order of fx chain");
    }

    // The widths the items ask for: 100 each, squeezed to 20 and stretched to 500.
    const struct
    {
        // Each strip width is seven times its item width, as in 1400 / 7 = 200, so no rounding
        // blurs the expected places.
        int stripWidth, itemWidth;
    } widths[] = { { 700, 100 }, { 140, 20 }, { 3500, 500 }, { 1400, 200 } };
    for (const auto& w : widths)
    {
        strip.setSize (w.stripWidth, 30);
        for (int i = 0; i < bar.getNumItems(); ++i)
        {
            const auto bounds = bar.getItemComponent (i)->getBounds();
            // A resize places the items at once, without an animation.
            EXPECT_EQ (bounds, juce::Rectangle<int> (i * w.itemWidth, 0, w.itemWidth, 30)) << w.stripWidth;
            EXPECT_TRUE (bar.getItemComponent (i)->isVisible());
        }
    }

    // Standing upright the items ask for no room and are hidden; lying down again they are back.
    for (const bool upright : { true, false })
    {
        bar.setVertical (upright);
        for (int i = 0; i < bar.getNumItems(); ++i)
            EXPECT_EQ (bar.getItemComponent (i)->isVisible(), ! upright) << upright;
    }

    // Ids that name no effect make no item.
    FxOrderToolBar::DemoToolbarItemFactory items;
    // 0 and 8 lie just outside the effects' ids 1 to 7. -1 and -3 are the ids JUCE reserves for
    // its separator bar and its flexible spacer.
    for (const int id : { 0, 8, -1, -3, 99 })
    {
        // The factory hands out a raw pointer that the caller owns, so an item made against
        // expectation is still freed.
        std::unique_ptr<juce::ToolbarItemComponent> made (items.createItem (id));
        EXPECT_EQ (made, nullptr) << id;
    }
}

// Draws the strip at the usual size, at about six tenths of it and at twice it. Colours are judged
// by counting near pixels, because the shading over an item changes its exact colour.
TEST (FxOrderToolBar, EachItemIsDrawnInItsEffectsColourAtEachEditorSize)
{
    OrderPage open;
    auto& e = *open.editor;
    const juce::SharedResourcePointer<QvColourPalette> palette;

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738), juce::Point<int> (2352, 1476) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        auto& strip = open.strip();
        const qvtest::ComponentSnapshot shot (strip);
        EXPECT_TRUE (shot.keep ("fxorder-strip-" + juce::String (size.x)));
        EXPECT_TRUE (qvtest::ComponentSnapshot (e).keep ("editor-fxorder-" + juce::String (size.x)));

        auto& bar = strip.getToolbar();
        ASSERT_EQ (bar.getNumItems(), 7);
        for (int i = 0; i < bar.getNumItems(); ++i)
        {
            auto* item = bar.getItemComponent (i);
            // The picture's origin is the strip's top left corner, so the item's bounds are
            // brought into the strip's coordinates before any pixel is counted.
            const auto area = strip.getLocalArea (item, item->getLocalBounds());
            ASSERT_FALSE (area.isEmpty());
            EXPECT_TRUE (shot.hasDrawingIn (area, 6)) << item->getButtonText() << ": its name";

            // Its own colour outweighs every other item's under the glass.
            const auto own = qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::fxGate + i + 1], area, 60);
            for (int other = 1; other <= 7; ++other)
            {
                // Ids start at 1 and i at 0, so i + 1 is the item's own id. It is skipped because
                // a count can never be greater than itself.
                if (other != i + 1)
                {
                    // The comparison is strict, so an item that shows neither colour, 0 against 0,
                    // fails as well.
                    EXPECT_GT (own, qvtest::opaquePixelsNear (shot.getImage(), (*palette)[QvColourPalette::fxGate + other], area, 60))
                        << item->getButtonText() << " against id " << other;
                }
            }
        }
    }
}

//==============================================================================
TEST (FxOrderToolBar, ADroppedItemReachesTheValueAndTheEngineAfterTheMouseUp)
{
    OrderPage open;
    auto& strip = open.strip();
    auto& bar = strip.getToolbar();
    ASSERT_EQ (open.value(), "TB:1 2 3 4 5 6 7");

    // "REVERB" to the front.
    dragItem (strip, 6, 0);
    EXPECT_EQ (shownTexts (strip), textsOf ("TB:7 1 2 3 4 5 6"));
    EXPECT_TRUE (strip.isCommitPending());
    EXPECT_EQ (open.value(), "TB:1 2 3 4 5 6 7") << "nothing is written before the commit";
    // This renders a block during the wait, which shows that audio running between drop and commit
    // still uses the old order.
    EXPECT_EQ (open.engineOrder(), nodesOf ("TB:1 2 3 4 5 6 7"));

    // A SafePointer turns null when its component is deleted. It is taken after the drop, so it
    // watches the dropped "REVERB" item, now at index 0, through the rebuild.
    const ItemRef dropped (bar.getItemComponent (0));
    ASSERT_TRUE (waitForCommit (strip));
    // The commit is over here, but the rebuild that follows it may still be queued, so the
    // messages are run before the items are read.
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (open.value(), "TB:7 1 2 3 4 5 6");
    EXPECT_EQ (open.engineOrder(), nodesOf ("TB:7 1 2 3 4 5 6"));
    EXPECT_EQ (dropped.getComponent(), nullptr) << "the items were rebuilt from the value";
    EXPECT_EQ (shownTexts (strip), textsOf ("TB:7 1 2 3 4 5 6"));
}

/** The strip under a stand-in editor that logs what the strip hands it. */
struct LoggedStrip
{
    // At 700 wide the seven items are 100 each, so item n starts at 100 * n. The strip is a child
    // of the fake editor so that it finds an editor above it to hand orders to.
    LoggedStrip()
    {
        editor.setSize (800, 40);
        strip.setBounds (0, 0, 700, 30);
        editor.addAndMakeVisible (strip);
    }

    // The strip is declared last and so destroyed first, while the value it was built on and its
    // parent are still there.
    juce::Value value { juce::var (juce::String ("TB:1 2 3 4 5 6 7")) };
    qvtest::FakeEditor editor { nullptr };
    FxOrderToolBar strip { value };
};

// Each case acts on a fresh strip and names the one order that may be written. An empty one means
// that the commit runs all the same, finds the order unchanged and writes nothing.
TEST (FxOrderToolBar, EachCommitIsOneWriteAndItsRebuildWritesNothing)
{
    const struct
    {
        const char* what;
        std::function<void (FxOrderToolBar&)> act;
        juce::String written; // empty: nothing
    } cases[] = {
        { "a drop", [] (FxOrderToolBar& strip) { dragItem (strip, 6, 0); }, "TB:7 1 2 3 4 5 6" },
        { "two drops, the second before the first's commit",
          [] (FxOrderToolBar& strip)
          {
              // Both end before the message loop runs, so well inside the first one's wait.
              dragItem (strip, 6, 0);
              // The first drop makes 7 1 2 3 4 5 6, so index 6 now holds id 6. Moving that one to
              // the front gives 6 7 1 2 3 4 5, and only this final order is written.
              dragItem (strip, 6, 0);
          },
          "TB:6 7 1 2 3 4 5" },
        { "a click without a move",
          [] (FxOrderToolBar& strip)
          {
              // Press and release with no drag between them, followed by the strip's own mouse-up,
              // which is enough to start a commit.
              auto* item = strip.getToolbar().getItemComponent (2);
              const auto centre = item->getLocalBounds().getCentre();
              qvtest::MouseEvents::click (overlayOf (*item), centre.toFloat());
              qvtest::MouseEvents::release (strip, strip.getLocalPoint (item, centre).toFloat());
          },
          {} },
        { "a drop back onto its own place",
          [] (FxOrderToolBar& strip) { dragItem (strip, 3, strip.getToolbar().getItemComponent (3)->getX()); }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LoggedStrip logged;
        // Messages left from building the strip run first, and the log must still be empty after
        // them, so every later entry comes from the case's action.
        qvtest::MessagePump::dispatchPending();
        ASSERT_TRUE (logged.editor.calls.isEmpty());

        c.act (logged.strip);
        ASSERT_TRUE (logged.strip.isCommitPending());
        ASSERT_TRUE (waitForCommit (logged.strip));
        // The rebuild has to run before the log is read, or a write made by it would go unseen.
        qvtest::MessagePump::dispatchPending();

        const auto expected = c.written.isEmpty() ? juce::String ("TB:1 2 3 4 5 6 7") : c.written;
        EXPECT_EQ (logged.value.toString(), expected);
        // Comparing the joined log checks the number of calls together with their text: a second
        // write would add another entry after a comma.
        EXPECT_EQ (logged.editor.calls.joinIntoString (", "), c.written.isEmpty() ? juce::String() : "setFxOrder " + c.written);
        EXPECT_EQ (shownTexts (logged.strip), textsOf (expected));
    }
}

TEST (FxOrderToolBar, AValueChangeAfterTheDropWinsOverTheDrop)
{
    LoggedStrip logged;
    qvtest::MessagePump::dispatchPending();

    // The value's change is queued first, so it arrives inside the drop's wait whatever the load.
    logged.value = "TB:3 1 2 4 5 6 7";
    // juce::Value tells its listeners asynchronously, so the strip still shows the default order
    // when it is dragged. The drop makes it 7 1 2 3 4 5 6 until the notice arrives.
    dragItem (logged.strip, 6, 0);
    ASSERT_TRUE (logged.strip.isCommitPending());

    // Only the queued messages are run here. waitForCommit would not do, since it returns just as
    // well after a commit that was carried out.
    qvtest::MessagePump::dispatchPending();
    EXPECT_FALSE (logged.strip.isCommitPending()) << "the commit was dropped";
    EXPECT_EQ (shownTexts (logged.strip), textsOf ("TB:3 1 2 4 5 6 7"));
    EXPECT_EQ (logged.value.toString(), "TB:3 1 2 4 5 6 7");
    // A text written to the value past the engine is handed on, as the strip shows it.
    EXPECT_EQ (logged.editor.calls.joinIntoString (", "), "setFxOrder TB:3 1 2 4 5 6 7");
}

// Stock JUCE takes an item out of its toolbar as soon as the drag leaves it. The starting order
// differs from the default, so a strip that fell back to the default would be noticed.
TEST (FxOrderToolBar, AnItemDroppedOutsideTheStripStaysInIt)
{
    OrderPage open;
    open.startFrom ("TB:2 1 3 4 5 6 7");
    auto& strip = open.strip();
    auto& bar = strip.getToolbar();

    // "LOFI" lifted, carried off the strip and let go there.
    const ItemRef lofi (bar.getItemComponent (2));
    // The target is the item's own left edge, so the moves change nothing and only the exit is put
    // to the test.
    dragItem (strip, 2, lofi->getX(), Drop::outside);
    EXPECT_EQ (bar.getNumItems(), 7) << "not even for a moment is an item missing";
    ASSERT_NE (lofi.getComponent(), nullptr);
    EXPECT_EQ (lofi->getParentComponent(), &bar);
    EXPECT_EQ (shownTexts (strip), textsOf ("TB:2 1 3 4 5 6 7"));

    ASSERT_TRUE (waitForCommit (strip));
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (shownTexts (strip), textsOf ("TB:2 1 3 4 5 6 7"));
    EXPECT_EQ (open.value(), "TB:2 1 3 4 5 6 7");
    // No block has been rendered since startFrom, so a written order would still be waiting for
    // the engine here.
    EXPECT_FALSE (open.processor().isFxOrderPending()) << "an unchanged order is not written";
}

TEST (FxOrderToolBar, TheStripKeepsExactlyItsOwnSevenItems)
{
    // Two instances' strips: JUCE would let an item of one be dragged into the other.
    LoggedStrip first, second;
    auto* item = first.strip.getToolbar().getItemComponent (6);
    const juce::DragAndDropTarget::SourceDetails details (juce::Toolbar::toolbarDragDescriptor, item, { 10, 10 });
    // The same item and details are offered to both bars, so the different answers can only come
    // from which strip the item belongs to.
    EXPECT_TRUE (first.strip.getToolbar().isInterestedInDragSource (details));
    EXPECT_FALSE (second.strip.getToolbar().isInterestedInDragSource (details)) << "another strip's item is never taken in";
    const juce::DragAndDropTarget::SourceDetails foreign ("something else", item, { 10, 10 });
    EXPECT_FALSE (first.strip.getToolbar().isInterestedInDragSource (foreign));

    // An item taken away by other code comes back, in the value's order, at the next commit.
    first.value = "TB:2 1 3 4 5 6 7";
    qvtest::MessagePump::dispatchPending();
    // The value was written past the editor, and the strip handed it on as a call. The log is
    // emptied so that only the coming commit can add to it.
    first.editor.calls.clear();
    first.strip.getToolbar().removeToolbarItem (0);
    // A bare mouse-up on the strip starts a commit without any drag. With only six items left,
    // that commit must restore the strip from the value instead of writing a short order.
    qvtest::MouseEvents::release (first.strip, { 5.0f, 5.0f });
    ASSERT_TRUE (waitForCommit (first.strip));
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (shownTexts (first.strip), textsOf ("TB:2 1 3 4 5 6 7"));
    EXPECT_EQ (first.value.toString(), "TB:2 1 3 4 5 6 7");
    EXPECT_TRUE (first.editor.calls.isEmpty()) << first.editor.calls.joinIntoString (", ");
}

//==============================================================================
TEST (FxOrderTexts, EveryWayInShowsAndWritesOnlyOrdersTheEngineTakes)
{
    // No accepted text below equals this order, and neither does the default. A refused text can
    // thus be told from an accepted one and from a fall back to the default.
    const juce::String start ("TB:4 5 6 7 1 2 3");
    juce::String garbage ("TB:");
    // Begins with 0, a tab, x1, 2, 3 and runs to more than 40000 characters, mixing valid ids, 0
    // and 8, both kinds of gap and stray letters.
    for (int i = 0; i < 20000; ++i)
        garbage << (i % 9) << (i % 3 == 0 ? "\t" : " ") << (i % 7 == 0 ? "x" : "");

    const struct
    {
        // Accepted texts come back in one form, with single spaces and no leading zeros: "TB:07 1
        // 2 3 4 5 6" is stored as "TB:7 1 2 3 4 5 6". Tabs, line breaks and double spaces separate
        // ids just as well.
        juce::String text;
        juce::String accepted; // empty: refused, the order stays
    } cases[] = {
        { "TB:1 2 3 4 5 6 7", "TB:1 2 3 4 5 6 7" },
        { "TB: 2 1 3 4 5 6 7", "TB:2 1 3 4 5 6 7" },
        { "TB:7\t6\n5\r4  3 2 1", "TB:7 6 5 4 3 2 1" },
        { "TB:07 1 2 3 4 5 6", "TB:7 1 2 3 4 5 6" },
        { "TB:1 1 2 3 4 5 6", {} },
        { "TB:1 2 3", {} },
        { "TB:9 8", {} },
        { "TB:", {} },
        { "1 2 3 4 5 6 7", {} },
        { "TB:1 2 3 4 5 6 7 8", {} },
        { "", {} },
        { garbage, {} },
    };

    qvtest::PresetFolder folder;
    const auto preset = [&] (OrderPage& open, const juce::String& text)
    {
        // Each case overwrites the same preset file. The folder is set and the menu built before
        // the file is looked up, because loadPreset takes an index into presetFiles.
        juce::XmlElement root ("corvix");
        root.setAttribute ("fxorder", text);
        const auto file = folder.file ("order.qvcorvix", root.toString());
        auto& page = open.page();
        page.presetFolder = folder.root.getFullPathName();
        page.createPresetMenu();
        const auto index = page.presetFiles.indexOf (file.getFullPathName());
        ASSERT_GE (index, 0);
        page.loadPreset (index);
    };
    const auto state = [] (OrderPage& open, const juce::String& text)
    {
        // Starts from the processor's current state and replaces only the order, then packs it as
        // a host's chunk, so the order goes through the full restore.
        auto element = open.processor().createStateXml();
        element.setAttribute ("fxorder", text);
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (element, chunk);
        open.processor().setStateInformation (chunk.getData(), (int) chunk.getSize());
    };

    // The three ways share one signature, so each of the twelve texts is brought in by each of
    // them.
    const struct
    {
        const char* name;
        std::function<void (OrderPage&, const juce::String&)> bring;
    } ways[] = {
        { "value", [] (OrderPage& open, const juce::String& text) { open.processor().fxOrderValue = text; } },
        { "preset", preset },
        { "state", state },
    };

    for (const auto& way : ways)
    {
        OrderPage open;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (way.name) + ": " + c.text.substring (0, 40).quoted());
            // One page serves all texts of a way, so every case first returns to the known order.
            // Otherwise a refused text would be compared with what the case before it left.
            open.startFrom (start);
            way.bring (open, c.text);
            qvtest::MessagePump::dispatchPending();

            const auto expected = c.accepted.isNotEmpty() ? c.accepted : start;
            EXPECT_EQ (shownTexts (open.strip()), textsOf (expected));
            EXPECT_EQ (open.value(), expected);
            EXPECT_EQ (open.strip().getToolbar().toString(), expected);
            EXPECT_EQ (open.engineOrder(), nodesOf (expected));
            EXPECT_FALSE (open.value().contains (": ") || open.value().endsWithChar (' '));
        }
    }
}

// The strip has no parent here, so there is no editor to pass an order to. It writes the value
// itself, and the engine that owns the value is not asked to change its processing.
TEST (FxOrderTexts, WithNoEditorAboveOnlyTheValueChanges)
{
    qvFxMainEngine engine;
    FxOrderToolBar strip (engine.fxOrderValue);
    strip.setSize (700, 30);
    EXPECT_EQ (shownTexts (strip), itemTexts);

    // The text is tidied and stored within the call: the value is read on the next line, before
    // any message has run.
    strip.restoreOrder ("TB: 2 1 3 4 5 6 7");
    EXPECT_EQ (engine.fxOrderValue.toString(), "TB:2 1 3 4 5 6 7");
    qvtest::MessagePump::dispatchPending();
    EXPECT_FALSE (engine.isFxOrderPending());

    // The strip stands at 2 1 3 4 5 6 7, so the last item, id 7, goes to the front and gives 7 2 1
    // 3 4 5 6.
    dragItem (strip, 6, 0);
    ASSERT_TRUE (waitForCommit (strip));
    EXPECT_EQ (engine.fxOrderValue.toString(), "TB:7 2 1 3 4 5 6");
    EXPECT_FALSE (engine.isFxOrderPending());
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (shownTexts (strip), textsOf ("TB:7 2 1 3 4 5 6"));
}

// While the strip is being built there is no earlier order to keep, so a refused text is replaced
// by the default. The value is corrected in the constructor and must stay so once its own notices
// have run.
TEST (FxOrderTexts, ADamagedValueAtBuildingShowsAndWritesTheDefaultOrder)
{
    for (const juce::String damaged : { "TB:1 1 1", "", "TB:2 1 3 4 5 6 7 7" })
    {
        juce::Value value (damaged);
        FxOrderToolBar strip (value);
        EXPECT_EQ (shownTexts (strip), itemTexts) << damaged;
        EXPECT_EQ (value.toString(), "TB:1 2 3 4 5 6 7") << damaged;
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (value.toString(), "TB:1 2 3 4 5 6 7") << damaged;
    }
}

//==============================================================================
TEST (FxOrderLifetime, ClosingWithACommitOrARebuildPendingLeavesNothingBehind)
{
    const struct
    {
        const char* what;
        std::function<void (OrderPage&)> leavePending;
        // The value as it must stand after closing. The second case keeps the blank after its
        // colon, because the strip is gone before the notice that would have had it tidy the text.
        juce::String valueAfter;
    } cases[] = {
        { "a commit", [] (OrderPage& open)
          {
              dragItem (open.strip(), 6, 0);
              ASSERT_TRUE (open.strip().isCommitPending());
          },
          "TB:1 2 3 4 5 6 7" },
        { "a value change", [] (OrderPage& open) { open.processor().fxOrderValue = "TB: 2 1 3 4 5 6 7"; },
          "TB: 2 1 3 4 5 6 7" },
        { "a rebuild", [] (OrderPage& open)
          {
              // Queued in this order: the value's notice, then the close. The notice leaves the
              // rebuild waiting behind the close.
              juce::MessageManager::callAsync ([&open]
              {
                  open.processor().fxOrderValue = "TB:3 2 1 4 5 6 7";
                  juce::MessageManager::callAsync ([&open]
                  {
                      // Runs between the value's notice and the rebuild that notice queued, which
                      // is the only moment at which closing can catch a rebuild waiting.
                      EXPECT_TRUE (open.strip().isRebuildPending());
                      open.editor.close();
                  });
              });
              qvtest::MessagePump::dispatchPending();
              ASSERT_EQ (open.editor, nullptr);
          },
          "TB:3 2 1 4 5 6 7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Held by pointer so that the page can be destroyed before the loop ends and the check for
        // leftovers can follow.
        auto open = std::make_unique<OrderPage>();
        c.leavePending (*open);
        open->editor.close();
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (open->value(), c.valueAfter) << "nothing is written once the editor is gone";
        EXPECT_FALSE (open->processor().isFxOrderPending());
        // The look and the palette live as long as something holds them, so processor and editor
        // both have to go before asking whether any is left.
        open.reset();
        EXPECT_TRUE (qvtest::noLookOrPaletteAlive());
    }
}

//==============================================================================
TEST (FxOrderWhilePlaying, OrdersCommittedDuringPlaybackAddNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("order", 220.0, 1.0, 48000.0, 1, 0.9f), { 0.0, 0.5 },
                                   { { "fx_rev_onoff", 1.0f }, { "fx_drive_onoff", 1.0f } }));
    // The baseline is taken before an editor exists. Heap operations must be zero in both runs,
    // while locks are only compared with this count.
    const auto without = qvtest::countQuietCallbacks (rig);

    qvtest::OpenedEditor open (rig.processor());
    open->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
    auto& strip = open->getMainPanel().getEffectPage()->orderToolbar;

    int commits = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // Each drop moves the last item to the front, so the order keeps changing from round to
        // round and is back at its start after seven commits.
        dragItem (strip, 6, 0);
        if (waitForCommit (strip))
            ++commits;
        qvtest::MessagePump::dispatchPending();
        // Painting the whole editor adds the cost of drawing to the measured time, as on a screen.
        qvtest::ComponentSnapshot shot (*open);
    });

    EXPECT_GT (commits, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    EXPECT_EQ (with.locks, without.locks);

    // Every commit rotated the strip by one; the engine runs the last.
    const auto written = rig.processor().fxOrderValue.toString();
    // The last commit may not have met a block yet, so one is rendered before the engine's order
    // is compared.
    rig.host().render (512);
    EXPECT_EQ (rig.processor().effectChain.processOrder, nodesOf (written));
    EXPECT_EQ (shownTexts (strip), textsOf (written));
}

//==============================================================================
TEST (FxOrderDisplay, ARealDragInTheEditorsWindowReordersTheChain)
{
    qvtest::X11Pointer pointer;
    // Without the means to move the server's pointer the test is skipped, not failed.
    if (! pointer.isAvailable())
        GTEST_SKIP() << "no XTEST on this display";

    qvtest::ProcessorRig rig;
    qvtest::OpenedEditor open (rig.processor());
    auto& e = *open;
    e.getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
    // The editor needs a window of its own for real pointer events, and it must be showing before
    // any screen position is worked out from it.
    e.addToDesktop (0);
    e.setVisible (true);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return e.isShowing(); }, qvtest::MessagePump::eventBoundMs));

    auto& strip = e.getMainPanel().getEffectPage()->orderToolbar;
    auto* reverb = strip.getToolbar().getItemComponent (6);
    const auto from = reverb->localPointToGlobal (reverb->getLocalBounds().getCentre());
    // Half an item in from the strip's left edge. The item is held at its middle, so its own left
    // edge arrives at 0, the first place.
    const auto to = strip.localPointToGlobal (juce::Point<int> (reverb->getWidth() / 2, strip.getHeight() / 2));

    // The X server's own pointer, its button held through the whole drag as a user's is: JUCE ends
    // a drag whose button its drag picture finds let go. Each step waits until JUCE has dispatched
    // its event to the editor, so the moves and the release never reach it in one batch.
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto moveTo = [&] (juce::Point<int> screen) { ASSERT_TRUE (pointer.moveTo (screen, e)) << screen.toString(); };
    moveTo (from);
    ASSERT_TRUE (pointer.press (e));
    // isDragging is true as soon as JUCE knows of a held button, even before any movement, so the
    // moves start only after the press has been taken in.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return mouse.isDragging(); }, qvtest::MessagePump::eventBoundMs));
    // Multiplying before dividing makes the twelfth point exactly the target. The fatal check
    // inside moveTo leaves only the lambda, so the macro is what ends the test when a step fails.
    for (int step = 1; step <= 12; ++step)
        ASSERT_NO_FATAL_FAILURE (moveTo (from + (to - from) * step / 12));
    ASSERT_TRUE (pointer.release (e));

    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.processor().fxOrderValue.toString() == "TB:7 1 2 3 4 5 6"; }, qvtest::MessagePump::eventBoundMs))
        << rig.processor().fxOrderValue.toString();
    rig.host().render (512);
    EXPECT_EQ (rig.processor().effectChain.processOrder, nodesOf ("TB:7 1 2 3 4 5 6"));

    // JUCE fades the dragged picture out in a window of its own; it must be gone before the display.
    auto& desktop = juce::Desktop::getInstance();
    // One component on the desktop means that only the editor's window remains.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&]
                 { return ! desktop.getAnimator().isAnimating() && desktop.getNumComponents() == 1; }, qvtest::MessagePump::eventBoundMs));
    e.removeFromDesktop();
}
} // namespace
