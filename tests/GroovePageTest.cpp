/*
 * Drives the groove page through an opened editor and checks that its sixteen step knobs, the
 * grv_adj parameters behind them and the "groove" state tree agree after turns, random draws,
 * resets, presets and MIDI imports. GrooveRig holds the processor, the editor and the faked
 * dialogs; a test that uses it acts on the page, lets pending messages run, then compares steps()
 * or knobs() with what it expects. Expected knobs are mostly stated through onGridBut(), and the
 * MIDI files are built from lists of tick times. A value of 0.5 means on the grid, and the
 * distance from it is a fraction of a sixteenth, later above and earlier below. Steps count from
 * 1, array elements and lock buttons from 0, and lock k guards step k + 1.
 */
#include "PresetHandlerTestSupport.h"
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/DenseGrooveMidi.h"
#include "harness/ImageProbes.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "patterns/QvPelmark_MainPanel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
using Knobs = std::array<float, 16>;

/** The groove page in an editor opened on its tab, its seams answered by the test. */
struct GrooveRig
{
    GrooveRig()
    {
        // All members are initialised before this body runs, so the editor is already open here.
        // The tab is chosen first, which puts the groove page in front before its dialogs are
        // replaced by the fakes.
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
        fakes.attachTo (page());
    }

    // The pointer is dereferenced unchecked, so this must not be called once the editor has been
    // closed.
    QvPelmark_MainPanel& page() { return *editor->getMainPanel().getGroovePage(); }
    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }
    // Looked up anew at each call, because restoring a state can put another tree in place of the
    // one held before.
    juce::ValueTree groove() { return state().state.getChildWithName ("groove"); }

    // Works for n from 1 to 16. An unknown name makes getParameter() return null, which would be
    // dereferenced here.
    juce::RangedAudioParameter& parameter (int n) { return *state().getParameter ("grv_adj" + juce::String (n)); }
    // Reads the value in the parameter's own units, while setStep() writes the host's normalised 0
    // to 1. The tests compare the two numbers directly, which holds as long as the parameter's
    // range is itself 0 to 1.
    float step (int n) { return state().getRawParameterValue ("grv_adj" + juce::String (n))->load(); }

    /** As a host's automation sets it; the knob follows at the attachments' poll. */
    void setStep (int n, float value)
    {
        parameter (n).setValueNotifyingHost (value);
        QvAttachmentPoller::pollNow();
    }

    void setSteps (const Knobs& values)
    {
        // All sixteen parameters are written before the single poll, so the knobs take over the
        // set as a whole.
        for (int n = 1; n <= 16; ++n)
            parameter (n).setValueNotifyingHost (values[(size_t) n - 1]);
        QvAttachmentPoller::pollNow();
    }

    Knobs steps()
    {
        Knobs values {};
        for (int n = 1; n <= 16; ++n)
            values[(size_t) n - 1] = step (n);
        return values;
    }

    // Reads what the page shows, not what the parameters hold, so that a comparison with steps()
    // reveals a knob that has not followed. The slider's double is narrowed to the parameters'
    // float.
    Knobs knobs()
    {
        Knobs values {};
        for (int n = 1; n <= 16; ++n)
            values[(size_t) n - 1] = (float) page().getStepKnob (n).getValue();
        return values;
    }

    /** "Midi Import" answered with `chosen`; the knobs pass what they took on at their next message. */
    void import (const juce::File& chosen)
    {
        // triggerClick() posts the click as a message. Until the queue has run there is no dialog
        // request, and the answer below would find nothing to answer.
        page().controlStrip.importButton.triggerClick();
        qvtest::MessagePump::dispatchPending();
        // A failed ASSERT leaves just this helper. The calling test goes on and then compares
        // steps that the file never reached.
        ASSERT_TRUE (fakes.choosers->answer (chosen));
        qvtest::MessagePump::dispatchPending();
    }

    void click (juce::Button& button)
    {
        // The click is delivered as a message, so without the dispatch the caller would check the
        // page as it was before the click.
        button.triggerClick();
        qvtest::MessagePump::dispatchPending();
    }

    // Declaration order matters: the editor is built on the processor, so the processor comes
    // first and, since members are destroyed in reverse, outlives it.
    std::unique_ptr<QvtrenzoAudioProcessor> processor = std::make_unique<QvtrenzoAudioProcessor>();
    qvtest::OpenedEditor editor { *processor };
    qvtest::HandlerFakes fakes;
    qvtest::TempFolder folder { "groove" };
};

//==============================================================================
juce::MidiMessage noteOn (double tick, int channel = 1, juce::uint8 velocity = 100)
{
    // The key is fixed at 60, as the tests look at when a note starts and not at its pitch.
    // Velocity 0 still makes a note-on by its status byte, but MIDI reads it as a release, which
    // the import cases rely on.
    auto message = juce::MidiMessage::noteOn (channel, 60, velocity);
    message.setTimeStamp (tick);
    return message;
}

// Takes the message by value, so a shared one, such as the controller event of the import cases,
// can be stamped without changing the original.
juce::MidiMessage at (double tick, juce::MidiMessage message)
{
    message.setTimeStamp (tick);
    return message;
}

using Track = std::vector<juce::MidiMessage>;

// Each inner list becomes one track. Time stamps are in ticks, not seconds, so the same list means
// other positions when ticksPerQuarter changes.
juce::MemoryBlock midiBytes (int ticksPerQuarter, const std::vector<Track>& tracks, int format = 1)
{
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarter);
    for (const auto& events : tracks)
    {
        // addEvent() places an event by its time stamp, so a list need not be in order for the
        // track to come out sorted.
        juce::MidiMessageSequence sequence;
        for (const auto& event : events)
            sequence.addEvent (event);
        midi.addTrack (sequence);
    }

    juce::MemoryOutputStream out;
    midi.writeTo (out, format);
    return out.getMemoryBlock();
}

juce::File writeBytes (const qvtest::TempFolder& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    // A file already there under this name is replaced. Handing back the path lets the call sit
    // inside a case table.
    const auto file = folder.root.getChildFile (name);
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

juce::File writeMidi (const qvtest::TempFolder& folder, const juce::String& name, int ticksPerQuarter,
                      const std::vector<Track>& tracks, int format = 1)
{
    return writeBytes (folder, name, midiBytes (ticksPerQuarter, tracks, format));
}

/** Every knob at 0.5 but the listed ones (step number, knob value). */
Knobs onGridBut (const std::map<int, double>& moved)
{
    // The array starts uninitialised, so the fill has to come before the listed steps are written.
    // For example { { 3, 0.75 } } puts 0.75 in element 2 and leaves 0.5 in the other fifteen.
    Knobs values;
    values.fill (0.5f);
    for (const auto& [n, value] : moved)
        values[(size_t) n - 1] = (float) value;
    return values;
}

void expectKnobs (const Knobs& actual, const Knobs& expected, const juce::String& what)
{
    // EXPECT rather than ASSERT, so one wrong groove reports all its wrong steps. The tolerance
    // covers the rounding between fractions such as 20 / 240 held as double and the float of a
    // parameter.
    for (size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR (actual[k], expected[k], 1e-6f) << what << ", step " << k + 1;
}

/** A groove of one bar at 960 ticks a quarter: step 2 late, step 3 early, step 4 late, step 16 early. */
const std::vector<double> grooveAt960 { 0.0, 260.0, 440.0, 780.0, 3500.0 };
// A sixteenth is 960 / 4 = 240 ticks. Tick 260 is 20 after step 2's grid time of 240, giving about
// 0.583; tick 3500 is 100 before step 16's 3600, giving about 0.083. The note at tick 0 leaves
// step 1 at 0.5.
const Knobs grooveKnobs = onGridBut ({ { 2, 0.5 + 20.0 / 240.0 }, { 3, 0.5 - 40.0 / 240.0 }, { 4, 0.75 },
                                       { 16, 0.5 - 100.0 / 240.0 } });

// Scales the groove to another resolution without changing its fractions: at 96 ticks a quarter,
// 260 becomes 26, which is 2 of 24 ticks late, the same twelfth of a step as 20 of 240. The
// resolutions used here all give whole ticks, so writing the file rounds nothing away.
Track grooveTrack (int ticksPerQuarter)
{
    Track track;
    for (auto tick : grooveAt960)
        track.push_back (noteOn (tick * ticksPerQuarter / 960.0));
    return track;
}

// Runs from 0.55 to 0.85 in steps of 0.02. The values differ from each other and from 0.5, so a
// step that was left alone, put on the grid or swapped with another shows up in a comparison.
Knobs someKnobs()
{
    Knobs values;
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = 0.55f + 0.02f * (float) k;
    return values;
}
} // namespace

//==============================================================================
TEST (GrooveKnobs, ATurnCloseToTheCentreLandsOnTheGridAndOthersStay)
{
    GrooveRig rig;
    auto& knob = rig.page().getStepKnob (6);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();

    // 250 pixels turn the knob through its whole range, so 0.75 pixels up is 0.003.
    struct Case { float pixelsUp; float expected; };
    // The cases close in on the snap from both sides: a shift of 0.003 falls back to 0.5, while
    // 1.25 / 250 = 0.005 stays. Any snapping distance between those two passes.
    for (const auto& c : { Case { 0.75f, 0.5f }, Case { -0.75f, 0.5f }, Case { 1.25f, 0.505f }, Case { -1.25f, 0.495f },
                           Case { 5.0f, 0.52f } })
    {
        // Each drag is relative to where the knob stands, so it has to start again from the centre
        // or the cases would add up.
        rig.setStep (6, 0.5f);
        // Screen y grows downwards, hence the minus sign for an upward drag.
        qvtest::MouseEvents::drag (knob, { centre, centre.translated (0.0f, -c.pixelsUp) });
        EXPECT_NEAR (rig.step (6), c.expected, 1e-6f) << c.pixelsUp << " pixels";
        // Exact, unlike the check above: the snapped value has to be in both the knob and the
        // parameter, not in one of them.
        EXPECT_EQ ((float) knob.getValue(), rig.step (6));
    }
}

TEST (GrooveKnobs, LabelsShowTheShiftCutToThousandthsWhateverSetTheKnob)
{
    GrooveRig rig;
    struct Case { int step; float value; const char* label; };
    // The expected labels are 0.98 times the distance from 0.5. For 0.75 that is 0.25 * 0.98 =
    // 0.245; for 0.51 it is 0.0098, which is cut to 0.009 where rounding would show 0.010.
    // Trailing zeros are dropped, so a full turn reads 0.49, and the centre has no sign.
    for (const auto& c : { Case { 1, 0.75f, "+0.245" }, Case { 2, 0.25f, "-0.245" }, Case { 3, 0.5f, "0" },
                           Case { 4, 0.51f, "+0.009" }, Case { 5, 1.0f, "+0.49" }, Case { 6, 0.0f, "-0.49" } })
    {
        // The value comes in through the parameter, with no mouse involved, so the label has to
        // follow the knob's value and not the gesture.
        rig.setStep (c.step, c.value);
        EXPECT_EQ (rig.page().getStepLabel (c.step), c.label) << c.value;
    }
}

TEST (GrooveKnobs, RndAndResetRespectTheRangeTheLocksAndStepOne)
{
    GrooveRig rig;
    // The range that a random draw may leave an unlocked step in. Step 1 is outside this rule, as
    // the cases below show.
    const auto band = [] (float v) { return juce::jlimit (0.05f, 0.95f, v); };

    Knobs ends;
    ends.fill (0.6f);
    // Element 0 is step 1, which keeps 0.02 although it lies below the band. Steps 2 and 3 are
    // pulled from 1.0 and 0.0 to 0.95 and 0.05, step 4 is inside, and steps 5 and 6 already sit on
    // the two edges.
    ends[0] = 0.02f; ends[1] = 1.0f; ends[2] = 0.0f; ends[3] = 0.3f; ends[4] = 0.95f; ends[5] = 0.05f;
    Knobs high;
    // 0.99 is above the band, so an unlocked step that was skipped by the draw fails the check,
    // while a locked one must still read exactly 0.99.
    high.fill (0.99f);
    high[0] = 0.01f;
    Knobs centre;
    centre.fill (0.5f);

    // Whether a step's value after the action is right, given its value before and its lock.
    using Rule = std::function<bool (int step, float before, float after, bool locked)>;
    struct Case { const char* name; bool reset; double range; Knobs start; std::vector<int> locks; Rule holds; };
    // With range 0.5 the limit is 0.5 to the power 1.8, about 0.28717, and 0.2872 leaves a little
    // room for float rounding. From a start of 0.5 such a move cannot reach the edges of the band,
    // so clamping plays no part in that case. Locks 4 and 15 in the second case protect steps 5
    // and 16.
    const std::vector<Case> cases {
        { "range 0 keeps inner values and pulls the ends in", false, 0.0, ends, {},
          [&] (int n, float before, float after, bool) { return std::abs (after - (n == 1 ? before : band (before))) < 1e-6f; } },
        { "range 1 draws every unlocked step inside the band", false, 1.0, high, { 4, 15 },
          [&] (int n, float before, float after, bool locked)
          { return n == 1 || locked ? after == before : after >= 0.05f && after <= 0.95f; } },
        { "range 0.5 moves a step at most 0.5 to the power 1.8", false, 0.5, centre, { 1 },
          [&] (int n, float before, float after, bool locked)
          { return n == 1 || locked ? after == before : std::abs (after - before) <= 0.2872f; } },
        { "reset puts every step, locked or not, on the grid", true, 1.0, high, { 1, 2, 3, 14, 15 },
          [&] (int, float, float after, bool) { return after == 0.5f; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int k : c.locks)
        {
            // Lock numbers in the table follow the property names, which count from 1, so the
            // button and isStepLocked() take k - 1. The stored property is checked as well as the
            // button, since both have to agree.
            rig.click (rig.page().getLockButton (k - 1));
            ASSERT_TRUE (rig.page().isStepLocked (k - 1));
            EXPECT_EQ ((double) rig.groove()["grv_steplock" + juce::String (k)], 1.0);
        }
        // The synchronous notification lets the listeners take the new range before the button is
        // clicked below.
        rig.page().getRangeKnob().setValue (c.range, juce::sendNotificationSync);

        // Draws differ each time: a few goes.
        for (int go = 0; go < (c.reset ? 1 : 5); ++go)
        {
            // Set again for each go, because the rules compare with the start values and a second
            // draw would otherwise begin from the first one's result.
            rig.setSteps (c.start);
            rig.click (c.reset ? rig.page().getResetButton() : rig.page().getRndButton());
            const auto after = rig.steps();
            for (int n = 1; n <= 16; ++n)
            {
                // Turns the step number back into a lock number: step 5 looks for lock 4. Step 1
                // has no lock, so it is never reported as locked and the rules name it separately.
                const auto locked = n >= 2 && std::find (c.locks.begin(), c.locks.end(), n - 1) != c.locks.end();
                EXPECT_TRUE (c.holds (n, c.start[(size_t) n - 1], after[(size_t) n - 1], locked))
                    << "step " << n << ": " << c.start[(size_t) n - 1] << " -> " << after[(size_t) n - 1];
            }
            expectKnobs (rig.knobs(), after, "the knobs show the parameters");
        }

        // A second click releases a lock. A lock left over would carry into the next case, which
        // is why the loop after this one stops the test unless all fifteen read 0; a property that
        // was never written counts as 0 too.
        for (int k : c.locks)
            rig.click (rig.page().getLockButton (k - 1));
        for (int k = 1; k <= 15; ++k)
            ASSERT_EQ ((double) rig.groove().getProperty ("grv_steplock" + juce::String (k), 0.0), 0.0) << k;
    }

    EXPECT_FALSE (rig.groove().hasProperty ("grv_steplock16")) << "step 16 is guarded by lock 15";
}

// Turns the range knob in three ways, each downwards, and after each one checks the stored
// property and the undo manager. Its starting value therefore has to leave room for three turns
// down.
TEST (GrooveKnobs, TheRangeIsKeptOnEveryChangeOutsideTheUndoHistoryAndOutlivesTheEditor)
{
    GrooveRig rig;
    auto& range = rig.page().getRangeKnob();
    auto& undo = rig.processor->getUndoManager();
    const auto centre = range.getLocalBounds().getCentre().toFloat();

    struct Case { const char* how; std::function<void()> turn; };
    const std::vector<Case> cases {
        { "wheel", [&] { qvtest::MouseEvents::wheel (range, centre, -0.2f); } },
        { "key", [&] { range.keyPressed (juce::KeyPress (juce::KeyPress::downKey)); } },
        { "drag", [&] { qvtest::MouseEvents::drag (range, { centre, centre.translated (0.0f, 30.0f) }); } },
    };

    for (const auto& c : cases)
    {
        // Emptied before each turn, so canUndo() afterwards speaks for that turn alone.
        undo.clearUndoHistory();
        const auto before = range.getValue();
        c.turn();
        EXPECT_LT (range.getValue(), before) << c.how;
        // Stored as the float the handler takes.
        EXPECT_EQ ((float) (double) rig.groove()["grv_rndrange"], (float) range.getValue()) << c.how;
        EXPECT_FALSE (undo.canUndo()) << c.how;
    }

    // The range set last comes back with the state, in a new editor.
    const auto kept = range.getValue();
    juce::MemoryBlock chunk;
    rig.processor->getStateInformation (chunk);
    // Declared before its editor, so it is destroyed after it. The first processor is still alive
    // with its own editor, and the value can reach this one through the chunk alone.
    QvtrenzoAudioProcessor other;
    other.setStateInformation (chunk.getData(), (int) chunk.getSize());
    qvtest::OpenedEditor reopened (other);
    EXPECT_EQ (reopened->getMainPanel().getGroovePage()->getRangeKnob().getValue(), kept);
}

// Saves a state with two locks set, clears them on the page, then restores the state. Without
// clearing them first, the buttons could not show whether the restore had reached them.
TEST (GrooveKnobs, RestoredLocksReachTheButtons)
{
    GrooveRig rig;
    rig.groove().setProperty ("grv_steplock7", 1.0, nullptr);
    rig.groove().setProperty ("grv_steplock15", 1.0, nullptr);
    juce::MemoryBlock chunk;
    rig.processor->getStateInformation (chunk);
    rig.groove().setProperty ("grv_steplock7", 0.0, nullptr);
    rig.groove().setProperty ("grv_steplock15", 0.0, nullptr);
    // Writing the tree does not by itself prove that the buttons follow, so they are made to read
    // it here. The assertion below confirms that they start unlocked.
    rig.page().loadStepLocks (rig.state());
    ASSERT_FALSE (rig.page().isStepLocked (6));

    rig.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    // The buttons are refreshed through messages after the restore, so the test waits for the
    // first lock, up to a time limit, before it reads the others. Index 6 is lock 7, index 14 is
    // lock 15, and index 5 is a neighbour that was not set.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.page().isStepLocked (6); }, qvtest::MessagePump::eventBoundMs))
        << "the editor's refresh after the restore";
    EXPECT_TRUE (rig.page().isStepLocked (14));
    EXPECT_FALSE (rig.page().isStepLocked (5));
}

// A preset stores distances from 0.5: 0.2 for step 3 becomes a knob value of 0.7, and is written
// back as 0.2.
TEST (GrooveKnobs, APresetReachesTheKnobsAndTheKnobsReachTheSavedFile)
{
    GrooveRig rig;
    const auto preset = rig.folder.file ("p.qvpelmark", "<groove grv_adj1=\"-0.3\" grv_adj3=\"0.2\" presetname=\"P\"/>");
    rig.page().presetFolder = rig.folder.root.getFullPathName();
    // Steps that the preset does not mention must return to 0.5, which would go unnoticed if they
    // stood there already.
    rig.setSteps (someKnobs());

    rig.page().loadPreset (rig.page().neighbourPresetIndex (true));
    qvtest::MessagePump::dispatchPending();
    // Step 1 is missing from the list because the preset's -0.3 would put it at 0.2, before the
    // bar, and it is held at 0.5 instead.
    const auto loaded = onGridBut ({ { 3, 0.7 } });
    expectKnobs (rig.knobs(), loaded, "knobs");
    expectKnobs (rig.steps(), loaded, "parameters");

    rig.page().savePreset (QvPresetMenuHandler::saveAsId, &rig.page());
    // The chosen name has no extension; the save adds it, as the file name read below shows.
    ASSERT_TRUE (rig.fakes.choosers->answer (rig.folder.root.getChildFile ("Q")));
    auto xml = juce::XmlDocument::parse (rig.folder.root.getChildFile ("Q.qvpelmark"));
    ASSERT_NE (xml, nullptr);
    EXPECT_NEAR (xml->getDoubleAttribute ("grv_adj3"), 0.2, 1e-6);
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj1"), 0.0) << "step 1 came back on the grid";
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj9"), 0.0);
}

//==============================================================================
TEST (GrooveLayout, KnobsSitOnTheirGridPositionsWithLocksButtonsAndStripInPlace)
{
    GrooveRig rig;
    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        rig.editor->setSize (size.x, size.y);
        auto& page = rig.page();
        const auto w = page.getWidth();
        ASSERT_GT (w, 0);

        const auto knob = [&] (int n) { return page.getStepKnob (n).getBounds(); };
        for (int n = 1; n <= 16; ++n)
        {
            // Component bounds are whole pixels while getStepX() is fractional, so the centre may
            // be off by up to one pixel.
            EXPECT_LE (std::abs ((double) knob (n).getCentreX() - page.getStepX (n)), 1.0) << "knob " << n;
            EXPECT_GT (knob (n).getWidth(), 0);
            EXPECT_EQ (knob (n).getY(), knob (1).getY());
            if (n < 16)
            {
                EXPECT_LE (knob (n).getRight(), knob (n + 1).getX()) << "knobs " << n << " and " << n + 1 << " overlap";
                EXPECT_NEAR (page.getStepX (n + 1) - page.getStepX (n), page.getGraphArea().getWidth() / 16.0, 1e-3);
            }
        }
        // Together with the knob check above, this puts the centre of knob 1 on the graph's left
        // edge, so half of that knob lies to the left of the graph.
        EXPECT_NEAR (page.getStepX (1), page.getGraphArea().getX(), 1e-3) << "step 1 starts the bar";

        for (int k = 1; k <= 15; ++k)
        {
            const auto lock = page.getLockButton (k - 1).getBounds();
            EXPECT_EQ (lock.getX(), knob (k + 1).getX()) << "lock " << k << " under the knob of step " << k + 1;
            EXPECT_EQ (lock.getWidth(), knob (k + 1).getWidth());
            EXPECT_GE (lock.getY(), knob (k + 1).getBottom());
            EXPECT_GT (lock.getHeight(), 0);
        }

        // Rnd over Reset beside knob 16, then the range box up to the page's right edge.
        const auto rnd = page.getRndButton().getBounds(), reset = page.getResetButton().getBounds(),
                   range = page.getRangeKnob().getBounds();
        EXPECT_GT (rnd.getX(), knob (16).getRight());
        EXPECT_EQ (reset.getX(), rnd.getX());
        EXPECT_EQ (reset.getY(), rnd.getBottom());
        EXPECT_GE (rnd.getY(), knob (16).getY());
        EXPECT_LE (reset.getBottom(), knob (16).getBottom());
        EXPECT_GT (range.getX(), rnd.getRight());
        EXPECT_EQ (range.getY(), rnd.getY());
        EXPECT_EQ (range.getHeight(), rnd.getHeight());
        EXPECT_GT (range.getWidth(), 0);
        EXPECT_LE (range.getRight(), w);

        // Top to bottom: title, graph, labels, knobs, locks, strip, all inside the page.
        EXPECT_LE (page.getTitleArea().getBottom(), page.getGraphArea().getY());
        EXPECT_LT (page.getGraphArea().getBottom(), page.getLabelArea().getY());
        EXPECT_LE (page.getLabelArea().getBottom(), (float) knob (1).getY());
        auto& strip = page.controlStrip;
        EXPECT_LE (page.getLockButton (0).getBottom(), strip.getY());
        EXPECT_TRUE (page.getLocalBounds().contains (strip.getBounds()));
        EXPECT_TRUE (page.getLocalBounds().contains (range));

        // The strip: import, a space, then "<" name ">" as one bar, then the two saves; centred.
        const auto cell = [&] (juce::Button& b) { return b.getBounds(); };
        EXPECT_LT (cell (strip.importButton).getRight(), cell (strip.prevButton).getX());
        EXPECT_EQ (cell (strip.prevButton).getRight(), cell (strip.nameButton).getX());
        EXPECT_EQ (cell (strip.nameButton).getRight(), cell (strip.nextButton).getX());
        EXPECT_LT (cell (strip.nextButton).getRight(), cell (strip.saveButton).getX());
        EXPECT_LT (cell (strip.saveButton).getRight(), cell (strip.saveAsButton).getX());
        EXPECT_GT (cell (strip.nameButton).getWidth(), cell (strip.importButton).getWidth());
        // Compares the space left of the first button with the space right of the last one. Two
        // pixels are allowed for rounding in the widths between them.
        EXPECT_LE (std::abs (cell (strip.importButton).getX() - (strip.getWidth() - cell (strip.saveAsButton).getRight())), 2);
        for (auto* button : { &strip.importButton, &strip.prevButton, &strip.nameButton, &strip.nextButton,
                              &strip.saveButton, &strip.saveAsButton })
        {
            EXPECT_EQ (cell (*button).getHeight(), strip.getHeight() - 2) << button->getButtonText();
        }
    }
}

// Compares pixels of the drawn editor with the positions the page reports. Step 8 stays at 0.5 as
// the unshifted case beside one late and one early step.
TEST (GrooveLayout, ThePictureShowsTheTitleEachShiftedDotAndItsLabel)
{
    GrooveRig rig;
    rig.setStep (5, 0.95f);
    rig.setStep (11, 0.05f);
    const juce::Colour accent (0xfff55b1d);

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        rig.editor->setSize (size.x, size.y);
        auto& page = rig.page();
        const qvtest::ComponentSnapshot shot (*rig.editor);
        EXPECT_TRUE (shot.keep ("groove-page-" + juce::String (size.x)));

        // The picture is of the whole editor, while the page reports its areas in its own
        // coordinates, so each of them has to be moved by this offset.
        const auto origin = rig.editor->getLocalPoint (&page, juce::Point<int>());
        const auto graph = page.getGraphArea() + origin.toFloat();
        EXPECT_TRUE (shot.hasDrawingIn ((page.getTitleArea() + origin.toFloat()).toNearestInt(), 20)) << "title";

        const auto stepWidth = graph.getWidth() / 16.0f;
        // Half the side of the search square: a tenth of the graph's height, and at least 2 pixels
        // so that it is never empty. It grows with the editor, so the same check works at both
        // sizes.
        const auto dot = juce::jmax (2, (int) (0.1f * graph.getHeight()));
        const auto around = [&] (float x, int half)
        { return juce::Rectangle<int> ((int) x - half, (int) graph.getCentreY() - half, 2 * half, 2 * half); };
        for (const auto& [n, value] : { std::pair<int, float> { 5, 0.95f }, { 11, 0.05f }, { 8, 0.5f } })
        {
            const auto grid = (float) page.getStepX (n) + (float) origin.x;
            // shownShift() gives the shift as a fraction of a step, so multiplying by the step's
            // width turns it into pixels.
            const auto shifted = grid + QvPelmark_MainPanel::shownShift (value) * stepWidth;
            EXPECT_GT (qvtest::opaquePixelsNear (shot.getImage(), accent, around (shifted, dot), 60), 3) << "dot of step " << n;
            if (value != 0.5f)
            {
                // Looks in a square half as large, around the unshifted position. Step 8 is left
                // out because its dot belongs there.
                EXPECT_EQ (qvtest::opaquePixelsNear (shot.getImage(), accent, around (grid, dot / 2), 60), 0) << "nothing left on the grid for step " << n;
            }
        }

        const auto label = page.getLabelArea() + origin.toFloat();
        // The label area serves as the size and height of one label, which is centred on the
        // step's x position.
        const auto labelAt = [&] (int n)
        {
            const auto x = (int) page.getStepX (n) + origin.x;
            return juce::Rectangle<int> (x - (int) (label.getWidth() / 2), juce::roundToInt (label.getY()),
                                         juce::roundToInt (label.getWidth()), juce::roundToInt (label.getHeight()));
        };
        EXPECT_TRUE (shot.hasDrawingIn (labelAt (5), 6)) << page.getStepLabel (5);
        EXPECT_TRUE (shot.hasDrawingIn (labelAt (8), 3)) << page.getStepLabel (8);
    }
}

//==============================================================================
TEST (GrooveImport, NotesOfTheFirstBarBecomeTheStepShifts)
{
    const auto controller = juce::MidiMessage::controllerEvent (1, 7, 100);
    const auto pitchBend = juce::MidiMessage::pitchWheel (2, 9000);
    const auto tempo = juce::MidiMessage::tempoMetaEvent (500000);
    const auto name = juce::MidiMessage::textMetaEvent (3, "drums");

    struct Case { const char* name; int ticksPerQuarter; std::vector<Track> tracks; int format; Knobs expected; };
    // At 960 ticks a quarter a step takes in notes from 110 ticks before its grid time up to 129
    // after it. Tick 129 belongs to step 1 and would give 0.5 + 129 / 240 = 1.0375, held at 1.0;
    // tick 130 is step 2 less 110. With several tracks, the first that has notes decides, so the
    // note at 300 in the third track is ignored. A track whose notes all lie past the bar still
    // counts as a groove, one with all steps on the grid.
    const std::vector<Case> cases {
        { "on the grid", 960, { { noteOn (0.0), noteOn (240.0), noteOn (3600.0) } }, 1, onGridBut ({}) },
        { "129 ticks late is step 1, held at the end of its range", 960, { { noteOn (129.0) } }, 1, onGridBut ({ { 1, 1.0 } }) },
        { "130 is 110 ticks early for step 2", 960, { { noteOn (130.0) } }, 1, onGridBut ({ { 2, 0.5 - 110.0 / 240.0 } }) },
        { "3729 is step 16", 960, { { noteOn (3729.0) } }, 1, onGridBut ({ { 16, 1.0 } }) },
        { "3730 and later are past the bar", 960, { { noteOn (3730.0), noteOn (3864.0), noteOn (4100.0) } }, 1, onGridBut ({}) },
        { "velocity 0, note-offs and other events don't count; any channel does", 960,
          { { noteOn (530.0, 1, 0), at (760.0, juce::MidiMessage::noteOff (1, 60)), at (1000.0, controller),
              at (1250.0, pitchBend), noteOn (1260.0, 10), noteOn (1380.0, 16) } }, 1,
          onGridBut ({ { 6, 0.75 }, { 7, 0.25 } }) },
        { "two notes in a step: the later counts", 960, { { noteOn (140.0), noteOn (260.0) } }, 1,
          onGridBut ({ { 2, 0.5 + 20.0 / 240.0 } }) },
        { "a first track of names and tempo: the notes' track counts", 960,
          { { at (0.0, tempo), at (0.0, name) }, { noteOn (540.0) }, { noteOn (300.0) } }, 1, onGridBut ({ { 3, 0.75 } }) },
        { "format 0", 960, { grooveTrack (960) }, 0, grooveKnobs },
        { "format 1", 960, { grooveTrack (960) }, 1, grooveKnobs },
        { "480 ticks a quarter", 480, { grooveTrack (480) }, 1, grooveKnobs },
        { "96 ticks a quarter", 96, { grooveTrack (96) }, 1, grooveKnobs },
        { "384 ticks a quarter", 384, { grooveTrack (384) }, 0, grooveKnobs },
    };

    GrooveRig rig;
    for (const auto& c : cases)
    {
        // Starts each case from values off the grid, so steps without a note have to be put on 0.5
        // by the import and cannot pass with what the case before left there.
        rig.setSteps (someKnobs());
        // Characters of the case name that are awkward in a file name become underscores, which
        // keeps the files apart and recognisable.
        const auto file = writeMidi (rig.folder, juce::String (c.name).replaceCharacters (" :;,", "____") + ".mid",
                                     c.ticksPerQuarter, c.tracks, c.format);
        rig.import (file);
        expectKnobs (rig.steps(), c.expected, c.name);
        expectKnobs (rig.knobs(), c.expected, c.name);
    }

    // What the knobs took is what a preset saves.
    rig.page().savePreset (QvPresetMenuHandler::saveAsId, &rig.page());
    ASSERT_TRUE (rig.fakes.choosers->answer (rig.folder.root.getChildFile ("imported")));
    auto xml = juce::XmlDocument::parse (rig.folder.root.getChildFile ("imported.qvpelmark"));
    ASSERT_NE (xml, nullptr);
    // The last case left step 4 at 0.75, and the preset stores its distance from 0.5.
    EXPECT_NEAR (xml->getDoubleAttribute ("grv_adj4"), 0.25, 1e-6);
}

// The dialogs are answered oldest first. An answer being delivered does not mean that it is used:
// the page acts on the dialog it opened last.
TEST (GrooveImport, TheDialogAsksForAMidiFileAndOnlyTheNewestAnswerCounts)
{
    GrooveRig rig;
    const auto first = writeMidi (rig.folder, "first.mid", 960, { { noteOn (540.0) } });
    const auto second = writeMidi (rig.folder, "second.mid", 960, { { noteOn (780.0) } });

    rig.page().controlStrip.importButton.triggerClick();
    qvtest::MessagePump::dispatchPending();
    ASSERT_EQ (rig.fakes.choosers->requests.size(), 1u);
    const auto& request = rig.fakes.choosers->requests[0];
    EXPECT_EQ (request.title, "Select Groove Template Midi File");
    EXPECT_EQ (request.startFolder, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    // As JUCE's own browser filters with it, which compares names case-sensitively on Linux.
    const juce::WildcardFileFilter offered (request.filePatterns, {}, {});
    for (const auto* name : { "a.mid", "a.MID", "a.midi", "a.MIDI", "Groove.Mid", "b.mIdI" })
        EXPECT_TRUE (offered.isFileSuitable (rig.folder.root.getChildFile (name))) << name;
    for (const auto* name : { "a.wav", "a.mi", "a.midx", "amid", "a.mid.txt" })
        EXPECT_FALSE (offered.isFileSuitable (rig.folder.root.getChildFile (name))) << name;
    // The flags are a bit set: choosing files must be on, and saving or choosing folders must be
    // off.
    EXPECT_NE (request.flags & juce::FileBrowserComponent::canSelectFiles, 0);
    EXPECT_EQ (request.flags & (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectDirectories), 0);

    // A second import, then "Save as...", each take the one dialog slot from the one before.
    rig.page().openMidiImportChooser();
    rig.page().savePreset (QvPresetMenuHandler::saveAsId, &rig.page());
    // The first two answers go to the two import dialogs, which have lost the slot to "Save
    // as...". Had they been used, step 3 or step 4 would be at 0.75; instead all steps are still
    // at their default of 0.5. The third answer reaches the save.
    ASSERT_TRUE (rig.fakes.choosers->answer (first));
    ASSERT_TRUE (rig.fakes.choosers->answer (second));
    qvtest::MessagePump::dispatchPending();
    expectKnobs (rig.steps(), onGridBut ({}), "older dialogs are answered in vain");
    ASSERT_TRUE (rig.fakes.choosers->answer (rig.folder.root.getChildFile ("saved")));
    EXPECT_TRUE (rig.folder.root.getChildFile ("saved.qvpelmark").existsAsFile());

    rig.page().openMidiImportChooser();
    rig.page().openMidiImportChooser();
    ASSERT_TRUE (rig.fakes.choosers->answer (first));
    ASSERT_TRUE (rig.fakes.choosers->answer (second));
    qvtest::MessagePump::dispatchPending();
    // second.mid has its note at 780, which is 60 ticks after step 4's grid time of 720, hence 0.5
    // + 60 / 240 = 0.75.
    expectKnobs (rig.steps(), onGridBut ({ { 4, 0.75 } }), "the newer dialog's file");
}

// Measures the tab bar, the page and one knob before an import and again after it, so a layout
// pass set off by the import would have to end with the same bounds.
TEST (GrooveImport, TheTabsKeepTheirDepthAndThePageItsLayout)
{
    GrooveRig rig;
    rig.editor->setSize (1176, 738);
    auto& tabs = rig.editor->getMainPanel().getTabs();
    const auto depth = tabs.getTabBarDepth();
    const auto pageBounds = rig.page().getBounds();
    const auto knobBounds = rig.page().getStepKnob (9).getBounds();
    ASSERT_GT (depth, 0);

    rig.import (writeMidi (rig.folder, "g.mid", 960, { grooveTrack (960) }));
    expectKnobs (rig.steps(), grooveKnobs, "imported");
    EXPECT_EQ (tabs.getTabBarDepth(), depth);
    EXPECT_EQ (rig.page().getBounds(), pageBounds);
    EXPECT_EQ (rig.page().getStepKnob (9).getBounds(), knobBounds);
}

// Feeds the page files that cannot give a groove. Each must leave the steps, the knobs and the
// offsets of the last good import as they were.
TEST (GrooveImportHostile, AFileThatGivesNoGrooveChangesNothing)
{
    GrooveRig rig;
    const auto& folder = rig.folder;

    // The length is passed explicitly because the text contains zero bytes. Nine bytes end inside
    // the format field, while a full header takes 14.
    juce::MemoryBlock truncated ("MThd\0\0\0\6\0", 9);
    juce::MemoryBlock noTracks;
    {
        // The stream writes into noTracks and trims it to the written size when it is destroyed,
        // so the block may be read after this scope has closed and not before.
        juce::MemoryOutputStream out (noTracks, false);
        out.write ("MThd", 4);
        out.writeIntBigEndian (6);
        out.writeShortBigEndian (1);
        out.writeShortBigEndian (0);
        out.writeShortBigEndian (960);
    }
    juce::MidiFile smpte;
    {
        juce::MidiMessageSequence notes;
        notes.addEvent (noteOn (300.0));
        smpte.addTrack (notes);
    }
    juce::MemoryOutputStream smpteBytes;
    smpte.writeTo (smpteBytes);
    // 25 frames of 40 subframes written into the header's division by hand: JUCE's
    // setSmpteTimeFormat shifts the negative frame rate, which the sanitizer build reports.
    auto smpteBlock = smpteBytes.getMemoryBlock();
    // Bytes 12 and 13 follow the 8-byte chunk head, the format and the track count. A negative
    // first byte sets the top bit, which marks the division as frames per second instead of ticks
    // per quarter.
    smpteBlock[12] = (char) -25;
    smpteBlock[13] = 40;

    // A MIDI file that would read well but for its size.
    Track big { at (0.0, juce::MidiMessage::textMetaEvent (1, juce::String::repeatedString ("x", 1100 * 1024))), noteOn (300.0) };
    juce::MemoryBlock noise (4096);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    juce::Random (41).fillBitsRandomly (noise.getData(), noise.getSize());

    const auto pipe = folder.root.getChildFile ("pipe.mid");
    // Opening a named pipe for reading normally waits for a writer, and there is none here. An
    // import that opened it before looking at what kind of file it is would hang the test.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case { const char* name; juce::File file; };
    const std::vector<Case> cases {
        { "missing", folder.root.getChildFile ("gone.mid") },
        { "folder", folder.folder ("folder.mid") },
        { "named pipe", pipe },
        { "truncated header", writeBytes (folder, "truncated.mid", truncated) },
        { "no track", writeBytes (folder, "none.mid", noTracks) },
        { "SMPTE frames", writeBytes (folder, "smpte.mid", smpteBlock) },
        { "division 0", writeMidi (folder, "zero.mid", 0, { { noteOn (300.0) } }) },
        { "over 1 MiB", writeMidi (folder, "big.mid", 960, { big }) },
        { "random bytes", writeBytes (folder, "noise.mid", noise) },
        { "no note-on in any track", writeMidi (folder, "silent.mid", 960, { { at (0.0, juce::MidiMessage::tempoMetaEvent (400000)) },
                                                                              { noteOn (300.0, 1, 0) } }) },
        { "cancel", juce::File() },
    };
    // Confirms that the big file really exceeds the limit; below it, the case would test something
    // else.
    ASSERT_GT (folder.root.getChildFile ("big.mid").getSize(), QvPresetMenuHandler::maxPresetFileBytes);

    // An import first, so there is an older groove that must not come back.
    rig.import (writeMidi (folder, "good.mid", 960, { grooveTrack (960) }));
    // Kept as a copy to compare with after each case. Element 3 is step 4, whose note at 780 is 60
    // of 240 ticks late.
    const auto imported = rig.page().getImportOffsets();
    ASSERT_NEAR (imported[3], 60.0 / 240.0, 1e-9) << "the older groove is kept as offsets";

    for (const auto& c : cases)
    {
        // Moves the steps away from the imported groove, so that applying the older offsets again
        // would show as a change.
        rig.setSteps (someKnobs());
        rig.import (c.file);
        expectKnobs (rig.steps(), someKnobs(), c.name);
        expectKnobs (rig.knobs(), someKnobs(), c.name);
        EXPECT_EQ (rig.page().getImportOffsets(), imported) << c.name;
    }
}

// A file at the size cap, nearly all of it note-ons of one key that are never released: the
// first bar still gives its shifts, exactly, and every note past it is read and ignored.
TEST (GrooveImportHostile, AFileAtTheSizeCapOfUnreleasedNotesGivesItsFirstBar)
{
    GrooveRig rig;
    const auto groove = qvtest::DenseGrooveMidi::write (rig.folder.root.getChildFile ("dense.mid"),
                                                        QvPresetMenuHandler::maxPresetFileBytes);
    // The file must stay within the limit to be read at all, and the note count below makes sure
    // that it is a heavy one.
    ASSERT_LE (groove.file.getSize(), QvPresetMenuHandler::maxPresetFileBytes);
    ASSERT_GT (groove.numNoteOns, 300000);

    rig.setSteps (onGridBut ({}));
    rig.import (groove.file);

    Knobs expected;
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_EQ (rig.page().getImportOffsets()[k], groove.offsets[k]) << "step " << k + 1;
        // The offsets are compared exactly and unclamped, while the knobs have limits: 0 to 1, and
        // for step 1 0.5 to 1, as it cannot come before the bar. An offset of 0.6 would be kept as
        // 0.6 but shown as 1.0.
        expected[k] = (float) juce::jlimit (k == 0 ? 0.5 : 0.0, 1.0, 0.5 + groove.offsets[k]);
    }

    expectKnobs (rig.knobs(), expected, "dense file");
    expectKnobs (rig.steps(), expected, "dense file");
}

TEST (GrooveImportHostile, AnAnswerAfterTheEditorHasClosedReachesNothing)
{
    auto rig = std::make_unique<GrooveRig>();
    const auto file = writeMidi (rig->folder, "late.mid", 960, { grooveTrack (960) });
    // Taken before the editor closes, so the pending dialog can still be answered without going
    // through the page.
    auto choosers = rig->fakes.choosers;
    rig->page().openMidiImportChooser();
    // The file would set step 2 to about 0.583, so 0.3 tells whether the late answer had an
    // effect. Reading it after the close works because the processor is still alive.
    rig->setStep (2, 0.3f);

    rig->editor.close();
    ASSERT_TRUE (choosers->answer (file));
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig->step (2), 0.3f);
}

// Counts heap operations and locks in the audio callback first without and then with an editor
// that imports files. Locks are compared with the first count, heap operations with zero.
TEST (GrooveImportWhilePlaying, AnImportAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("groove", 220.0, 1.0, 48000.0, 1, 0.9f), { 0.0, 0.5 },
                                   { { "groove_amt", 1.0f } }));

    // Measured before the editor is opened, so that it can serve as the baseline for playing
    // alone.
    const auto without = qvtest::countQuietCallbacks (rig);

    qvtest::TempFolder folder ("groove");
    // Two files in turn, so successive imports bring different steps. Both move step 2 by the same
    // twelfth: 20 of 240 ticks in the first and 10 of 120 in the second.
    const std::array<juce::File, 2> files { writeMidi (folder, "a.mid", 960, { grooveTrack (960) }),
                                            writeMidi (folder, "b.mid", 480, { { noteOn (130.0), noteOn (500.0) } }) };
    qvtest::OpenedEditor open (rig.processor());
    open->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
    auto& page = *open->getMainPanel().getGroovePage();
    qvtest::HandlerFakes fakes;
    fakes.attachTo (page);

    int turn = 0;
    // Each turn imports one file, lets the change pass through the messages and draws the editor,
    // so the counted callbacks run against imports and painting together.
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        page.openMidiImportChooser();
        fakes.choosers->answer (files[(size_t) (turn++ % 2)]);
        qvtest::MessagePump::dispatchPending();
        qvtest::ComponentSnapshot shot (*open);
    });

    // Without at least one turn, the counts below would say nothing about imports.
    EXPECT_GT (turn, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    EXPECT_EQ (with.locks, without.locks);
    // Element 1 is step 2, which both files shift, so the check holds whichever file was imported
    // last.
    EXPECT_NE (rig.sequencer().groove.offsets[1].load(), 0.0) << "an imported groove reaches the sequencer";
}
