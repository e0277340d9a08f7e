#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "grid/GridSeqStepLed.h"
#include "grid/QvTrenzo_SliceArranger.h"
#include "grid/wave/AudioThumbnailComponent.h"
#include "grid/wave/PlaybackPosOverlay.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/RecordingWindow.h"
#include "harness/WavFixtures.h"
#include "laf/QvMeter.h"
#include "laf/TooltipComponent.h"
#include "patterns/PatternChainerStepLed.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

// What the open editor repaints while the instrument plays and while it stands: it sits in a
// window whose peer records every area asked for and paints it as a display's frame would. Each
// round plays a stretch of audio, hands the audio side's values over, runs every polling callback
// of the editor once (meters, play lines, tooltip, parameter widgets), waits until the lights'
// moves have ended and paints the frame, so no round races a timer.
namespace
{
using Rect = juce::Rectangle<int>;
using qvtest::MessagePump;

template <typename Type>
std::vector<Type*> all (juce::Component& root)
{
    std::vector<Type*> found;
    if (auto* c = dynamic_cast<Type*> (&root))
        found.push_back (c);
    for (auto* child : root.getChildren())
        for (auto* c : all<Type> (*child))
            found.push_back (c);
    return found;
}

enum class View { stepGrid, sliceArranger, chainer };

struct PlayingEditor
{
    explicit PlayingEditor (View view)
    {
        const auto sample = fixtures.writeSine ("repaints", 110.0, 2.0, 48000.0, 2, 0.8f);
        // The chainer moves on every fourth step, through chainer steps that all play pattern 1.
        const std::vector<std::pair<juce::String, float>> chainer { { "ptrn_chn_onoff", 1.0f }, { "ptrn_chn_inc", 2.0f } };
        started = rig.startPlaying (sample, { 0.0, 0.25, 0.5, 0.75 }, view == View::chainer ? chainer : decltype (chainer) {});
        // The sample view shows the file the user chose.
        rig.processor().samplePathValue = sample.getFullPathName();

        open = std::make_unique<qvtest::OpenedEditor> (rig.processor());
        (*open)->setSize (1176, 738);
        window = std::make_unique<qvtest::RecordingWindow> (**open);

        auto& unit = *(*open)->getMainPanel().getUnitPage();
        unit.showArranger (view == View::sliceArranger);
        if (view == View::chainer)
            (*open)->getFooter().showPage (QvTrenzo_FooterPanelMain::patternPage);
        overlay = &unit.getSampleView()->getPlaybackOverlay();
        meters = all<QvMeter> (**open);
        tooltips = all<TooltipComponent> (**open);
        stepLights = all<GridSeqStepLed> (**open).front();
        arranger = unit.getArranger();
        chainerLight = &(*open)->getFooter().getPatternPage().getStepLed();
    }

    ~PlayingEditor()
    {
        window.reset();
        open.reset();
    }

    /** Plays `samples`, hands the values over and runs every poll once, then paints the frame. */
    void round (int samples)
    {
        if (samples > 0)
            rig.play (samples);
        rig.publish();
        MessagePump::dispatchPending();

        for (auto* meter : meters)
            meter->timerCallback();
        overlay->timerCallback();
        for (auto* tooltip : tooltips)
            tooltip->timerCallback();
        QvAttachmentPoller::pollNow();
        MessagePump::dispatchPending();
        // A light moves on its animator's next tick; a move still pending when the next step
        // comes would be finished then, through the column in between.
        EXPECT_TRUE (MessagePump::pumpUntil ([this] { return ! arranger->isMoving() && ! chainerLight->isMoving(); }, MessagePump::eventBoundMs));
        window->paintPending();
    }

    Rect inWindow (juce::Component& c, Rect area) const { return window->getLocalArea (&c, area); }

    /** The parts allowed to change now: the meters, the play lines, and the lit step light, the
        arranger's column or the chainer light where they show. */
    juce::RectangleList<int> movingParts() const
    {
        juce::RectangleList<int> parts;
        for (auto* meter : meters)
            parts.add (inWindow (*meter, meter->getLocalBounds()));
        for (const auto& line : overlay->getLineAreas())
            parts.add (inWindow (*overlay, line).getIntersection (inWindow (*overlay, overlay->getLocalBounds())));
        if (const auto lit = stepLights->getLitStep(); lit >= 0 && stepLights->isShowing())
            parts.add (inWindow (stepLights->getLight (lit), stepLights->getLight (lit).getLocalBounds()));
        if (auto& highlight = arranger->getHighlight(); arranger->isShowing())
            parts.add (inWindow (highlight, highlight.getLocalBounds()));
        if (auto& light = chainerLight->getLight(); chainerLight->isShowing())
            parts.add (inWindow (light, light.getLocalBounds()));
        return parts;
    }

    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    bool started = false;
    std::unique_ptr<qvtest::OpenedEditor> open;
    std::unique_ptr<qvtest::RecordingWindow> window;
    PlaybackPosOverlay* overlay = nullptr;
    std::vector<QvMeter*> meters;
    std::vector<TooltipComponent*> tooltips;
    GridSeqStepLed* stepLights = nullptr;
    QvTrenzo_SliceArranger* arranger = nullptr;
    PatternChainerStepLed* chainerLight = nullptr;
};

/** Pixels whose colours differ by more than `tolerance` in a channel. */
int pixelsApart (const juce::Image& a, const juce::Image& b, int tolerance)
{
    int apart = 0;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            if (std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance || std::abs (p.getAlpha() - q.getAlpha()) > tolerance)
                ++apart;
        }
    return apart;
}

/** Pixels of `painted` outside `allowed`. */
int outside (const juce::RectangleList<int>& painted, const juce::RectangleList<int>& allowed)
{
    auto rest = painted;
    rest.subtract (allowed);
    int pixels = 0;
    for (const auto& r : rest)
        pixels += r.getWidth() * r.getHeight();
    return pixels;
}
} // namespace

TEST (EditorRepaint, PlayingRepaintsOnlyMetersPlayLinesAndTheLightsThatMove)
{
    const struct
    {
        const char* what;
        View view;
        int minimumMoves;     // of the light the view shows: a step, a column or a chainer step
    } cases[] = { { "step grid", View::stepGrid, 6 }, { "slice arranger", View::sliceArranger, 6 }, { "chainer", View::chainer, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PlayingEditor e (c.view);
        ASSERT_TRUE (e.started);

        // The play lines show once the overlay's first second is over; until then the editor settles.
        ASSERT_TRUE (MessagePump::pumpUntil ([&] { return e.overlay->isDrawingEnabled(); }, MessagePump::eventBoundMs));
        // The meter thread has read the playing output.
        ASSERT_TRUE (MessagePump::pumpUntil ([&] { e.rig.play (512); return e.meters.front()->getPeak() > 0.0f; }, MessagePump::eventBoundMs));
        // The waveform, read on its own thread, is whole: its last part repaints the view.
        ASSERT_TRUE (MessagePump::pumpUntil ([&]
        {
            for (auto* waveform : all<AudioThumbnailComponent> (**e.open))
                if (! waveform->getThumbnail().isFullyLoaded())
                    return false;
            return MessagePump::dispatchPending() == 0;
        }, MessagePump::eventBoundMs));
        e.round (0);
        // One whole frame, as when the window opens; the rounds paint over it.
        e.window->repaint();
        e.window->paintPending();
        e.window->clearRecord();

        juce::RectangleList<int> everything;
        int linesMoved = 0, lightsMoved = 0;

        const auto light = [&]
        {
            return c.view == View::sliceArranger ? e.arranger->getHighlightedStep()
                 : c.view == View::chainer       ? e.chainerLight->getLastPosition()
                                                 : e.stepLights->getLitStep();
        };

        // A sixteenth at 120 bpm is 6000 samples: rounds of 2000 see a step light move every
        // third, the chainer's every twelfth.
        const auto recordedRound = [&]
        {
            auto allowed = e.movingParts();
            const auto lines = e.overlay->getLines();
            const auto lit = light();

            e.round (2000);
            allowed.add (e.movingParts());
            linesMoved += e.overlay->getLines() != lines ? 1 : 0;
            lightsMoved += light() != lit ? 1 : 0;

            EXPECT_EQ (outside (e.window->getRecord(), allowed), 0) << "repainted beyond the parts that move";
            everything.add (e.window->getRecord());
            e.window->clearRecord();
        };

        for (int r = 0; r < 36; ++r)
        {
            SCOPED_TRACE (r);
            recordedRound();
        }

        // The meter thread reads the output at its own pace, which a busy machine slows: play on
        // until each shown meter has had a reading to paint.
        for (auto* meter : e.meters)
        {
            if (meter->isShowing())
            {
                EXPECT_TRUE (MessagePump::pumpUntil ([&]
                {
                    if (everything.intersects (e.inWindow (*meter, meter->getLocalBounds())))
                        return true;
                    recordedRound();
                    return false;
                }, MessagePump::eventBoundMs));
            }
        }

        // The rounds did see things move, and each was painted.
        EXPECT_GT (linesMoved, 0);
        EXPECT_GE (lightsMoved, c.minimumMoves);
        auto& shownLight = c.view == View::sliceArranger ? e.arranger->getHighlight()
                         : c.view == View::chainer       ? e.chainerLight->getLight()
                                                         : e.stepLights->getLight (juce::jmax (0, e.stepLights->getLitStep()));
        EXPECT_TRUE (shownLight.getParentComponent()->isShowing());
        EXPECT_TRUE (everything.intersects (e.inWindow (shownLight, shownLight.getLocalBounds())));
        int metersShown = 0;
        for (auto* meter : e.meters)
        {
            if (meter->isShowing() && ++metersShown > 0)
            {
                EXPECT_TRUE (everything.intersects (e.inWindow (*meter, meter->getLocalBounds())));
            }
        }
        // The footer's pattern page stands where the meters are.
        EXPECT_EQ (metersShown, c.view == View::chainer ? 0 : 2);
        for (const auto& line : e.overlay->getLineAreas())
            EXPECT_TRUE (everything.intersects (e.inWindow (*e.overlay, line)));

        // Nothing that changed was left unpainted: the frames add up to the editor painted whole.
        // The renderer's antialiasing of crossing hairlines differs by a few steps with the clip,
        // so a few steps are let pass; a light or line left behind differs by far more (the
        // arranger's faint column, the least of them, by about 18).
        const auto whole = e.window->createComponentSnapshot (e.window->getLocalBounds(), true, 1.0f);
        EXPECT_EQ (pixelsApart (e.window->getFrame(), whole, 8), 0);
    }
}

TEST (EditorRepaint, AStoppedInstrumentRepaintsNothing)
{
    PlayingEditor e (View::stepGrid);
    ASSERT_TRUE (e.started);
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { return e.overlay->isDrawingEnabled(); }, MessagePump::eventBoundMs));

    // Stopped, until every voice has faded and the meters have fallen to nothing.
    e.rig.playHead().setPlaying (false);
    const auto quiet = [&]
    {
        for (const auto& position : e.rig.engine().voicePositions)
            if (position.load() != 0.0f)
                return false;
        for (auto* meter : e.meters)
            if (meter->getLitSegments() != 0)
                return false;
        return true;
    };
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { e.round (512); return quiet(); }, MessagePump::eventBoundMs));
    e.round (0);
    e.window->clearRecord();

    for (int r = 0; r < 8; ++r)
        e.round (512);

    EXPECT_TRUE (e.window->getRecord().isEmpty()) << e.window->getRecord().getBounds().toString();
}
