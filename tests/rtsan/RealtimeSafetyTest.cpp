// Run by the real-time sanitizer's test program only. The harness marks every audio callback
// real-time, and the runtime ends the program with a report at the first allocation, free, lock or
// blocking call made inside one: a scenario passes when it plays through.
#include "core/QvAttachmentPoller.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/rt/QvRealtimeSanitizer.h"
#include "harness/AudioThread.h"
#include "harness/MessagePump.h"
#include "harness/SequencerRig.h"
#include "harness/ProcessorRig.h"
#include "harness/RepaintCounter.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace
{
using Settings = std::vector<std::pair<juce::String, float>>;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepsSamples = 6000;   // a sixteenth at 120 bpm and 48 kHz

void apply (qvtest::SequencerRig& rig, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        rig.set (id, value);
}

/** A value for each of the 16 steps of a row. */
Settings stepRow (const char* prefix, std::initializer_list<float> cycle)
{
    Settings settings;
    const std::vector<float> values (cycle);

    for (int step = 0; step < 16; ++step)
        settings.emplace_back (juce::String (prefix) + juce::String (step + 1), values[(size_t) step % values.size()]);

    return settings;
}

Settings join (std::initializer_list<Settings> parts)
{
    Settings all;

    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());

    return all;
}

juce::MidiBuffer notesEvery (int interval, int length, std::initializer_list<int> noteCycle)
{
    const std::vector<int> notes (noteCycle);
    juce::MidiBuffer midi;

    for (int at = 0, i = 0; at + interval / 2 < length; at += interval, ++i)
    {
        const auto note = notes[(size_t) i % notes.size()];
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), at);
        midi.addEvent (juce::MidiMessage::noteOff (1, note), at + interval / 2);
    }

    return midi;
}

/** A heap allocation the compiler cannot drop as unused. */
void allocateAndFree()
{
    void* volatile block = std::malloc (64);
    std::free (block);
}

/** A sine loaded, playing its one slice on every step with the transport running. */
bool playSine (qvtest::ProcessorRig& rig, qvtest::WavFixtures& fixtures, const char* name)
{
    if (! rig.load (fixtures.writeSine (name, 220.0, 1.0, rate)))
        return false;

    rig.setSlices ({ 0.0 });
    rig.playSliceOnEveryStep (0);
    rig.playHead().setPlaying (true);
    return true;
}

/** Pumps messages while the audio thread plays, until the condition holds. */
bool playUntil (qvtest::AudioThread& audio, const std::function<bool()>& condition, int timeoutMs = qvtest::MessagePump::eventBoundMs)
{
    return qvtest::MessagePump::pumpUntil ([&] { return audio.getBlocksPlayed() > 0 && condition(); }, timeoutMs);
}
} // namespace

//==============================================================================
TEST (RealtimeSanitizer, IsLinkedInAndCatchesAnAllocationInTheCallback)
{
    ASSERT_TRUE (QvRealtimeSanitizer::isLinkedIn()) << "this program must link the runtime";

    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH ({
        const QvRealtimeSanitizer::ScopedRealtime callback;
        allocateAndFree();
    }, "Real-time violation");

    // Exempted, the same call passes; outside a callback nothing is checked.
    {
        const QvRealtimeSanitizer::ScopedRealtime callback;
        const QvRealtimeSanitizer::ScopedExemption exempt;
        allocateAndFree();
    }

    EXPECT_DEATH ({
        const QvRealtimeSanitizer::ScopedRealtime callback;
        const QvRealtimeSanitizer::ScopedExemption exempt;
        const QvRealtimeSanitizer::ScopedChecksResumed ours;
        allocateAndFree();
    }, "Real-time violation");
}

//==============================================================================
TEST (RealtimeScenario, SteadyPlaybackOnEverySequencerPath)
{
    struct Case
    {
        const char* what;
        Settings settings;
        std::vector<int> blocks;          // block sizes in turn; empty: the prepared size
        int midiMode = -1;                // MIDI step triggering off, or its mode
        juce::MidiBuffer midi {};
        bool loop = false;
        bool hostGivesPosition = true;
    };

    const auto allEffects = Settings { { "fx_eq_onoff", 1 }, { "fx_comp_onoff", 1 }, { "fx_lofi_onoff", 1 },
                                       { "fx_drive_onoff", 1 }, { "fx_comb_onoff", 1 }, { "fx_delay_onoff", 1 },
                                       { "fx_rev_onoff", 1 }, { "out_limit", 1 }, { "out_width", 1.6f }, { "out_gain", 6 } };

    std::vector<Case> cases;

    for (int direction = 0; direction <= 5; ++direction)
        for (int speed = 0; speed <= 3; ++speed)
            cases.push_back ({ "direction and speed", { { "seq_dir", (float) direction }, { "seq_spd", (float) speed },
                                                        { "seq_strt", 3 }, { "seq_size", 9 } }, {} });

    cases.push_back ({ "sub-divisions, shapes, reverse, pitch, gate, attack, level and chance",
                       join ({ stepRow ("grid_sdivstep", { 0, 1, 2, 3, 4, 5, 6, 7 }),
                               stepRow ("grid_wavestep", { 0, 7, 13, 22, 35, 41, 51 }),
                               stepRow ("grid_revstep", { 0, 1 }), stepRow ("grid_pitchstep", { 0, 48, 96, 30 }),
                               stepRow ("grid_decstep", { 0.1f, 1.0f, 0.5f }), stepRow ("grid_atkstep", { 0.0f, 0.7f }),
                               stepRow ("grid_volstep", { 2.0f, 0.3f }), stepRow ("grid_probstep", { 1.0f, 0.5f, 0.0f }),
                               stepRow ("grid_onoffstep", { 1, 1, 0 }) }),
                       { 512, 100, 37, 300, 1, 511 } });
    cases.push_back ({ "random and table slices",
                       join ({ stepRow ("grid_slicestep", { 32, 33, 34, 2 }),
                               Settings { { "slctable1_slice1", 5 }, { "slctable1_menu1", 3 }, { "slctable1_slice2", 5 },
                                          { "slctable1_menu2", 0 }, { "slctable2_slice1", 4 }, { "slctable2_menu1", 2 },
                                          { "shptable1_shape1", 5 }, { "shptable1_menu1", 9 }, { "shptable2_shape1", 5 },
                                          { "shptable2_menu1", 14 } },
                               stepRow ("grid_wavestep", { 36, 37, 50 }) }),
                       {} });
    cases.push_back ({ "groove and accents",
                       join ({ Settings { { "groove_amt", 1.5f }, { "acc_amt", 1.0f }, { "acc_slider1", 1.0f },
                                          { "acc_slider3", 0.2f } },
                               stepRow ("grv_adj", { 0.0f, 1.0f, 0.3f }) }),
                       {} });
    cases.push_back ({ "pattern chainer, synced", join ({ Settings { { "ptrn_chn_onoff", 1 }, { "ptrn_chn_size", 3 },
                                                                     { "ptrn_chn_inc", 1 }, { "ptrn_chn_sync", 1 } },
                                                          stepRow ("ptrn_chn_stpsnap", { 0, 5, 2, 23 }) }),
                       {} });
    cases.push_back ({ "pattern chainer, free, every second step", { { "ptrn_chn_onoff", 1 }, { "ptrn_chn_sync", 0 },
                                                                     { "ptrn_chn_inc", 2 }, { "ptrn_chn_strt", 60 },
                                                                     { "ptrn_chn_size", 7 } },
                       {} });
    cases.push_back ({ "a host loop", {}, { 512, 333 }, -1, {}, true });
    cases.push_back ({ "a host that gives no position", {}, {}, -1, {}, false, false });
    cases.push_back ({ "every effect and the limiter", allEffects, {} });
    cases.push_back ({ "effects switched off and bypassed while sounding", { { "out_fxbyp", 1 } }, {} });

    for (int mode = 0; mode <= 2; ++mode)
        cases.push_back ({ "MIDI step triggering", {}, {}, mode,
                           notesEvery (7000, 4 * 16 * stepsSamples, { 48, 60, 67, 75, 48, 61 }) });

    // Each case starts from steps that all sound, at the first speed, over the whole window.
    const auto baseline = join ({ Settings { { "seq_dir", 0 }, { "seq_spd", 0 }, { "seq_strt", 0 }, { "seq_size", 15 } },
                                  stepRow ("grid_probstep", { 1 }), stepRow ("grid_onoffstep", { 1 }) });

    qvtest::SequencerRig rig (rate, blockSize);
    rig.setEqualSlices (8);
    rig.playSliceInEveryPattern (1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.what) + ", MIDI mode " + juce::String (c.midiMode));
        apply (rig, baseline);
        apply (rig, c.settings);
        rig.setBlockSizes (c.blocks);
        rig.playHead().setLooping (c.loop);
        rig.playHead().setProvidesPosition (c.hostGivesPosition);
        rig.playHead().setLoopPpq (1.0, 3.0);

        auto& trigger = rig.engine().getMidiTrigger();
        trigger.setEnabled (c.midiMode >= 0);
        trigger.setMode (juce::jmax (0, c.midiMode));
        rig.processor().setMidiTrigOnOff (c.midiMode >= 0 ? 1.0f : 0.0f);

        const auto notesBefore = rig.log.noteOns().size();
        rig.play (2 * 16 * stepsSamples, c.midi);
        qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs); // a turn of the polls

        // Stopped and started again, with the tempo moved: the stop and resync paths run too.
        rig.playHead().setPlaying (false);
        rig.play (3000);
        rig.playHead().setBpm (97.0);
        rig.playHead().setPlaying (true);
        rig.play (2 * 16 * stepsSamples, c.midi);
        rig.playHead().setBpm (120.0);
        qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs); // a turn of the polls

        if (c.hostGivesPosition)
        {
            EXPECT_GT (rig.log.noteOns().size(), notesBefore) << "the case played nothing";
        }
    }

    // Blocks larger than the host prepared for are rendered in prepared-size chunks.
    rig.playHead().setProvidesPosition (true);
    juce::AudioBuffer<float> oversized (2, 3 * blockSize + 100);
    auto midi = notesEvery (400, oversized.getNumSamples(), { 60, 48 });

    for (int i = 0; i < 40; ++i)
    {
        oversized.clear();
        rig.host().processOneBlock (oversized, midi);
    }
}

TEST (RealtimeScenario, LongBlocksPlayEachStepInAPieceOfItsOwn)
{
    // Every block holds several step starts and figure hits, the chainer moves inside blocks, and a
    // loop's jump back and MIDI-fired steps land in them too.
    const struct { const char* what; Settings settings; bool loop; int midiMode; } cases[] = {
        { "figures, chainer and accents, mono",
          join ({ stepRow ("grid_sdivstep", { 0, 3, 5, 2, 7 }), stepRow ("grid_probstep", { 1.0f, 0.5f }),
                  Settings { { "ptrn_chn_onoff", 1 }, { "ptrn_chn_inc", 2 }, { "ptrn_chn_size", 2 }, { "acc_amt", 1 } } }),
          false, -1 },
        { "poly, groove and a host loop", join ({ Settings { { "groove_amt", 1.5f } }, stepRow ("grv_adj", { 0.0f, 1.0f }) }),
          true, -1 },
        { "MIDI-fired steps", {}, false, 2 },
    };

    constexpr int longest = 16384;
    qvtest::SequencerRig rig (rate, longest);
    rig.setEqualSlices (8);
    rig.playSliceInEveryPattern (1);
    rig.setBlockSizes ({ longest, 7000, 1, 12000, 333 });
    rig.playHead().setLoopPpq (1.0, 3.0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        apply (rig, c.settings);
        rig.processor().setMonoMode (c.loop ? false : true);
        rig.playHead().setLooping (c.loop);
        rig.engine().getMidiTrigger().setEnabled (c.midiMode >= 0);
        rig.engine().getMidiTrigger().setMode (juce::jmax (0, c.midiMode));
        rig.processor().setMidiTrigOnOff (c.midiMode >= 0 ? 1.0f : 0.0f);

        const auto notesBefore = rig.log.noteOns().size();
        rig.play (8 * 16 * stepsSamples, notesEvery (5000, 8 * 16 * stepsSamples, { 60, 67, 75 }));
        qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs); // a turn of the polls
        EXPECT_GT (rig.log.noteOns().size(), notesBefore + 64) << "the case played too little";
    }
}

//==============================================================================
TEST (RealtimeScenario, ASampleLoadFinishesWhilePlaying)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig (rate, blockSize);
    rig.setSlices ({ 0.0, 0.5 });
    rig.playSliceOnEveryStep (0);
    rig.playHead().setPlaying (true);

    auto& engine = rig.engine();
    qvtest::AudioThread audio (rig.host());
    audio.start();

    for (const auto& file : { fixtures.writeSine ("first", 220.0, 1.0, rate), fixtures.writeNoise ("second", 0.5, 44100.0, 7, 2),
                              fixtures.writeSine ("third", 330.0, 2.0, 96000.0, 2) })
    {
        ASSERT_TRUE (playUntil (audio, [&] { return ! engine.isLoaderThreadRunning(); }));
        engine.loadSample (file.getFullPathName());
        ASSERT_TRUE (playUntil (audio, [&] { return engine.isSoundReady(); })) << file.getFileName();
        ASSERT_TRUE (playUntil (audio, [&] { return audio.getLastPeak() > 0.01f; })) << file.getFileName();
    }

    audio.stop();
}

TEST (RealtimeScenario, TheBrowserPreviewPlaysInPlaceOfTheInstrument)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig (rate, blockSize);
    rig.playHead().setPlaying (true);

    auto& processor = rig.processor();
    qvtest::AudioThread audio (rig.host());
    audio.start();

    // A new preview while one plays replaces its buffer; the replaced one is freed off the audio thread.
    for (const auto& file : { fixtures.writeSine ("one", 440.0, 0.3, 44100.0, 1), fixtures.writeSine ("two", 660.0, 0.3, rate, 2),
                              fixtures.writeSine ("three", 880.0, 0.1, 22050.0, 2) })
    {
        processor.preview.requestPreview (file);
        ASSERT_TRUE (playUntil (audio, [&] { return processor.preview.isPlaying() && audio.getLastPeak() > 0.1f; }));
    }

    ASSERT_TRUE (playUntil (audio, [&] { return ! processor.preview.isPlaying(); }));
    audio.stop();
}

TEST (RealtimeScenario, MidiSelectsPatterns)
{
    qvtest::SequencerRig rig (rate, blockSize);
    rig.setEqualSlices (4);
    rig.playSliceInEveryPattern (0);
    rig.set ("ptrn_snapmidi", 1.0f);

    // Notes 24 to 47 choose patterns 0 to 23, each applied on the message thread afterwards.
    for (const auto& [note, pattern] : { std::pair { 30, 6 }, std::pair { 47, 23 }, std::pair { 60, 23 }, std::pair { 24, 0 } })
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 700);
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 2000);
        rig.play (2 * stepsSamples, midi);

        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.processor().getCurrentPattern() == pattern; }, qvtest::MessagePump::eventBoundMs))
            << "note " << note;
        rig.play (stepsSamples);
    }
}

TEST (RealtimeScenario, AutomationArrivesInsideTheCallback)
{
    qvtest::SequencerRig rig (rate, blockSize);
    rig.setEqualSlices (4);
    rig.playSliceInEveryPattern (0);

    auto& processor = rig.processor();
    processor.beginNewTransaction();
    const auto presetBefore = processor.presetNameValue.toString();

    // What JUCE's VST3 wrapper does with a block's automation: it sets each parameter before the
    // block, and the value-tree state calls the processor's listener on the audio thread. The
    // wrapper's and the value-tree state's own listener locks stay outside this bracket (they are
    // only contended while listeners are added or removed, which this plug-in does at construction);
    // the listener is called here as the value-tree state calls it, with the parameter's index.
    // Indices and values are made before.
    struct Change { int index; std::vector<float> values; };
    std::vector<Change> changes;

    for (const auto& [id, values] : std::initializer_list<std::pair<const char*, std::vector<float>>> {
             { "grid_pitchstep3", { 20, 60, 90 } }, { "grid_slicestep5", { 1, 2, 32 } }, { "seq_spd", { 1, 0, 2 } },
             { "ptrn_snap", { 2, 7, 2, 0 } }, { "out_fxbyp", { 1, 0 } }, { "fx_delay_onoff", { 1, 0 } },
             { "fx_rev_mix", { 0.2f, 0.9f } }, { "out_gain", { 3, 0 } }, { "out_width", { 0.5f, 1.5f } },
             { "ptrn_chn_onoff", { 1, 0 } }, { "ptrn_chn_stpsnap2", { 4, 9 } }, { "groove_amt", { 0.4f, 1.2f } },
             { "slctable1_menu2", { 5, 0 } }, { "ptrn_snapmidi", { 1, 0 } } })
    {
        changes.push_back ({ QvParamTable::indexOfId (id), values });
    }

    // Every other parameter of the table swings between the ends of its range: each family's way
    // to its handlers runs inside the callback.
    const auto& table = processor.getParamTable();

    for (int index = 0; index < QvParamTable::numParameters; ++index)
    {
        if (std::none_of (changes.begin(), changes.end(), [index] (const Change& c) { return c.index == index; }))
            changes.push_back ({ index, { table.getRange (index).start, table.getRange (index).end } });
    }

    std::size_t block = 0;
    rig.host().setBlockStart ([&]
    {
        for (const auto& change : changes)
            processor.parameterChangedAt (change.index, change.values[block % change.values.size()]);

        ++block;
    });

    // On an audio thread of its own: on the message thread the changes would take the direct way.
    qvtest::AudioThread audio (rig.host());
    audio.start();
    EXPECT_TRUE (audio.waitForBlocks (400));
    audio.stop();
    rig.host().setBlockStart ({});

    // What the automation asks of the message thread still happens there.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor.presetNameValue.toString() != presetBefore; }, qvtest::MessagePump::eventBoundMs));
}

TEST (RealtimeScenario, AStateRestoreWhilePlaying)
{
    qvtest::WavFixtures fixtures;
    const auto first = fixtures.writeSine ("restore-one", 220.0, 1.0, rate);
    const auto second = fixtures.writeNoise ("restore-two", 1.0, rate, 3, 2);

    qvtest::ProcessorRig rig (rate, blockSize);
    auto& processor = rig.processor();
    rig.setSlices ({ 0.0, 0.25, 0.5 });
    rig.playSliceOnEveryStep (1);

    // Two states to alternate between, each naming its own sample and its own steps.
    std::vector<juce::MemoryBlock> states;

    for (const auto& [file, pitch] : { std::pair { first, 30.0f }, std::pair { second, 70.0f } })
    {
        processor.setSamplePath (file.getFullPathName());
        rig.setStep ("grid_pitchstep", 0, pitch);
        rig.set ("seq_spd", pitch > 50.0f ? 1.0f : 0.0f);
        states.emplace_back();
        processor.getStateInformation (states.back());
    }

    rig.playHead().setPlaying (true);
    qvtest::AudioThread audio (rig.host());
    audio.start();

    for (int round = 0; round < 4; ++round)
    {
        const auto& state = states[(size_t) round % states.size()];
        processor.setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_TRUE (playUntil (audio, [&] { return rig.engine().isSoundReady() && audio.getLastPeak() > 0.01f; }))
            << "round " << round;
    }

    audio.stop();
}

TEST (RealtimeScenario, TheEditorIsOpenWhilePlaying)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig (rate, blockSize);
    ASSERT_TRUE (playSine (rig, fixtures, "editor"));

    auto& processor = rig.processor();
    qvtest::AudioThread audio (rig.host());
    audio.start();

    // Created without a window on the desktop: no display is needed.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (audio.waitForBlocks (60));

    // Tabs and footer pages switched, the arranger shown and patterns changed while the audio thread plays.
    auto* qvEditor = dynamic_cast<QvtrenzoAudioProcessorEditor*> (editor.get());
    ASSERT_NE (qvEditor, nullptr);
    auto& mainPanel = qvEditor->getMainPanel();

    // The grid's step lights follow the steps the audio thread plays.
    auto& lights = mainPanel.getUnitPage()->getGrid()->getStepLights();
    {
        qvtest::RepaintCounter lightRepaints (lights);
        EXPECT_TRUE (playUntil (audio, [&] { return lightRepaints.getCount() >= 3 && lights.getLitStep() >= 0; }));
    }

    for (int tab : { 1, 2, 3, 0, 2, 0 })
    {
        mainPanel.getTabs().setCurrentTabIndex (tab);
        mainPanel.getUnitPage()->showArranger (tab == 0);
        qvEditor->getFooter().getPageButton (tab % 3).setToggleState (true, juce::sendNotificationSync);
        processor.currentPatternValue = tab;
        // The pattern's refresh of the arranger (50 ms after the change) has had its turn.
        qvtest::MessagePump::pumpPastTimers (50);
    }
    EXPECT_TRUE (audio.waitForBlocks (20));

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (audio.waitForBlocks (60));

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    EXPECT_TRUE (playUntil (audio, [&] { return audio.getLastPeak() > 0.01f; }));
    audio.stop();
}

namespace
{
/** The checks resumed for whatever listens to the parameters between the listener added before
    an editor opens and the one added after it, while the parameters' own listener lock (taken by
    JUCE before any listener and contended only while listeners come and go) stays exempted. */
class ChecksForEditorListeners
{
public:
    explicit ChecksForEditorListeners (std::vector<juce::RangedAudioParameter*> p) : parameters (std::move (p))
    {
        for (auto* parameter : parameters)
            parameter->addListener (&stopHook);
    }

    ~ChecksForEditorListeners()
    {
        for (auto* parameter : parameters)
        {
            parameter->removeListener (&resumeHook);
            parameter->removeListener (&stopHook);
        }
    }

    /** After the editor opened: listeners are called from the last added to the first. */
    void editorOpened()
    {
        for (auto* parameter : parameters)
            parameter->addListener (&resumeHook);
    }

private:
    struct Hook : juce::AudioProcessorParameter::Listener
    {
        Hook (ChecksForEditorListeners& o, bool opens) : owner (o), opensChecks (opens) {}

        void parameterValueChanged (int, float) override
        {
            // Only the audio thread's changes come inside an exemption.
            if (juce::Thread::getCurrentThreadId() == owner.messageThread)
                return;

            if (opensChecks)
                owner.resumed.emplace();
            else
                owner.resumed.reset();
        }

        void parameterGestureChanged (int, bool) override {}

        ChecksForEditorListeners& owner;
        const bool opensChecks;
    };

    std::vector<juce::RangedAudioParameter*> parameters;
    const juce::Thread::ThreadID messageThread = juce::Thread::getCurrentThreadId();
    std::optional<QvRealtimeSanitizer::ScopedChecksResumed> resumed;
    Hook resumeHook { *this, true }, stopHook { *this, false };
};
} // namespace

TEST (RealtimeScenario, TheHostAutomatesEveryParameterWithAWidgetWhileTheEditorIsOpen)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig (rate, blockSize);
    ASSERT_TRUE (playSine (rig, fixtures, "automated-editor"));
    auto& processor = rig.processor();

    std::vector<juce::RangedAudioParameter*> bound;
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        bound = QvAttachmentPoller::getAttachedParameters();
        processor.editorBeingDeleted (editor.get());
    }
    ASSERT_FALSE (bound.empty());

    ChecksForEditorListeners checks (bound);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    checks.editorOpened();

    // As JUCE's VST3 wrapper applies a block's automation: each parameter set and its listeners
    // told, on the audio thread, before the block.
    std::size_t block = 0;
    rig.host().setBlockStart ([&]
    {
        const auto value = block++ % 2 == 0 ? 0.7f : 0.3f;

        for (auto* parameter : bound)
        {
            const QvRealtimeSanitizer::ScopedExemption listenerLock;
            parameter->setValueNotifyingHost (value);
        }
    });

    qvtest::AudioThread audio (rig.host());
    audio.start();

    auto* qvEditor = dynamic_cast<QvtrenzoAudioProcessorEditor*> (editor.get());
    ASSERT_NE (qvEditor, nullptr);
    for (int page = 0; page < QvTrenzo_MainPanel::numTabs; ++page)
    {
        qvEditor->getMainPanel().getTabs().setCurrentTabIndex (page);
        qvEditor->getFooter().showPage (page % 3);
        EXPECT_TRUE (audio.waitForBlocks (40)) << page;
    }

    audio.stop();
    rig.host().setBlockStart ({});
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}
