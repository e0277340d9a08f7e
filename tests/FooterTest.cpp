/*
 * Exercises the footer, its three pages and the output page's controls, both inside an editor and
 * alone. The tests act through component mouse events or the processor's shared state, then read
 * the result back from the parameters, the "uistate" tree, the processor's fields or the settings
 * file. Work done later on a timer or another thread is awaited by pumping messages. The playing
 * tests count heap operations and locks in the audio callback without an editor and then with one,
 * and compare the two.
 */
#include "core/PluginSettingState.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/OpenedEditor.h"
#include "harness/AllocationCounter.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/LockCounter.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;

/** A processor and its editor, opened as a host opens it (no window on the desktop). */
struct OpenEditor
{
    explicit OpenEditor (QvtrenzoAudioProcessor& p) : processor (p), editor (p) {}

    // Lets a test end the editor before the scope does, while the processor lives on.
    void close() { editor.close(); }

    QvTrenzo_FooterPanelMain& footer() { return editor->getFooter(); }
    QvTrenzo_Footer_DefPanel& output() { return footer().getOutputPage(); }

    QvtrenzoAudioProcessor& processor;
    qvtest::OpenedEditor editor;
};

/** A footer on its own, with no editor above it, over a processor's state. */
struct LoneFooter
{
    LoneFooter()
        : footer (processor.getValueTreeState(), processor.meterFeeds[0], processor.meterFeeds[1],
                  processor.chainerPositionValue, processor.keyboardState, false)
    {
    }

    // Declared before the footer, which is built on this processor's state: members are
    // constructed in this order and destroyed in reverse, so the footer goes first.
    QvtrenzoAudioProcessor processor;
    QvTrenzo_FooterPanelMain footer;
};

double uiState (QvtrenzoAudioProcessor& p, const char* key)
{
    // A property that was never set reads as 0.0, so a result of 0 means either page 0 or nothing
    // stored.
    return (double) p.getValueTreeState().state.getChildWithName ("uistate").getProperty (key);
}

float plain (QvtrenzoAudioProcessor& p, const char* id)
{
    // Gives the value in the parameter's own range, not 0 to 1. The ID must exist, as
    // getRawParameterValue returns null for an unknown one.
    return p.getValueTreeState().getRawParameterValue (id)->load();
}

void clickCentre (juce::Component& c)
{
    qvtest::MouseEvents::click (c, c.getLocalBounds().getCentre().toFloat());
}

/** Presses a slider at its current value and drags it to where `value` sits. */
void dragTo (juce::Slider& slider, double value)
{
    const auto y = (float) slider.getHeight() * 0.5f;
    // Starting where the slider already stands means that the press itself asks for no other
    // value.
    const auto from = juce::Point<float> (slider.getPositionOfValue (slider.getValue()), y);
    const auto to = juce::Point<float> (slider.getPositionOfValue (value), y);
    slider.mouseDown (qvtest::MouseEvents::make (slider, from));
    slider.mouseDrag (qvtest::MouseEvents::make (slider, to));
    slider.mouseUp (qvtest::MouseEvents::make (slider, to, juce::ModifierKeys()));
}

juce::String storedSetting (const char* key)
{
    // The file is parsed anew on every call, so a test sees what is on disk at that moment. A
    // missing file and a missing entry both give an empty string, which differs from a stored "0".
    const auto xml = juce::XmlDocument::parse (PluginSettingState::getSettingsFile());
    if (xml == nullptr)
        return {};
    for (auto* value : xml->getChildIterator())
        if (value->getStringAttribute ("name") == key)
            return value->getStringAttribute ("val");
    return {};
}
} // namespace

//==============================================================================
TEST (Footer, PlacesItsButtonsAndPagesAndTheOutputPageItsControls)
{
    LoneFooter lone;
    auto& footer = lone.footer;
    footer.setSize (1000, 200);

    // With a height of 200 the buttons start one pixel down, and the last takes the spare pixel: 1
    // + 66 = 67, 67 + 66 = 133, 133 + 67 = 200.
    EXPECT_EQ (footer.getPageButton (0).getBounds(), Rect (0, 1, 110, 66));
    EXPECT_EQ (footer.getPageButton (1).getBounds(), Rect (0, 67, 110, 66));
    EXPECT_EQ (footer.getPageButton (2).getBounds(), Rect (0, 133, 110, 67));
    // The pages share one area, one pixel clear of the 110 wide button column, and reach the right
    // edge: 111 + 889 = 1000.
    for (juce::Component* page : { (juce::Component*) &footer.getOutputPage(), (juce::Component*) &footer.getPatternPage(),
                                   (juce::Component*) &footer.getMidiPage() })
        EXPECT_EQ (page->getBounds(), Rect (111, 0, 889, 200));

    auto& out = footer.getOutputPage();
    // The page is sized directly here, so the bounds below belong to a width of 1000 and not to
    // the 889 the footer gave it.
    out.setSize (1000, 200);
    const std::pair<juce::Component*, Rect> placed[] = {
        { &out.getSectionLabel(), { 290, 20, 85, 78 } },
        { &out.getLockButton(), { 290, 123, 85, 57 } },
        { &out.getWidthKnob(), { 394, 89, 110, 95 } },
        { &out.getGainKnob(), { 524, 89, 110, 95 } },
        { &out.getLevelKnob(), { 654, 89, 110, 95 } },
        { &out.getNameLabel (0), { 394, 16, 110, 72 } },
        { &out.getNameLabel (1), { 524, 16, 110, 72 } },
        { &out.getNameLabel (2), { 654, 16, 110, 72 } },
        { &out.getLimiterButton(), { 797, 28, 95, 65 } },
        { &out.getBypassButton(), { 797, 109, 95, 65 } },
        { &out.getMeterUnit(), { 915, 19, 60, 163 } },
        { &out.getSliceIndexOption(), { 5, 122, 240, 58 } },
    };
    for (const auto& [component, bounds] : placed)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getTitle();

    // Texts the knob look reads, and the captions.
    EXPECT_EQ (out.getWidthKnob().getName(), "width");
    EXPECT_EQ (out.getGainKnob().getName(), "gain");
    EXPECT_EQ (out.getLevelKnob().getName(), "level");
    EXPECT_EQ (out.getSectionLabel().getText(), "OUTPUT");
    EXPECT_EQ (out.getNameLabel (2).getText(), "Level");

    // Small pages: nothing negative.
    for (int w : { 0, 3, 40 })
    {
        // The footer goes first, because its own layout also sizes the output page. Halving gives
        // the heights 0, 1 and 20.
        footer.setSize (w, w / 2);
        out.setSize (w, w / 2);
        for (auto* child : out.getChildren())
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << w;
    }
}

TEST (Footer, OpensOnTheStoredPageKeptInRange)
{
    struct Case { double stored; int shown; };
    // 7.0 is pulled down to the last page and -3.0 up to the first. NaN needs its own case, since
    // every ordered comparison with it is false and a plain range check can let it through.
    const Case cases[] = { { 1.0, 1 }, { 2.0, 2 }, { 7.0, 2 }, { -3.0, 0 },
                           { std::numeric_limits<double>::quiet_NaN(), 0 } };

    for (const auto& c : cases)
    {
        QvtrenzoAudioProcessor processor;
        // Written before the editor exists, because the stored page is read when the editor opens.
        processor.getValueTreeState().state.getChildWithName ("uistate").setProperty ("footer_panel", c.stored, nullptr);
        OpenEditor open (processor);

        // Checks all three pages, so a second page left visible or enabled would fail as well.
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ (open.footer().getPageButton (k).getToggleState(), k == c.shown) << c.stored;
            juce::Component* page = k == 0 ? (juce::Component*) &open.footer().getOutputPage()
                                  : k == 1 ? (juce::Component*) &open.footer().getPatternPage()
                                           : (juce::Component*) &open.footer().getMidiPage();
            EXPECT_EQ (page->isVisible(), k == c.shown) << c.stored;
            EXPECT_EQ (page->isEnabled(), k == c.shown) << c.stored;
        }
    }
}

TEST (Footer, APageIsShownAtOnceAndStoredFiftyMillisecondsLater)
{
    QvtrenzoAudioProcessor processor;
    {
        // The inner scope closes the first editor, so the reopened one can know the page only from
        // the processor's state.
        OpenEditor open (processor);
        clickCentre (open.footer().getPageButton (1));
        EXPECT_TRUE (open.footer().getPatternPage().isVisible());
        EXPECT_FALSE (open.footer().getOutputPage().isVisible());
        EXPECT_EQ (uiState (processor, "footer_panel"), 0.0) << "not yet";
        // Storing depends on a timer, so messages must be pumped until the value arrives or the
        // time bound is reached.
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return uiState (processor, "footer_panel") == 1.0; }, qvtest::MessagePump::eventBoundMs));
    }

    OpenEditor reopened (processor);
    EXPECT_TRUE (reopened.footer().getPatternPage().isVisible());

    // Closed before the 50 ms are up: the choice is lost.
    clickCentre (reopened.footer().getPageButton (2));
    reopened.close();
    // Waiting past the delay matters: checked straight after closing, the old value would prove
    // nothing, as a store might still be pending.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (50)) << "the store's turn has passed";
    // The 1.0 comes from the first editor's click. A late store of the lost choice would have made
    // it 2.0.
    EXPECT_EQ (uiState (processor, "footer_panel"), 1.0);
}

TEST (Footer, OutsideAnEditorAPageClickStoresNothing)
{
    LoneFooter lone;
    lone.footer.setSize (1000, 200);
    clickCentre (lone.footer.getPageButton (2));
    // Switching pages works without an editor; only the storing is missing.
    EXPECT_TRUE (lone.footer.getMidiPage().isVisible());
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (50)) << "the store's turn has passed";
    EXPECT_EQ (uiState (lone.processor, "footer_panel"), 0.0);
}

//==============================================================================
TEST (OutputPage, TheWidthSnapsToItsCentreOnlyStrictlyInsideTheBand)
{
    struct Case { double attempted, snapped; };
    // The band runs from 0.95 to 1.05 around 1.0. 0.951 and 1.04 lie inside and become 1.0, while
    // the two edges themselves come back unchanged.
    const Case cases[] = { { 1.04, 1.0 }, { 0.951, 1.0 }, { 1.0, 1.0 }, { 0.95, 0.95 }, { 1.05, 1.05 }, { 0.2, 0.2 } };

    QvTrenzo_Footer_DefPanel::SnapSlider_Center knob;
    for (const auto& c : cases)
        EXPECT_EQ (knob.snapValue (c.attempted, juce::Slider::absoluteDrag), c.snapped) << c.attempted;
}

TEST (OutputPage, DragsAndClicksMoveTheOutputParameters)
{
    QvtrenzoAudioProcessor processor;
    OpenEditor open (processor);
    auto& out = open.output();
    ASSERT_TRUE (out.isShowing() || out.isVisible());

    dragTo (out.getWidthKnob(), 1.5);
    // The tolerances allow for the way from value to mouse position and back.
    EXPECT_NEAR (plain (processor, "out_width"), 1.5f, 0.02f);
    // The width stands near 1.5 at this point, so reaching exactly 1.0 takes both a real move and
    // the snap, since 1.04 is inside the band.
    dragTo (out.getWidthKnob(), 1.04);
    EXPECT_EQ (plain (processor, "out_width"), 1.0f) << "the drag snaps to the centre";

    dragTo (out.getGainKnob(), 6.0);
    EXPECT_NEAR (plain (processor, "out_gain"), 6.0f, 0.1f);
    dragTo (out.getLevelKnob(), 0.25);
    EXPECT_NEAR (plain (processor, "out_lev"), 0.25f, 0.01f);

    // One click each has to end at 1, which also shows that both switches start off.
    clickCentre (out.getLimiterButton());
    clickCentre (out.getBypassButton());
    EXPECT_EQ (plain (processor, "out_limit"), 1.0f);
    EXPECT_EQ (plain (processor, "out_fxbyp"), 1.0f);
}

TEST (OutputPage, WithTheLockOnAPresetLoadLeavesTheOutputAlone)
{
    QvtrenzoAudioProcessor processor;
    processor.initialRestore = false; // as one second after the instance was made
    const char* ids[] = { "out_width", "out_gain", "out_lev", "out_limit", "out_fxbyp" };

    // Taken before the lock and the new values are set, so loading it later would undo each of
    // them if the lock did not hold.
    auto preset = processor.createStateXml(); // the defaults
    {
        OpenEditor open (processor);
        clickCentre (open.output().getLockButton());
        // The lock is kept in the processor, so it outlasts this editor, which closes at the end
        // of the block.
        EXPECT_TRUE (processor.outlock.load());
    }

    // In the same order as ids, and in plain parameter units, not 0 to 1.
    const float mine[] = { 1.5f, 6.0f, 0.5f, 1.0f, 1.0f };
    for (int i = 0; i < 5; ++i)
        processor.getValueTreeState().getParameterAsValue (ids[i]) = mine[i];

    OpenEditor reopened (processor);
    EXPECT_TRUE (reopened.output().getLockButton().getToggleState()) << "the editor shows the processor's lock";
    // The reopened editor is still there during the load, so its attached controls must not push
    // other values into the parameters either.
    processor.loadStateFromXml (&preset);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (plain (processor, ids[i]), mine[i]) << ids[i];

    // Unlocked, the same load takes them over.
    clickCentre (reopened.output().getLockButton());
    EXPECT_FALSE (processor.outlock.load());
    processor.loadStateFromXml (&preset);
    // The gain was 6.0 until this load, so 0.0 can only come from the preset.
    EXPECT_EQ (plain (processor, "out_gain"), 0.0f);
}

TEST (OutputPage, TheSliceIndexOptionSavesOnlyWhenItChangesTheSetting)
{
    QvtrenzoAudioProcessor processor;
    // Set before the editor is built, so the option starts switched off whatever the settings file
    // held.
    processor.sliceAddDelToIndex = false;
    OpenEditor open (processor);
    auto& option = open.output().getSliceIndexOption();
    EXPECT_FALSE (option.getToggleState());
    const auto file = PluginSettingState::getSettingsFile();

    // With the file gone, the value read after the click must have been written by that click.
    file.deleteFile();
    clickCentre (option);
    EXPECT_TRUE (processor.sliceAddDelToIndex);
    EXPECT_EQ (storedSetting ("sliceadddeltoindex"), "1") << "saved at once";

    clickCentre (option);
    EXPECT_FALSE (processor.sliceAddDelToIndex);
    EXPECT_EQ (storedSetting ("sliceadddeltoindex"), "0") << "the second click saves again";

    // The setting already holds the option's new state: nothing is written.
    processor.sliceAddDelToIndex = true;
    // The setting was changed behind the option's back: the option still shows off, so the click
    // turns it on and finds the setting already true. With the file deleted first, any save would
    // show as a new file.
    file.deleteFile();
    clickCentre (option);
    EXPECT_TRUE (processor.sliceAddDelToIndex);
    EXPECT_FALSE (file.existsAsFile());
}

//==============================================================================
TEST (FooterWhilePlaying, TheOutputPageAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("footer", 220.0, 1.0, 48000.0, 1, 0.9f)));

    // The baseline has to be taken before an editor exists, or the editor's cost would be part of
    // both counts.
    const auto without = qvtest::countQuietCallbacks (rig);
    ASSERT_TRUE (qvtest::LockCounter::isActive());
    // Guards the comparison below: if the counter saw no locks, both sides would be 0 and equal
    // whatever the editor did.
    EXPECT_GE (without.locks, 80u) << "the synthesiser's own lock is counted";

    OpenEditor open (rig.processor());
    ASSERT_TRUE (open.output().isVisible());
    auto& meter = open.output().getMeterUnit().getMeter (0);
    // Takes a snapshot of the whole editor during the counted run, so the cost of drawing would
    // show if it reached the audio callback.
    const auto with = qvtest::countCallbacks (rig, [&] { qvtest::ComponentSnapshot shot (*open.editor); });

    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Compared with the baseline and not with 0, since the synthesiser takes its own lock in any
    // case.
    EXPECT_EQ (with.locks, without.locks);
    // The peak comes from another thread, so it is polled: every attempt renders 512 more samples
    // to feed the meter. The sine's amplitude of 0.9 leaves ample room above 0.1.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { rig.host().render (512); return meter.getPeak() > 0.1f; }, qvtest::MessagePump::eventBoundMs))
        << "the meter thread analyses what plays";
}

TEST (FooterWhilePlaying, TheMidiPageWithKeysClickedAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.load (fixtures.writeSine ("midi", 220.0, 1.0, 48000.0, 1, 0.9f)));
    rig.setSlices ({ 0.0, 0.5 });
    rig.playSliceOnEveryStep (0);
    rig.processor().setMidiTrigOnOff (1.0f);
    rig.playHead().setPlaying (true);
    // Renders a stretch first, so the baseline is counted with playback already under way.
    rig.host().render (4096);

    const auto without = qvtest::countQuietCallbacks (rig);

    // The editor opens on the stored page, so this must come before it is built; 2 is the MIDI
    // page.
    rig.processor().getValueTreeState().state.getChildWithName ("uistate").setProperty ("footer_panel", 2.0, nullptr);
    OpenEditor open (rig.processor());
    auto& page = open.footer().getMidiPage();
    ASSERT_TRUE (page.isVisible());
    auto& keyboard = page.getKeyPanel().getKeyboard();
    // The same state object that the footer's keyboard shows, so notes set here also appear on
    // screen.
    auto& keys = rig.processor().keyboardState;
    int presses = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // What a click on a key does: the keyboard turns the note on in the shared state, and off
        // on release. (Mouse events reach keys only in a window on the desktop.)
        const auto note = keyboard.getRangeStart() + 2 * (presses++ % 5);
        // The notes step through offsets 0, 2, 4, 6 and 8 from the start of the keyboard's range
        // and then begin again, so each pass presses another key than the one before.
        keys.noteOn (1, note, 1.0f);
        // Taken between note on and note off, so the editor is drawn with a key held down.
        qvtest::ComponentSnapshot shot (*open.editor);
        keys.noteOff (1, note, 0.0f);
    });

    // Without at least one press the equal counts below would say nothing about clicked keys.
    EXPECT_GT (presses, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    EXPECT_EQ (with.locks, without.locks);
}

TEST (FooterLifetime, OpeningAndClosingEditorsWhileAudioRunsLeavesTheMetersToTheNext)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig (48000.0, 256);
    rig.processor().getValueTreeState().state.getChildWithName ("uistate").setProperty ("prevvol", 1.0, nullptr);
    // Twenty seconds of sound, or 3750 blocks of 256 samples, so the preview can outlast the three
    // rounds.
    juce::AudioBuffer<float> loud (1, 48000 * 20);
    for (int i = 0; i < loud.getNumSamples(); ++i)
        loud.setSample (0, i, 0.5f);
    rig.processor().preview.requestPreview (fixtures.writeBuffer ("loud", loud, 48000.0, 32));
    // The request does not start playback at once, so messages are pumped until the preview
    // reports that it plays.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.processor().preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));

    for (int round = 0; round < 3; ++round)
    {
        // Each round opens a new editor and closes it at the end of the loop body. Its meter must
        // get the signal again, which fails if the previous editor still holds the feed.
        OpenEditor open (rig.processor());
        auto& meter = open.output().getMeterUnit().getMeter (1);
        // The file holds a constant 0.5, so a peak above 0.4 needs the signal at nearly full
        // level.
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { rig.host().render (256); return meter.getPeak() > 0.4f; }, qvtest::MessagePump::eventBoundMs))
            << round;
    }
    // Checked after the last editor has closed but with the processor still alive, so a feed that
    // is still claimed would show here.
    for (auto& feed : rig.processor().meterFeeds)
        EXPECT_FALSE (feed.hasReader()) << "the last editor let go of the feeds";
}
