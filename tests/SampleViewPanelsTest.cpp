/*
 * Opens an editor on a processor and drives the sample view's controls as a user would, then
 * compares the slice-point tree, the uistate properties and the drawn markers or lines with worked
 * values. Clicks and delayed work arrive through the message loop, so a test pumps it before it
 * looks. Slicing from onsets is observed through a source that counts its readings, which shows
 * both that a slicing ran and how many did. The play-position lines are tested on an overlay of
 * their own, then in whole editors, and lastly against the audio callback's heap and lock counts.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "grid/wave/AutoSliceCtrlPanel.h"
#include "grid/wave/PlaybackPosOverlay.h"
#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsState.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/LockCounter.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/SliceFixtures.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

// The automatic-slicing strip and the play-position lines of the sample view, in an opened editor
// or on their own.
namespace
{
using Onset = OnsetDetector::Onset;

/** An editor opened on a fresh processor, its sample view's overlay reading five onsets of 1000
    samples (strongest first) through the test's own source, which counts its readers. */
struct ViewRig
{
    // The references can be bound here because the processor and the opened editor are declared,
    // and so constructed, before them. The onset source captures this, so a rig has to stay where
    // it was made.
    ViewRig()
        : view (*editor->getMainPanel().getUnitPage()->getSampleView()),
          panel (view.getAutoSlicePanel()),
          overlay (view.getSliceOverlay())
    {
        editor->setSize (1176, 738);
        overlay.setOnsetSource ([this]
        {
            ++onsetReads;
            // The second value is the length the onset positions are divided by: an onset at 700
            // of 1000 samples becomes a slice start at 0.7.
            return SlicePointsOverlay::OnsetReading { onsets, 1000.0 };
        });
    }

    // Looked up at each call, so that a test reads the child that is in the state now, also after
    // a restore.
    juce::ValueTree uistate() { return processor.getValueTreeState().state.getChildWithName ("uistate"); }
    juce::ValueTree& slices() { return processor.slicePoints.tree; }

    // Collects the slice starts from point 1 up to the first one that holds -1, the mark of an
    // unused point. Points 0.1, 0.4, -1 give two starts; a start behind a gap would not be seen.
    std::vector<double> starts()
    {
        std::vector<double> used;
        for (int n = 1; n <= SlicePointsState::numSlicePoints && (double) slices()[SlicePointsState::sliceId (n)] != -1.0; ++n)
            used.push_back ((double) slices()[SlicePointsState::sliceId (n)]);
        return used;
    }

    // The end is kept apart from the starts and has a marker of its own, so the overlay shows one
    // marker more than there are starts.
    double end() { return (double) slices()[SlicePointsState::sliceEndId]; }

    // The order of these members matters: the editor is built on the processor and the three
    // references are taken from the editor, and destruction runs the other way round.
    QvtrenzoAudioProcessor processor;
    qvtest::OpenedEditor editor { processor };
    QvSliceEditor& view;
    AutoSliceCtrlPanel& panel;
    SlicePointsOverlay& overlay;
    // Ordered by strength and not by position, so a test can tell choosing the strongest from
    // taking the first: the top two are 700 and 100, which end up in the tree as 0.1 and 0.7.
    std::vector<Onset> onsets { { 0.9f, 700 }, { 0.8f, 100 }, { 0.7f, 500 }, { 0.6f, 300 }, { 0.5f, 900 } };
    int onsetReads = 0;
};

/** Clicks go through the message queue. */
void press (juce::Button& button)
{
    // triggerClick only posts the click; without the dispatch below, the button's handler would
    // not have run when the test goes on.
    button.triggerClick();
    qvtest::MessagePump::dispatchPending();
}

/** Every value a uistate property takes, in order. */
struct PropertyLog : juce::ValueTree::Listener
{
    // A listener belongs to the ValueTree object it was added to, not to the data behind it. The
    // log therefore keeps its own copy, which shares the data with the original, and registers on
    // that.
    PropertyLog (juce::ValueTree t, juce::Identifier p) : tree (std::move (t)), property (std::move (p)) { tree.addListener (this); }
    ~PropertyLog() override { tree.removeListener (this); }

    // Called during the write, so values that follow each other quickly are logged one by one. A
    // property set to the value it already has is not reported and leaves no entry.
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id) override
    {
        if (id == property)
            values.push_back ((double) changed[id]);
    }

    juce::ValueTree tree;
    juce::Identifier property;
    std::vector<double> values;
};

// The group shown while the detector is off.
std::vector<juce::Component*> equalSlicingControls (AutoSliceCtrlPanel& p)
{
    return { &p.getSizeBox(), &p.getSliceButton(), &p.getDeleteAllButton() };
}

// The group shown while the detector is on, in the same part of the strip as the other group.
std::vector<juce::Component*> detectorControls (AutoSliceCtrlPanel& p)
{
    return { &p.getSensSlider(), &p.getReloadButton() };
}
} // namespace

TEST (AutoSlicePanel, LayoutAtTwoHundredByThirty)
{
    // The panel needs no editor or processor for its layout: setSize alone places the controls.
    AutoSliceCtrlPanel panel;
    panel.setSize (200, 30);

    struct Case { const char* name; juce::Rectangle<int> actual; int left, right; };
    // The slider and the reload button overlap the size box, Slice and Delete All on purpose, as
    // one group is hidden while the other shows. The right edges are exclusive: the detector
    // button from 1 to 40 is 39 pixels wide.
    const Case cases[] = {
        { "detector", panel.getDetectorButton().getBounds(), 1, 40 },
        { "title", panel.getTitleArea(), 47, 83 },
        { "size box", panel.getSizeBox().getBounds(), 90, 122 },
        { "Slice", panel.getSliceButton().getBounds(), 128, 158 },
        { "Delete All", panel.getDeleteAllButton().getBounds(), 164, 194 },
        { "slider", panel.getSensSlider().getBounds(), 90, 180 },
        { "reload", panel.getReloadButton().getBounds(), 185, 198 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.actual.getX(), c.left) << c.name;
        EXPECT_EQ (c.actual.getRight(), c.right) << c.name;
        // One pixel stays free above and below, which leaves 28 of the panel's 30 for each
        // control.
        EXPECT_EQ (c.actual.getY(), 1) << c.name;
        EXPECT_EQ (c.actual.getBottom(), 29) << c.name;
    }
}

TEST (AutoSlicePanel, EqualSlicingTakesAFreshSizeEachTime)
{
    ViewRig rig;
    auto& box = rig.panel.getSizeBox();
    EXPECT_EQ (box.getText(), "--");

    // The id is the entry's number in the box and not the slice count: entry 5 reads 16.
    box.setSelectedId (5);
    EXPECT_EQ (box.getText(), "16");
    press (rig.panel.getSliceButton());
    ASSERT_EQ (rig.starts().size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ (rig.starts()[i], (double) i / 16.0);
    EXPECT_DOUBLE_EQ (rig.end(), 1.0);
    EXPECT_EQ (box.getText(), "--") << "back to no choice";
    // Sixteen starts and the end.
    EXPECT_EQ (rig.overlay.getNumMarkers(), 17);

    // The slicing before has put the box back to "--", so this click has no size to work with and
    // must leave the sixteen slices alone.
    press (rig.panel.getSliceButton());
    EXPECT_EQ (rig.starts().size(), 16u) << "\"--\" does nothing";

    // The starts go but the end stays, which is why one marker remains.
    press (rig.panel.getDeleteAllButton());
    EXPECT_TRUE (rig.starts().empty());
    EXPECT_DOUBLE_EQ (rig.end(), 1.0);
    EXPECT_EQ (rig.overlay.getNumMarkers(), 1);
    EXPECT_EQ (rig.onsetReads, 0) << "equal slicing never reads the onsets";
}

TEST (AutoSlicePanel, TheDetectorSwapsTheControlsAndKeepsTheSlices)
{
    ViewRig rig;
    // The fixture writes into the tree directly, so the view is then told to build its markers
    // from it.
    qvtest::SliceFixtures::write (rig.slices(), { 0.1, 0.4 }, 0.9);
    rig.view.reloadSliceMarkers();

    EXPECT_EQ (rig.panel.getTitle(), "Auto Slice");
    for (auto* c : equalSlicingControls (rig.panel))
        EXPECT_TRUE (c->isVisible());
    for (auto* c : detectorControls (rig.panel))
        EXPECT_FALSE (c->isVisible());

    press (rig.panel.getDetectorButton());
    EXPECT_EQ (rig.panel.getTitle(), "Sensitivity");
    for (auto* c : equalSlicingControls (rig.panel))
        EXPECT_FALSE (c->isVisible());
    for (auto* c : detectorControls (rig.panel))
        EXPECT_TRUE (c->isVisible());
    // The mode is stored as a number, 1 for on and 0 for off, and is read back as such.
    EXPECT_DOUBLE_EQ ((double) rig.uistate()["detector_onoff"], 1.0);
    EXPECT_EQ (rig.starts(), (std::vector<double> { 0.1, 0.4 })) << "switching slices nothing";
    EXPECT_FALSE (rig.panel.isSlicingPending());
    // A control can be visible and still paint nothing, so the picture is checked for drawing
    // inside the bounds of each one.
    const qvtest::ComponentSnapshot shot (rig.panel, 3.0f);
    shot.keep ("auto-slice-detector-on");
    for (auto* c : detectorControls (rig.panel))
        EXPECT_TRUE (shot.hasDrawingIn (c->getBounds(), 6)) << c->getName();

    press (rig.panel.getDetectorButton());
    EXPECT_DOUBLE_EQ ((double) rig.uistate()["detector_onoff"], 0.0);
    EXPECT_EQ (rig.panel.getTitle(), "Auto Slice");
}

TEST (AutoSlicePanel, ABurstOfSensitivityMovesSlicesOnceAtTheLastValue)
{
    ViewRig rig;
    press (rig.panel.getDetectorButton());
    // Made after the detector has been switched on, so that the log begins with the slider's
    // writes.
    PropertyLog writes (rig.uistate(), "detector_sens");

    // Set one after the other without the message loop running between: well within 30 ms.
    const std::vector<double> moves { 0.2, 0.3, 0.4, 0.5, 0.6 };
    // The synchronous notification runs the slider's listeners inside setValue, so each value has
    // been handled before the next is set.
    for (auto v : moves)
        rig.panel.getSensSlider().setValue (v, juce::sendNotificationSync);

    EXPECT_EQ (rig.onsetReads, 0) << "nothing before the 30 ms are up";
    ASSERT_EQ (writes.values.size(), moves.size()) << "every value is written";
    for (size_t i = 0; i < moves.size(); ++i)
        EXPECT_NEAR (writes.values[i], moves[i], 1e-6);

    // The delayed slicing can run only while messages are dispatched, so the wait has to pump the
    // loop.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.onsetReads > 0; }, qvtest::MessagePump::eventBoundMs));
    // Five moves and one reading: each move is written to the state, but the slicing they ask for
    // is shared.
    EXPECT_EQ (rig.onsetReads, 1);
    EXPECT_FALSE (rig.panel.isSlicingPending()) << "no second slicing waits";
    // trunc (4.99 x 0.6) = 2: the two strongest, at 700 and 100.
    EXPECT_EQ (rig.starts(), (std::vector<double> { 0.1, 0.7 }));
    // Slicing from onsets sets the starts and leaves the end where it was.
    EXPECT_DOUBLE_EQ (rig.end(), 1.0);
}

TEST (AutoSlicePanel, ReloadAtSensitivityZeroLeavesOnlyTheEnd)
{
    ViewRig rig;
    qvtest::SliceFixtures::write (rig.slices(), { 0.1, 0.4 }, 0.9);
    rig.view.reloadSliceMarkers();
    press (rig.panel.getDetectorButton());
    // The precondition for the result below: at sensitivity 0 the number of onsets taken is trunc
    // (4.99 x 0) = 0, so the reload clears both starts and puts none in their place.
    ASSERT_EQ (rig.panel.getSensSlider().getValue(), 0.0);

    press (rig.panel.getReloadButton());
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.onsetReads > 0; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_TRUE (rig.starts().empty());
    // An end away from 1.0 shows that the reload keeps it and does not reset it.
    EXPECT_DOUBLE_EQ (rig.end(), 0.9);
    EXPECT_EQ (rig.overlay.getNumMarkers(), 1);
}

TEST (AutoSlicePanel, ARestoredDetectorModeShowsAndStays)
{
    ViewRig rig;
    // The processor's own state with two attributes changed, so the restore differs from the
    // present state in the detector alone.
    auto xml = rig.processor.createStateXml();
    xml.setAttribute ("detector_onoff", 1.0);
    xml.setAttribute ("detector_sens", 0.7);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (xml, chunk);

    // Taken before the restore, because the editor follows it later through the message loop.
    // Waiting for a higher count avoids checking a panel that still shows the old state.
    const auto refreshes = rig.editor->getRefreshCount();
    rig.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.editor->getRefreshCount() > refreshes; }, qvtest::MessagePump::eventBoundMs));

    EXPECT_TRUE (rig.panel.isDetectorOn());
    EXPECT_EQ (rig.panel.getTitle(), "Sensitivity");
    EXPECT_NEAR (rig.panel.getSensSlider().getValue(), 0.7, 1e-9);
    EXPECT_EQ (rig.onsetReads, 0) << "showing the restored sensitivity slices nothing";

    // Tab switches leave it, and the next click turns the restored detector off.
    for (int tab : { 1, 0 })
        rig.editor->getMainPanel().getTabs().setCurrentTabIndex (tab);
    EXPECT_TRUE (rig.panel.isDetectorOn());
    EXPECT_DOUBLE_EQ ((double) rig.uistate()["detector_onoff"], 1.0);
    EXPECT_NEAR ((double) rig.uistate()["detector_sens"], 0.7, 1e-6);
    // This also proves that the button itself was restored: had it still thought it was off, the
    // click would switch the detector on and leave 1 in the state.
    press (rig.panel.getDetectorButton());
    EXPECT_DOUBLE_EQ ((double) rig.uistate()["detector_onoff"], 0.0);
}

//==============================================================================
TEST (PlaybackLines, FollowTheVoicesOnceTheFirstSecondHasPassed)
{
    // The overlay's source captures this vector by reference, so assigning to it changes what the
    // next updateLines reads.
    std::vector<float> voices { 0.5f };
    PlaybackPosOverlay overlay ([&] { return voices; });
    overlay.setSize (1000, 200);

    overlay.updateLines();
    EXPECT_TRUE (overlay.getLines().isEmpty()) << "nothing in the first second, although a voice plays";
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return overlay.isDrawingEnabled(); }, qvtest::MessagePump::eventBoundMs));

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<float> positions;
        int width;
        juce::Rectangle<float> expectedBounds;   // empty: no line
    };
    // A line is one pixel wide and centred on position times width, so 0.5 of 3000 gives 1499.5 to
    // 1500.5; it keeps 2 pixels clear at the top and bottom. The position that is no number comes
    // first in its case to show that it is skipped without ending the loop. The ninth voice stands
    // at 0.9 because drawing it would stretch the bounds to 900.5.
    const Case cases[] = {
        { "no voices", {}, 1000, {} },
        { "an idle voice on the left edge", { 0.0f }, 1000, { -0.5f, 2.0f, 1.0f, 196.0f } },
        { "0.5 of 1000", { 0.5f }, 1000, { 499.5f, 2.0f, 1.0f, 196.0f } },
        { "0.5 of 3000", { 0.5f }, 3000, { 1499.5f, 2.0f, 1.0f, 196.0f } },
        { "a position that is no number", { nan, 0.5f }, 1000, { 499.5f, 2.0f, 1.0f, 196.0f } },
        { "eight voices at most", { 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.9f }, 1000, { 99.5f, 2.0f, 1.0f, 196.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        voices = c.positions;
        // The width has to be set before the update, which turns the positions into pixels.
        overlay.setSize (c.width, 200);
        overlay.updateLines();
        // The bounds enclose all the lines together, so a line too many shows as bounds that are
        // too wide.
        const auto bounds = overlay.getLines().getBounds();
        if (c.expectedBounds.isEmpty())
        {
            EXPECT_TRUE (overlay.getLines().isEmpty());
            continue;
        }
        EXPECT_NEAR (bounds.getX(), c.expectedBounds.getX(), 1e-3);
        EXPECT_NEAR (bounds.getRight(), c.expectedBounds.getRight(), 1e-3);
        EXPECT_NEAR (bounds.getY(), c.expectedBounds.getY(), 1e-3);
        EXPECT_NEAR (bounds.getBottom(), c.expectedBounds.getBottom(), 1e-3);
    }

    // Painted white where the line stands.
    voices = { 0.5f };
    overlay.setSize (1000, 200);
    overlay.updateLines();
    const qvtest::ComponentSnapshot shot (overlay);
    // A line one pixel wide centred on 500 covers half of pixels 499 and 500.
    for (int x : { 499, 500 })
    {
        // The alpha is set to full before comparing, so that this checks the colour alone and the
        // next line the coverage.
        EXPECT_EQ (shot.at (x, 100).withAlpha (1.0f), juce::Colour (0xffffffff)) << x;
        // Half coverage is an alpha near 0x80; the limit lies a little below it to allow for
        // rounding.
        EXPECT_GT (shot.at (x, 100).getAlpha(), 0x70) << x;
    }
    EXPECT_TRUE (shot.isTransparent ({ 600, 0, 100, 200 }));
}

TEST (PlaybackLinesLifetime, AnOverlayClosedInItsFirstSecondIsLeftAlone)
{
    int reads = 0;
    for (int round = 0; round < 3; ++round)
    {
        // The count lives outside the overlay, so a reading made after the overlay has gone would
        // still be noticed.
        auto early = std::make_unique<PlaybackPosOverlay> ([&] { ++reads; return std::vector<float> { 0.5f }; });
        early->setSize (100, 100);
        qvtest::MessagePump::dispatchPending();
    }

    // By the time a later overlay draws, the closed ones' first second has passed as well.
    PlaybackPosOverlay later ([] { return std::vector<float> { 0.25f }; });
    later.setSize (100, 100);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return later.isDrawingEnabled(); }, qvtest::MessagePump::eventBoundMs));
    // Delivers whatever was due at the same moment as the later overlay's start, before the count
    // is judged.
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (reads, 0) << "a closed overlay never asks for the voices";

    // The same with whole editors closed soon after opening.
    QvtrenzoAudioProcessor processor;
    // The editor is the whole body of the loop, so it is opened and closed again in each round.
    for (int round = 0; round < 2; ++round)
        qvtest::OpenedEditor closedSoon (processor);
    qvtest::OpenedEditor open (processor);
    auto& lines = open->getMainPanel().getUnitPage()->getSampleView()->getPlaybackOverlay();
    // The wait keeps the message loop going for the open editor's first second, in which calls
    // left over from the closed editors would arrive.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return lines.isDrawingEnabled(); }, qvtest::MessagePump::eventBoundMs));
}

//==============================================================================
TEST (SampleViewWhilePlaying, MarkersAndLinesAddNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("view", 220.0, 1.0, 48000.0, 1, 0.9f), { 0.0, 0.25, 0.5, 0.75 }));

    // The reference count, taken while the same slices play and no editor exists yet.
    const auto without = qvtest::countQuietCallbacks (rig);
    // An inactive counter would report no locks in either run, and the comparisons below would
    // pass without testing anything.
    ASSERT_TRUE (qvtest::LockCounter::isActive());

    qvtest::OpenedEditor editor (rig.processor());
    editor->setSize (1176, 738);
    auto& view = *editor->getMainPanel().getUnitPage()->getSampleView();
    auto& lines = view.getPlaybackOverlay();
    auto& overlay = view.getSliceOverlay();
    // The condition renders a block each time it is asked, so the audio keeps running while the
    // overlay's first second passes.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { rig.host().render (512); return lines.isDrawingEnabled(); }, qvtest::MessagePump::eventBoundMs));
    // The render while waiting leaves the voices elsewhere: settle them as before the first count.
    EXPECT_EQ (qvtest::countQuietCallbacks (rig).locks, without.locks) << "the editor merely open";

    // Even rounds add a slice and odd rounds remove it, so the slices cannot pile up however many
    // callbacks are counted.
    int round = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // Add a slice, then take it away again; move the last slice's start back and forth. The
        // slice that plays keeps its length, so its notes end where they did without the editor.
        const juce::Point<float> below { (float) overlay.getWidth() * 0.6f, (float) overlay.getHeight() - 2.0f };
        if (round % 2 == 0)
        {
            overlay.mouseDown (qvtest::MouseEvents::make (overlay, below, juce::ModifierKeys::rightButtonModifier));
        }
        else
        {
            // With the added slice there are six markers: starts at 0, 0.25, 0.5, 0.6 and 0.75,
            // then the end. Index 6 - 3 = 3 is the one added at 0.6.
            overlay.removeMarker (overlay.getNumMarkers() - 3);
            // Counted again after the removal: of five markers, index 3 is the start at 0.75, and
            // the end stands behind it.
            auto& last = *overlay.getMarker (overlay.getNumMarkers() - 2);
            const juce::Point<float> grab { (float) (last.getWidth() / 2), 3.0f };
            // Round 1 drags 3 pixels to the right and round 3 the same distance back, so the start
            // does not wander off over the rounds.
            qvtest::MouseEvents::drag (last, { grab, grab + juce::Point<float> (round % 4 == 1 ? 3.0f : -3.0f, 0.0f) });
        }
        // Called directly so that each round updates the lines, whatever the overlay's own timing;
        // the snapshot after it makes the view paint them.
        lines.updateLines();
        qvtest::ComponentSnapshot shot (view);
        ++round;
    });

    // Without a drawn line the counts below would say nothing about drawing while voices play.
    EXPECT_FALSE (lines.getLines().isEmpty()) << "the voices were drawn";
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Compared with the reference and not with zero, since what is tested is that the view adds no
    // lock.
    EXPECT_EQ (with.locks, without.locks);
}
