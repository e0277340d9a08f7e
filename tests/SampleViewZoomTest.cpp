/*
 * Sets up the sample view without a real editor and checks how the zoom factor, the scroll
 * position and the waveform follow from buttons, typed text and file paths. The factor sets the
 * width of the content, and from that come the scroll range and the places of the markers, play
 * lines and waveform. Scroll reports and changes of the sample path arrive through the message
 * loop, and the thumbnail reads its file on a thread, so the helpers dispatch or wait before a
 * result is read. The waveform tests judge rows of a snapshot against the background colour. The
 * last ones replace a file, or close its view, without waiting for the reading to end.
 */
#include "FakeEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/sample/OnsetDetector.h"
#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsState.h"
#include "harness/ComponentSnapshot.h"
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/RefusedSampleFiles.h"
#include "harness/SliceFixtures.h"
#include "harness/TextRecorder.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// The sample view's waveform and zoom: the factor from the buttons and the typed field, where the
// view scrolls to, the lanes the waveform is drawn in, and which files it draws at all.
namespace
{
/** A sample view under a stand-in editor (which sizes the slice flags), over a slice-point tree,
    a sample path and a detector of its own. Its viewport is 1000 pixels wide. */
struct LoneView
{
    // The voices are copied into the view's source and stay the same for its lifetime. The width
    // of 1002 is what gives the viewport its 1000 pixels.
    explicit LoneView (std::vector<float> voices = {}, int height = 220)
    {
        editor.setSize (1176, 738);
        view = std::make_unique<QvSliceEditor> (points, path, [voices] { return voices; }, detector);
        editor.addAndMakeVisible (*view);
        view->setBounds (0, 0, 1002, height);
    }

    // The view goes first, while its parent and the points, path and detector it was built with
    // still exist.
    ~LoneView()
    {
        view.reset();
    }

    /** The thumbnail has read the whole file it was given. */
    bool waitForThumbnail()
    {
        auto& thumbnail = view->getThumbnailComponent().getThumbnail();
        // The channel count is asked first because a thumbnail without a file has nothing left to
        // read and would pass as fully loaded.
        return qvtest::MessagePump::pumpUntil ([&] { return thumbnail.getNumChannels() > 0 && thumbnail.isFullyLoaded(); }, qvtest::MessagePump::eventBoundMs);
    }

    // The synchronous notification makes the label behave as after a finished edit, so the new
    // factor is in place when this returns.
    void type (const juce::String& text)
    {
        view->getZoomLabel().setText (text, juce::sendNotificationSync);
    }

    void click (juce::Button& button)
    {
        button.triggerClick();
        qvtest::MessagePump::dispatchPending();
    }

    /** Scrolls the viewport and lets the scroll bar report it. */
    void scrollTo (int x)
    {
        // The viewport limits the position to its scroll range, so a test can ask for more than
        // there is to reach the right end. The scroll centre is updated only once the scroll bar's
        // message has been dispatched.
        view->getViewport().setViewPosition (x, 0);
        qvtest::MessagePump::dispatchPending();
    }

    // Declared first, so that the look is in place before any component here is made and outlasts
    // them all.
    qvtest::KitLookAsDefault kitLook;
    SlicePointsState points;
    OnsetDetector detector;
    // Assigning to it is the second way for a file to reach the view; listeners of a juce::Value
    // are told through the message loop.
    juce::Value path;
    qvtest::FakeEditor editor { nullptr };
    std::unique_ptr<QvSliceEditor> view;
};

const juce::Colour waveBackground { 0xff3b958f };

/** Rows of the thumbnail's picture that carry the waveform (most of the row away from the background). */
bool rowHasWave (const qvtest::ComponentSnapshot& shot, int y, int width)
{
    // More than half the width has to differ, so a few stray pixels do not count as waveform.
    return shot.countDiffering ({ 0, y, width, 1 }, waveBackground, 12) > width / 2;
}

// Not the opposite of rowHasWave: here a single differing pixel is enough to fail, and a row with
// only a little drawing satisfies neither.
bool rowIsBackground (const qvtest::ComponentSnapshot& shot, int y, int width)
{
    return shot.countDiffering ({ 0, y, width, 1 }, waveBackground, 12) == 0;
}

// Collects the text a component draws in its own paint. Children are not painted, so their text is
// not included.
juce::String drawnText (juce::Component& component)
{
    // At least one pixel each way, since an image without a size could not be drawn into.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    qvtest::TextRecorder recorder (image);
    component.paint (recorder.graphics());
    return recorder.text();
}
} // namespace

TEST (SampleViewZoom, ButtonsAndTypedFactorsGiveTheFactorItsTextAndTheCentre)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<void (LoneView&)> act;
        double factor;
        const char* text;
        // A centre is given just for the cases that must return to the middle.
        double centre;   // NaN: not asked
    };

    // A zoom step is 0.1 and the factor stays within 1 and 50. Ten steps from 1 give 2, and 3.05
    // less a step gives 2.95, so a typed factor is not snapped to the steps. Text that holds no
    // usable number ends at 1, while a number followed by other characters, as in 3.5x, still
    // counts.
    const Case cases[] = {
        { "ten zoom-ins from 1", [] (LoneView& v) { for (int i = 0; i < 10; ++i) v.click (v.view->getZoomInButton()); }, 2.0, "x 2", nan },
        { "zoom in at 50", [] (LoneView& v) { v.type ("50"); v.click (v.view->getZoomInButton()); }, 50.0, "x 50", nan },
        { "zoom out from a typed 1.05, scrolled", [] (LoneView& v)
          {
              v.type ("1.05");
              // At 1.05 the content is 1050 pixels wide and can scroll by 50, so 52 means the
              // right end. The centre there is (50 + 500) / 1050 = 0.524, just above the 0.52
              // asked for below.
              v.scrollTo (52);
              ASSERT_GT (v.view->getScrollCentre(), 0.52f);
              // 1.05 less 0.1 would be 0.95, so the lower limit applies; the content then fits the
              // viewport and its centre is 0.5 again.
              v.click (v.view->getZoomOutButton());
          }, 1.0, "x 1", 0.5 },
        { "zoom out from 3.05", [] (LoneView& v) { v.type ("3.05"); v.click (v.view->getZoomOutButton()); }, 2.95, "x 2.95", nan },
        { "reset from a typed 7, scrolled", [] (LoneView& v)
          {
              v.type ("7");
              // The right end at factor 7: the content is 7000 pixels wide and the viewport 1000,
              // which leaves 6000 to scroll.
              v.scrollTo (6000);
              v.click (v.view->getResetZoomButton());
          }, 1.0, "x 1", 0.5 },
        { "typed 7", [] (LoneView& v) { v.type ("7"); }, 7.0, "x 7", nan },
        { "typed 0", [] (LoneView& v) { v.type ("0"); }, 1.0, "x 1", nan },
        { "typed abc", [] (LoneView& v) { v.type ("abc"); }, 1.0, "x 1", nan },
        { "typed 80", [] (LoneView& v) { v.type ("80"); }, 50.0, "x 50", nan },
        { "typed 1.3", [] (LoneView& v) { v.type ("1.3"); }, 1.3, "x 1.3", nan },
        { "typed 12.5", [] (LoneView& v) { v.type ("12.5"); }, 12.5, "x 12.5", nan },
        { "typed 3.5x", [] (LoneView& v) { v.type ("3.5x"); }, 3.5, "x 3.5", nan },
        { "typed nan", [] (LoneView& v) { v.type ("nan"); }, 1.0, "x 1", nan },
        { "typed -inf", [] (LoneView& v) { v.type ("-inf"); }, 1.0, "x 1", nan },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new view for each case, so that no factor or scroll position carries over from the one
        // before.
        LoneView v;
        ASSERT_EQ (v.view->getZoomLabel().getText(), "x 1") << "a new view";
        c.act (v);
        auto& view = *v.view;
        EXPECT_NEAR (view.getZoomFactor(), c.factor, 1e-9);
        EXPECT_EQ (view.getZoomLabel().getText(), c.text);
        if (! std::isnan (c.centre))
        {
            // The scroll centre follows the scroll bar's message, so it would still be the old one
            // without this.
            qvtest::MessagePump::dispatchPending();
            EXPECT_FLOAT_EQ (view.getScrollCentre(), (float) c.centre);
        }

        // The content is the viewport's width times the factor, and the view never leaves it.
        EXPECT_EQ (view.getZoomContainer().getWidth(), (int) (1000.0 * view.getZoomFactor()));
        EXPECT_GE (view.getViewport().getViewPositionX(), 0);
        // At factor 1 the content is as wide as the viewport, and the two limits leave 0 as the
        // one position allowed.
        EXPECT_LE (view.getViewport().getViewPositionX(), view.getZoomContainer().getWidth() - 1000);
    }
}

TEST (SampleViewZoom, ZoomingScrolledRightPlacesTheViewByTheCentre)
{
    LoneView v;
    auto& view = *v.view;
    v.type ("2");
    ASSERT_EQ (view.getViewport().getViewWidth(), 1000);
    // Far beyond the end on purpose: at factor 2 the range is 2000 - 1000, so the view stops at
    // 1000 and its centre is (1000 + 500) / 2000 = 0.75.
    v.scrollTo (5000);
    EXPECT_EQ (view.getViewport().getViewPositionX(), 1000);
    EXPECT_FLOAT_EQ (view.getScrollCentre(), 0.75f);

    view.zoomIn();
    EXPECT_EQ (view.getZoomContainer().getWidth(), 2100);
    // The centre is applied to the scroll range and not to the content: (2100 - 1000) x 0.75 =
    // 825. The middle of the view therefore shifts, here from 0.75 to about 0.631.
    EXPECT_EQ (view.getViewport().getViewPositionX(), 825);
    qvtest::MessagePump::dispatchPending();
    EXPECT_FLOAT_EQ (view.getScrollCentre(), (825.0f + 500.0f) / 2100.0f);

    // A typed factor keeps the centre the scroll bar last reported.
    const auto centre = view.getScrollCentre();
    v.type ("4");
    // The range at factor 4 is 4000 - 1000 = 3000, and 3000 x 0.631 puts the view at 1893.
    EXPECT_EQ (view.getViewport().getViewPositionX(), juce::roundToInt (3000.0 * (double) centre));
}

TEST (SampleViewZoom, MarkersAndPlayLinesFollowTheZoom)
{
    LoneView v ({ 0.5f });
    qvtest::SliceFixtures::write (v.points.tree, { 0.25, 0.5 }, 0.8);
    v.view->reloadSliceMarkers();
    auto& view = *v.view;
    auto& overlay = view.getSliceOverlay();
    auto& lines = view.getPlaybackOverlay();
    // The play lines stay empty during the overlay's first second, so the line checked in the loop
    // needs this wait.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return lines.isDrawingEnabled(); }, qvtest::MessagePump::eventBoundMs));

    const double positions[] = { 0.25, 0.5, 0.8 };
    // Factors with and without a fraction, from the smallest to the largest that the view allows.
    for (const char* factor : { "1", "2", "7.5", "50" })
    {
        SCOPED_TRACE (factor);
        v.type (factor);
        const auto width = view.getZoomContainer().getWidth();
        const auto height = view.getZoomContainer().getHeight();
        // The strip at the top that belongs to the slice overlay alone: the overlay spans the full
        // height, while the waveform and the play lines begin below it.
        const auto band = (int) (0.165f * (float) height);
        EXPECT_EQ (width, (int) (1000.0 * view.getZoomFactor()));
        EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, width, height));
        EXPECT_EQ (lines.getBounds(), juce::Rectangle<int> (0, band, width, height - band));
        EXPECT_EQ (view.getThumbnailComponent().getBounds(), lines.getBounds());

        // Two starts and the end, in the order of the positions above.
        ASSERT_EQ (overlay.getNumMarkers(), 3);
        for (int i = 0; i < 3; ++i)
        {
            const auto& marker = *overlay.getMarker (i);
            // A marker stands with its middle on the position, rounded down to a pixel: at factor
            // 7.5 the content is 7500 wide and 0.25 lands on 1875.
            EXPECT_EQ (marker.getX() + marker.getWidth() / 2, (int) ((double) width * positions[i])) << "marker " << i;
        }

        // The lines are kept in pixels, so they are worked out again for the new width before they
        // are checked.
        lines.updateLines();
        EXPECT_NEAR (lines.getLines().getBounds().getCentreX(), 0.5f * (float) width, 0.5f) << "the voice half-way";
    }

    // Zooming places the markers without writing them back: the tree keeps its exact values.
    EXPECT_EQ ((double) v.points.tree[SlicePointsState::sliceId (1)], 0.25);
    // Marker positions are whole pixels; writing them back at each zoom would make the stored
    // slices drift.
    EXPECT_EQ ((double) v.points.tree[SlicePointsState::sliceEndId], 0.8);
}

//==============================================================================
TEST (SampleViewWaveform, EachChannelHasItsLaneAndNoFileShowsTheNotice)
{
    qvtest::WavFixtures fixtures;
    LoneView v;
    auto& thumb = v.view->getThumbnailComponent();
    const auto w = thumb.getWidth(), h = thumb.getHeight();
    // The lanes are whole rows: two lanes of h / 2 cover h - 1 rows of an odd height, and the row
    // left over must show the background. With an even height the check of the last row would not
    // test this.
    ASSERT_EQ (h % 2, 1) << "an odd height leaves a row under two lanes";

    EXPECT_EQ (drawnText (thumb), "NoFileLoaded");
    EXPECT_TRUE (qvtest::ComponentSnapshot (thumb).hasDrawingIn (thumb.getLocalBounds(), 20));

    struct Case { const char* what; int channels; };
    for (const auto& c : { Case { "mono", 1 }, Case { "stereo", 2 } })
    {
        SCOPED_TRACE (c.what);
        // A 0.6 tone fills the middle 60 % of its lane and leaves the edges; long enough that every
        // pixel spans whole thumbnail points, so each column shows the tone's full swing.
        const auto file = fixtures.writeSine (c.what, 220.0, 80.0, 8000.0, c.channels, 0.6f, 16);
        // The file has 80 x 8000 = 640000 samples, about 640 to each of the 1000 columns, while
        // one period of the tone takes about 36.
        v.view->loadFile (file.getFullPathName());
        ASSERT_TRUE (v.waitForThumbnail());
        ASSERT_EQ (thumb.getThumbnail().getNumChannels(), c.channels);
        EXPECT_EQ (v.view->getLoadedPath(), file.getFullPathName());
        // The notice has to disappear once a waveform is shown.
        EXPECT_EQ (drawnText (thumb), "");

        const qvtest::ComponentSnapshot shot (thumb);
        const auto lane = h / c.channels;
        for (int ch = 0; ch < c.channels; ++ch)
        {
            const auto top = ch * lane;
            // The tone reaches from 0.2 to 0.8 of its lane, so these three rows lie well inside
            // it.
            for (float f : { 0.3f, 0.5f, 0.7f })
                EXPECT_TRUE (rowHasWave (shot, top + (int) (f * (float) lane), w)) << "lane " << ch << " at " << f;
            // One row in from each edge of the lane, outside the tone's swing. A waveform drawn
            // across both lanes would show up here.
            for (int y : { top + 1, top + lane - 2 })
                EXPECT_TRUE (rowIsBackground (shot, y, w)) << "lane " << ch << " row " << y;
        }
        EXPECT_TRUE (rowIsBackground (shot, h - 1, w)) << "the last row";
    }
}

TEST (SampleViewWaveform, RefusedFilesKeepThePreviousWaveformOrTheNotice)
{
    qvtest::WavFixtures fixtures;
    const auto good = fixtures.writeSine ("good", 440.0, 0.5, 48000.0, 2, 0.5f, 16).getFullPathName();
    const auto refused = qvtest::RefusedSampleFiles::write (fixtures);

    // Two views get the same refused files: this one has a waveform to lose, the other has none
    // and must keep its notice.
    LoneView before;
    before.view->loadFile (good);
    ASSERT_TRUE (before.waitForThumbnail());
    auto& thumbnail = before.view->getThumbnailComponent().getThumbnail();
    // Noted before the first refusal, so that a thumbnail which changed its source can be told
    // from one left alone.
    const auto length = thumbnail.getTotalLength();

    LoneView empty;
    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        for (auto* v : { &before, &empty })
        {
            // Dropped or chosen (the editor calls the view), then through the sample path.
            v->view->loadFile (c.path);
            // The change is delivered by the dispatch below. It sits inside the loop so that each
            // view has dealt with both ways in before the checks.
            v->path = c.path;
            qvtest::MessagePump::dispatchPending();
        }

        EXPECT_EQ (before.view->getLoadedPath(), good);
        EXPECT_EQ (thumbnail.getNumChannels(), 2);
        EXPECT_DOUBLE_EQ (thumbnail.getTotalLength(), length);
        // A refused file must not start the reading over either.
        EXPECT_TRUE (thumbnail.isFullyLoaded());

        EXPECT_TRUE (empty.view->getLoadedPath().isEmpty());
        // No channels means that the thumbnail never took a source.
        EXPECT_EQ (empty.view->getThumbnailComponent().getThumbnail().getNumChannels(), 0);
    }
    EXPECT_EQ (drawnText (empty.view->getThumbnailComponent()), "NoFileLoaded");

    // A good file through the path still reaches the view.
    const auto next = fixtures.writeSine ("next", 220.0, 0.25, 44100.0, 1).getFullPathName();
    // The same view has just refused a row of files through this path, so this also shows that a
    // refusal does not stop it from listening.
    empty.path = next;
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (empty.view->getLoadedPath(), next);
    ASSERT_TRUE (empty.waitForThumbnail());
    EXPECT_EQ (empty.view->getThumbnailComponent().getThumbnail().getNumChannels(), 1);
}

TEST (SampleViewWaveformLifetime, ANewPathOrAClosedViewWhileALongFileIsRead)
{
    qvtest::WavFixtures fixtures;
    // Forty seconds in stereo is 1764000 frames, enough to keep the thumbnail's thread busy while
    // the test moves on.
    const auto longFile = fixtures.writeNoise ("long", 40.0, 44100.0, 3, 2, 0.5f, 16).getFullPathName();
    const auto shortFile = fixtures.writeSine ("short", 220.0, 0.5, 44100.0, 1).getFullPathName();

    // The newer path wins, whatever the thread had read of the older.
    {
        LoneView v;
        v.view->loadFile (longFile);
        // Set at once, without waiting for the long file, so the second file replaces one that may
        // still be being read.
        v.path = shortFile;
        qvtest::MessagePump::dispatchPending();
        ASSERT_TRUE (v.waitForThumbnail());
        auto& thumbnail = v.view->getThumbnailComponent().getThumbnail();
        // The long file has two channels and lasts 40 seconds, so one channel and half a second
        // can only come from the short one.
        EXPECT_EQ (thumbnail.getNumChannels(), 1);
        EXPECT_DOUBLE_EQ (thumbnail.getTotalLength(), 0.5);
        EXPECT_EQ (v.view->getLoadedPath(), shortFile);
    }

    // Views closed while their thread reads.
    for (int round = 0; round < 3; ++round)
    {
        LoneView v;
        v.view->loadFile (longFile);
        // Delivers the messages that are due but does not wait for the thumbnail, so the view
        // closes at the end of the round with the reading still under way.
        qvtest::MessagePump::dispatchPending();
    }

    // And a whole editor closed while its view reads the processor's sample.
    QvtrenzoAudioProcessor processor;
    for (int round = 0; round < 2; ++round)
    {
        qvtest::OpenedEditor editor (processor);
        editor->setSize (705, 442);
        // Goes through the editor, so that the processor gets the sample as well as the view. The
        // processor outlives both editors and keeps it.
        editor->loadSampleFile (longFile);
        qvtest::MessagePump::dispatchPending();
    }
    // Lets messages left by the closed editors arrive before the next one opens.
    qvtest::MessagePump::dispatchPending();
    qvtest::OpenedEditor reopened (processor);
    auto& view = *reopened->getMainPanel().getUnitPage()->getSampleView();
    // This editor was never given a file itself, so the path can only have come from the
    // processor.
    EXPECT_EQ (view.getLoadedPath(), longFile) << "a new editor draws the processor's sample";
}
