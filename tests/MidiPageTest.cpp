/*
 * Tests the editor's MIDI page: its layout, the host-dependent note names, its switches and the
 * keyboard that lights up with played notes. Clicks travel from the page through the editor to the
 * stored UI state, the processor and its engine; a page without an editor changes only its
 * buttons. Notes go the other way: the audio callback queues them, and a poll on the message
 * thread moves them into the keyboard state. The keyboard tests therefore play blocks first and
 * pump messages afterwards.
 */
#include "core/QvHostTypeSeam.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_Footer_MidiPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "engine/rt/QvMidiNoteFifo.h"
#include "harness/ComponentSnapshot.h"
#include "harness/HostSimulator.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;
using HostType = juce::PluginHostType::HostType;

/** Stands in for the host for as long as it lives. */
struct PretendHost : QvHostTypeSeam
{
    // `type` is set before `install`, so the seam can answer as soon as it is in place.
    // Destruction installs null rather than an earlier seam, so two of these must not overlap.
    // Create it before the page, as the tests do.
    explicit PretendHost (HostType t) : type (t) { install (this); }
    ~PretendHost() override { install (nullptr); }
    HostType getHostType() const override { return type; }
    HostType type;
};

juce::ValueTree uiState (QvtrenzoAudioProcessor& p)
{
    // A ValueTree is a handle to shared data, so setting a property on the returned tree changes
    // the processor's own state.
    return p.getValueTreeState().state.getChildWithName ("uistate");
}

/** The page on its own, with no editor above it. */
struct LonePage
{
    LonePage() : page (processor.getValueTreeState(), processor.keyboardState) { page.setSize (1000, 100); }

    // Declared before the page, which is built from its state tree and keyboard state; members are
    // destroyed in reverse order, so the page goes first.
    QvtrenzoAudioProcessor processor;
    QvTrenzo_Footer_MidiPanel page;
};

/** The editor opened on the MIDI page, as a host opens it (no window on the desktop). */
struct EditorOnMidiPage
{
    explicit EditorOnMidiPage (QvtrenzoAudioProcessor& p) : processor (p)
    {
        // The page choice must be stored before the editor is created, so that the editor opens on
        // it.
        uiState (processor).setProperty ("footer_panel", 2.0, nullptr);
        editor.reset (dynamic_cast<QvtrenzoAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    // Tells the processor while the editor still exists; the `editor` member is deleted after this
    // body. The processor is only referenced and must outlive this object.
    ~EditorOnMidiPage() { processor.editorBeingDeleted (editor.get()); }

    QvTrenzo_Footer_MidiPanel& page() { return editor->getFooter().getMidiPage(); }

    QvtrenzoAudioProcessor& processor;
    std::unique_ptr<QvtrenzoAudioProcessorEditor> editor;
};

void clickCentre (juce::Component& c)
{
    qvtest::MouseEvents::click (c, c.getLocalBounds().getCentre().toFloat());
}

// Returns the index of the one button that is on, -1 if none is, and 99 if several are. With
// buttons 0 and 2 on, `shown` becomes 0 and then 99, so a broken exclusive selection never passes
// for a valid mode.
int shownMode (QvTrenzo_Footer_MidiPanel& page)
{
    int shown = -1;
    for (int k = 0; k < 3; ++k)
        if (page.getModeButtons().getModeButton (k).getToggleState())
            shown = shown < 0 ? k : 99;
    return shown;
}

bool anyKeyDown (juce::MidiKeyboardState& keys, int except = -1)
{
    // The mask 0xffff covers all 16 channels. The default `except` of -1 equals no note, so then
    // all 128 are checked.
    for (int note = 0; note < 128; ++note)
        if (note != except && keys.isNoteOnForChannels (0xffff, note))
            return true;
    return false;
}
} // namespace

//==============================================================================
TEST (MidiPage, PlacesItsPartsAndTheirChildrenInsideAnySize)
{
    LonePage lone;
    auto& page = lone.page;
    const std::pair<juce::Component*, Rect> placed[] = {
        { &page.getTitle(), { 20, 10, 100, 38 } },
        { &page.getPowerButton(), { 46, 57, 48, 34 } },
        { &page.getModeCaption(), { 145, 12, 98, 36 } },
        { &page.getModeButtons(), { 145, 52, 98, 33 } },
        { &page.getHelpText(), { 293, 6, 200, 88 } },
        { &page.getKeyPanel(), { 543, 3, 447, 94 } },
    };
    for (const auto& [component, bounds] : placed)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // The buttons sit side by side at x = 2, 33 and 64; the last ends at 95, inside the 98 pixels
    // of their holder.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (page.getModeButtons().getModeButton (k).getBounds(), Rect (2 + 31 * k, 1, 31, 31)) << k;
    EXPECT_EQ (page.getModeButtons().getModeButton (1).getName(), "section");
    EXPECT_EQ (page.getModeButtons().getModeButton (2).getButtonText(), "3");

    // Sizes too small for the margins, down to nothing, must not give a child a negative width or
    // height.
    for (auto size : { Rect (99, 100), Rect (40, 30), Rect (3, 2), Rect (0, 0) })
    {
        page.setSize (size.getWidth(), size.getHeight());
        for (auto* child : page.getChildren())
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << size.toString();
        for (int k = 0; k < 3; ++k)
            EXPECT_GE (page.getModeButtons().getModeButton (k).getWidth(), 0) << size.toString();
    }

    auto& holder = page.getKeyPanel();
    // Three octaves have 21 white keys, far too many for 10 pixels. The key width stays at 2, so
    // the keyboard becomes 43 wide and overflows its holder instead of shrinking further. In
    // height it leaves a tenth above and below: 5 of 50.
    holder.setSize (10, 50);
    EXPECT_EQ (holder.getKeyboard().getKeyWidth(), 2.0f);
    EXPECT_EQ (holder.getKeyboard().getBounds(), Rect (0, 5, 43, 40)) << "wider than its holder";
}

TEST (MidiPage, NamesTheTriggerNotesAndShowsTheKeysTheHostInUseWouldName)
{
    struct Case { HostType host; const char* help; int lowest, highest; };
    // Hosts number octaves differently, so the control note moves with the host: 48, 60 or 72. The
    // range covers three octaves from there, for example 48 + 35 = 83. With middle C as C3, note
    // 48 is C2, 60 is C3 and 72 is C4.
    const Case cases[] = {
        { HostType::UnknownHost, "C2 is used in Mode 1 and 2, \n C3~D#4 are used in Mode 3", 48, 83 },
        { HostType::SteinbergCubase10, "C2 is used in Mode 1 and 2, \n C3~D#4 are used in Mode 3", 48, 83 },
        { HostType::Reaper, "C3 is used in Mode 1 and 2, \n C4~D#5 are used in Mode 3", 60, 95 },
        { HostType::AvidProTools, "C3 is used in Mode 1 and 2, \n C4~D#5 are used in Mode 3", 60, 95 },
        { HostType::CakewalkByBandlab, "C3 is used in Mode 1 and 2, \n C4~D#5 are used in Mode 3", 60, 95 },
        { HostType::FruityLoops, "C4 is used in Mode 1 and 2, \n C5~D#6 are used in Mode 3", 72, 107 },
    };

    for (const auto& c : cases)
    {
        // Must exist before the page is built and is destroyed after it, so the page sees this
        // host throughout.
        PretendHost host (c.host);
        LonePage lone;
        auto& keyboard = lone.page.getKeyPanel().getKeyboard();
        EXPECT_EQ (lone.page.getHelpText().getText(), c.help) << c.host;
        EXPECT_EQ (keyboard.getRangeStart(), c.lowest) << c.host;
        EXPECT_EQ (keyboard.getRangeEnd(), c.highest) << c.host;
        // JUCE names middle C "C3": the first key carries the control note's name from the help text.
        EXPECT_EQ (juce::MidiMessage::getMidiNoteName (c.lowest, true, true, 3),
                   juce::String (c.help).upToFirstOccurrenceOf (" ", false, false)) << c.host;
    }
}

//==============================================================================
TEST (MidiPage, ClicksReachTheProcessorThroughTheEditorOnly)
{
    QvtrenzoAudioProcessor processor;
    {
        EditorOnMidiPage open (processor);
        auto& page = open.page();
        ASSERT_TRUE (page.isVisible());

        clickCentre (page.getPowerButton());
        EXPECT_EQ ((double) uiState (processor)["miditrig_onoff"], 1.0);
        EXPECT_TRUE (processor.midiTriggerOn.load());
        // The switch is held both in the processor and in the engine's trigger; a click has to
        // reach both.
        EXPECT_TRUE (processor.getEngine()->getMidiTrigger().enabled.load());

        // Modes count from 0, so the third button, labelled 3, stores 2.
        clickCentre (page.getModeButtons().getModeButton (2));
        EXPECT_EQ ((double) uiState (processor)["miditrig_mode"], 2.0);
        EXPECT_EQ (processor.getEngine()->getMidiTrigger().mode.load(), 2);
        EXPECT_EQ (shownMode (page), 2);

        clickCentre (page.getPowerButton());
        EXPECT_EQ ((double) uiState (processor)["miditrig_onoff"], 0.0);
        EXPECT_FALSE (processor.midiTriggerOn.load());
    }

    // Without an editor only the buttons change.
    LonePage lone;
    clickCentre (lone.page.getPowerButton());
    clickCentre (lone.page.getModeButtons().getModeButton (1));
    EXPECT_TRUE (lone.page.getPowerButton().getToggleState());
    EXPECT_EQ (shownMode (lone.page), 1);
    // The stored values stay at 0 although the buttons changed: the page does not write the state
    // by itself.
    EXPECT_EQ ((double) uiState (lone.processor)["miditrig_onoff"], 0.0);
    EXPECT_EQ ((double) uiState (lone.processor)["miditrig_mode"], 0.0);
    EXPECT_FALSE (lone.processor.midiTriggerOn.load());
}

TEST (MidiPage, ShowsTheStoredSwitchesAndReReadsThemWithoutTellingTheProcessor)
{
    struct Case { double stored; int shown; };
    // Stored modes are limited to 0..2 and lose their fraction: 5.0 shows 2, -1.0 shows 0 and 1.9
    // shows 1.
    for (const auto& c : { Case { 5.0, 2 }, Case { -1.0, 0 }, Case { 1.0, 1 }, Case { 1.9, 1 } })
    {
        QvtrenzoAudioProcessor processor;
        // Both properties are written before the page is built, because its constructor is what
        // reads them here.
        uiState (processor).setProperty ("miditrig_mode", c.stored, nullptr);
        uiState (processor).setProperty ("miditrig_onoff", 1.0, nullptr);
        QvTrenzo_Footer_MidiPanel page (processor.getValueTreeState(), processor.keyboardState);
        EXPECT_EQ (shownMode (page), c.shown) << c.stored;
        EXPECT_TRUE (page.getPowerButton().getToggleState());
    }

    QvtrenzoAudioProcessor processor;
    EditorOnMidiPage open (processor);
    // Puts the engine in mode 1, so that the restored mode 0 below can be told apart from a call
    // into the processor.
    clickCentre (open.page().getModeButtons().getModeButton (1));
    ASSERT_EQ (processor.getEngine()->getMidiTrigger().mode.load(), 1);

    // A restore wrote mode 0 and the switch on; the editor's refresh shows them.
    uiState (processor).setProperty ("miditrig_mode", 0.0, nullptr);
    uiState (processor).setProperty ("miditrig_onoff", 1.0, nullptr);
    open.editor->refreshAttachments();
    EXPECT_EQ (shownMode (open.page()), 0);
    EXPECT_EQ (open.page().getModeButtons().getSelectedMode(), 0);
    EXPECT_TRUE (open.page().getPowerButton().getToggleState());
    EXPECT_EQ (processor.getEngine()->getMidiTrigger().mode.load(), 1) << "the processor was not called";
    EXPECT_FALSE (processor.midiTriggerOn.load()) << "the processor was not called";
}

//==============================================================================
namespace
{
/** A processor played block by block on the test's thread, with MIDI step triggering on. */
struct KeyboardFeed
{
    KeyboardFeed()
    {
        // The processor is prepared for blocks of 256 samples at 48 kHz, the size `play` sends,
        // before triggering is switched on.
        host.prepare (48000.0, 256);
        processor.setMidiTrigOnOff (1.0f);
    }

    void play (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        // All messages get sample position 0; the buffer keeps those at the same position in the
        // order they were added.
        for (const auto& m : messages)
            midi.addEvent (m, 0);
        play (midi);
    }

    void play (const juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        // The block works on a copy, so the caller's events stay as they were.
        auto events = midi;
        host.processOneBlock (buffer, events);
    }

    // Runs the message loop until the key on channel 1 is in the wanted state, or gives up after
    // `ms` and returns false. The poll can only run while messages are pumped.
    bool keyShownWithin (int note, bool down, int ms = 2000)
    {
        return qvtest::MessagePump::pumpUntil ([&] { return processor.keyboardState.isNoteOn (1, note) == down; }, ms);
    }

    QvtrenzoAudioProcessor processor;
    qvtest::HostSimulator host { processor };
};
} // namespace

TEST (MidiPageKeyboard, NotesFromTheAudioCallbackLightTheirKeysOnceThePollHasRun)
{
    KeyboardFeed feed;
    feed.play ({ juce::MidiMessage::noteOn (1, 40, 0.8f), juce::MidiMessage::noteOn (1, 64, 0.8f) });
    EXPECT_FALSE (feed.processor.keyboardState.isNoteOn (1, 64)) << "the audio thread leaves the state alone";
    EXPECT_TRUE (feed.keyShownWithin (64, true));
    // No further wait is needed: note 40 was played before 64, so it is already in the state once
    // 64 shows.
    EXPECT_TRUE (feed.processor.keyboardState.isNoteOn (1, 40));

    feed.play ({ juce::MidiMessage::noteOff (1, 64) });
    EXPECT_TRUE (feed.keyShownWithin (64, false));
    EXPECT_TRUE (feed.processor.keyboardState.isNoteOn (1, 40));

    // A long system-exclusive message among the notes is skipped without being copied.
    const juce::uint8 sysex[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    juce::MidiBuffer withSysex;
    withSysex.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 0);
    withSysex.addEvent (juce::MidiMessage::noteOn (1, 70, 0.5f), 1);
    // Counting starts after the MIDI buffer is built, as building it allocates. The audio buffer
    // and event copy made in `play` allocate too, so a total of zero holds only if the simulator
    // counts the processor's callback alone.
    feed.host.resetAllocationCounts();
    feed.host.setCountAllocations (true);
    feed.play (withSysex);
    feed.host.setCountAllocations (false);
    EXPECT_EQ (feed.host.getAllocationCount() + feed.host.getDeallocationCount(), 0u);
    EXPECT_TRUE (feed.keyShownWithin (70, true));

    // Triggering switched off releases channel 1.
    feed.processor.setMidiTrigOnOff (0.0f);
    EXPECT_TRUE (feed.keyShownWithin (40, false));
    // Notes 40 and 70 were never given a note-off, so it is the release that lifts them.
    EXPECT_FALSE (anyKeyDown (feed.processor.keyboardState));
}

TEST (MidiPageKeyboard, MoreNotesThanTheQueueHoldsLeaveNoKeyLit)
{
    KeyboardFeed feed;

    // Two blocks before any poll: note-ons past the queue's capacity, then every note-off.
    juce::MidiBuffer ons, offs;
    // Notes repeat through 0..127 and positions through 0..255, so they all stay valid while 100
    // more than the capacity are sent.
    for (int i = 0; i < QvMidiNoteFifo::capacity + 100; ++i)
        ons.addEvent (juce::MidiMessage::noteOn (1, i % 128, 0.8f), i % 256);
    for (int note = 0; note < 128; ++note)
        offs.addEvent (juce::MidiMessage::noteOff (1, note), note);
    // Messages must not be pumped between these two blocks. A poll would make room, and the
    // note-offs would no longer meet a full queue, which is the case where a key could stay lit.
    feed.play (ons);
    feed.play (offs);

    // A marker note tells that the poll has drained the queue; it is dropped while the queue is full.
    bool markerShown = false;
    // Each try plays the marker again and waits up to 100 ms, so 50 tries bound the wait at about
    // 5 seconds.
    for (int attempt = 0; attempt < 50 && ! markerShown; ++attempt)
    {
        feed.play ({ juce::MidiMessage::noteOn (1, 5, 0.8f) });
        markerShown = feed.keyShownWithin (5, true, 100);
    }

    ASSERT_TRUE (markerShown);
    EXPECT_FALSE (anyKeyDown (feed.processor.keyboardState, 5));
}

TEST (MidiPageKeyboard, APressedKeyLightsInTheKeyDownColour)
{
    QvtrenzoAudioProcessor processor;
    PretendHost host (HostType::UnknownHost);
    MidiTrigKeyPanel holder (processor.keyboardState, 48);
    holder.setSize (441, 100);
    auto& keyboard = holder.getKeyboard();

    processor.keyboardState.noteOn (1, 50, 1.0f); // D, the second white key
    // `getRectangleForKey` answers in the keyboard's coordinates while the snapshot covers the
    // holder, so the keyboard's top-left is added to both points.
    const auto key = keyboard.getRectangleForKey (50).toNearestInt();
    const auto probe = keyboard.getBounds().getTopLeft() + juce::Point<int> (key.getCentreX(), key.getY() + key.getHeight() * 7 / 10);
    // Note 53 is F, a white key that is up; it is sampled at the same height as the pressed one.
    const auto other = keyboard.getBounds().getTopLeft()
                       + keyboard.getRectangleForKey (53).toNearestInt().getCentre().withY (probe.y - keyboard.getY());

    const qvtest::ComponentSnapshot shot (holder);
    EXPECT_EQ (shot.at (probe.x, probe.y), juce::Colour (0xff2db4b4));
    EXPECT_EQ (shot.at (other.x, other.y), juce::Colour (0xffe1e1d6)) << "a key up shows the white-key colour";

    processor.keyboardState.noteOff (1, 50, 0.0f);
    // The earlier snapshot is a fixed picture, so a new one is taken to see the key released.
    EXPECT_EQ (qvtest::ComponentSnapshot (holder).at (probe.x, probe.y), juce::Colour (0xffe1e1d6));
}
