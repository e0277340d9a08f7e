/*
 * Drives the whole processor as a host would: MIDI and audio blocks go through processBlock while
 * a fake play head supplies rate, tempo and position. The fixture prepares the processor at 48 kHz
 * for 512 samples, and tests then look at what a block left behind, such as pendingPattern or the
 * output samples. A pattern chosen by a note takes two stages: the block stores the choice, then
 * the message thread has to be pumped before the selector follows. The heap tests warm up first
 * and count allocations after that.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "harness/AllocationCounter.h"
#include "harness/FakePlayHead.h"
#include "harness/MessagePump.h"
#include "harness/SequencerRig.h"
#include <gtest/gtest.h>

namespace
{
struct NoteEvent { int note, velocity, position; };

// Velocity goes in unchecked, so a NoteEvent with velocity 0 yields a message that JUCE treats as
// a note-off.
juce::MidiBuffer makeNotes (std::initializer_list<NoteEvent> notes, int channel = 1)
{
    juce::MidiBuffer midi;
    for (const auto& n : notes)
        midi.addEvent (juce::MidiMessage::noteOn (channel, n.note, (juce::uint8) n.velocity), n.position);
    return midi;
}

// The processor keeps the address of playHead, so playHead is declared first and is destroyed
// last.
struct ProcessorFixture : public ::testing::Test
{
    void SetUp() override
    {
        processor = std::make_unique<QvtrenzoAudioProcessor>();
        playHead.setSampleRate (48000.0);
        playHead.setBpm (120.0);
        playHead.setPlaying (true);
        processor->setPlayHead (&playHead);
        // prepareToPlay called directly doesn't set the rate and block size that JUCE's base class
        // reports, so they are set beforehand.
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        processor->prepareToPlay (48000.0, 512);
    }

    // The MIDI is taken by value because processBlock wants a buffer it may change. The play head
    // moves on after the block, so the next block starts where this one ended; the rendered audio
    // is dropped.
    void process (juce::MidiBuffer midi, int numSamples = 512)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        processor->processBlock (buffer, midi);
        playHead.advance (numSamples);
    }

    qvtest::FakePlayHead playHead;
    std::unique_ptr<QvtrenzoAudioProcessor> processor;
};
} // namespace

TEST_F (ProcessorFixture, IdentityAsTheHostSeesIt)
{
    EXPECT_EQ (processor->getName(), "QV-Trenzo");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_EQ (processor->getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 0.5);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_TRUE (processor->hasEditor());
}

TEST_F (ProcessorFixture, MidiNotesSelectPatternsOnlyWhenEnabled)
{
    struct Case
    {
        const char* what;
        bool selectByMidi;
        std::vector<NoteEvent> notes;
        int channel;
        int expectedPattern; // -1: nothing selected
    };

    // Notes 24 to 47 map onto patterns 0 to 23 by subtracting 24: 25 gives 1 and 47 gives 23. In
    // the second case note 30 alone would give 6, but note 25 comes later in the block and
    // replaces it.
    const Case cases[] = {
        { "option off", false, { { 30, 100, 0 } }, 1, -1 },
        { "last note of the block wins", true, { { 30, 100, 10 }, { 25, 100, 200 } }, 1, 1 },
        { "velocity 0 is a note-off", true, { { 40, 0, 0 } }, 1, -1 },
        { "note 48 is above the range", true, { { 48, 100, 0 } }, 1, -1 },
        { "note 23 is below the range", true, { { 23, 100, 0 } }, 1, -1 },
        { "top of the range, any channel", true, { { 47, 100, 5 } }, 16, 23 },
        { "bottom of the range", true, { { 24, 1, 5 } }, 3, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The test framework has already run this once; running it again gives each case a new
        // processor, so a choice from the case before can't be mistaken for this one's.
        SetUp();
        processor->setParameterByIndex (QvParamTable::indexOfId ("ptrn_snapmidi"), c.selectByMidi ? 1.0f : 0.0f);
        // Messages left by construction and by the switch are handled before the block, so they
        // don't mix with what the note brings.
        qvtest::MessagePump::dispatchPending();

        juce::MidiBuffer midi;
        for (const auto& n : c.notes)
            midi.addEvent (juce::MidiMessage::noteOn (c.channel, n.note, (juce::uint8) n.velocity), n.position);
        process (midi);

        if (c.expectedPattern < 0)
        {
            // What the message thread does with a note's choice reads the pattern the block left.
            EXPECT_EQ (processor->pendingPattern.load(), -1);
            EXPECT_FLOAT_EQ (processor->getParameterByIndex (QvParamTable::patternSnapIndex), 0.0f);
            continue;
        }

        // The block itself stores the choice, so it can be read at once. For the last case,
        // pattern 0, this check carries the weight, as the selector reads 0 even when nothing is
        // selected.
        EXPECT_EQ (processor->pendingPattern.load(), c.expectedPattern);
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (int) processor->currentPatternValue.getValue() == c.expectedPattern; },
                                                     qvtest::MessagePump::eventBoundMs));
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (int) processor->getParameterByIndex (QvParamTable::patternSnapIndex) == c.expectedPattern; }, qvtest::MessagePump::eventBoundMs))
            << "the pattern selector follows the note";
    }
}

TEST_F (ProcessorFixture, OversizedHostBlocksAreRenderedInPreparedChunks)
{
    processor->setParameterByIndex (QvParamTable::indexOfId ("ptrn_snapmidi"), 1.0f);

    // Far beyond the prepared 512: every internal buffer would overflow if handed over whole.
    const int hostBlock = 5000;
    // Cut into chunks of 512, the last one starts at 9 * 512 = 4608 and holds 392 samples; the
    // note falls 292 samples into it. If its position weren't moved with the chunk, 4900 would lie
    // outside. Note 26 means pattern 2.
    auto midi = makeNotes ({ { 26, 100, 4900 } });
    juce::AudioBuffer<float> buffer (2, hostBlock);
    buffer.applyGain (0.0f);
    processor->processBlock (buffer, midi);

    EXPECT_EQ (processor->pendingPattern.load(), 2) << "a note in the last chunk is still seen";
    // Rendering a larger block mustn't raise the prepared size, as that would mean resizing
    // buffers during playback.
    EXPECT_EQ (processor->getProcessSpec().maximumBlockSize, 512u);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (buffer.getMagnitude (channel, 0, hostBlock), 0.0f);
}

TEST_F (ProcessorFixture, PrepareOnlyGrowsTheBlockAndSkipsRepeats)
{
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->getProcessSpec().maximumBlockSize, 512u);
    processor->prepareToPlay (48000.0, 1024);
    EXPECT_EQ (processor->getProcessSpec().maximumBlockSize, 1024u);
    // A new rate with a smaller block: the rate is taken over while the block size stays at the
    // 1024 reached before.
    processor->prepareToPlay (44100.0, 128);
    EXPECT_EQ (processor->getProcessSpec().maximumBlockSize, 1024u);
    EXPECT_DOUBLE_EQ (processor->getProcessSpec().sampleRate, 44100.0);
}

TEST_F (ProcessorFixture, EmptyBlocksAndSilenceAreHandled)
{
    // A host may send a block without samples; it has to pass without a crash.
    process ({}, 0);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 512);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 512), 0.0f) << "no input bus: whatever the buffer held is cleared";
}

TEST_F (ProcessorFixture, ProcessBlockNeitherAllocatesNorFreesInSteadyPlayback)
{
    processor->setParameterByIndex (QvParamTable::indexOfId ("ptrn_snapmidi"), 1.0f);
    juce::AudioBuffer<float> buffer (2, 512);

    // The first blocks may settle; from then on ten seconds of playback must stay off the heap.
    for (int i = 0; i < 10; ++i)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        playHead.advance (512);
    }

    // Note 30 chooses pattern 6 in each block and note 60 lies above the selecting range, so both
    // outcomes run under the count. The buffer is built before counting starts, and the reserved
    // space keeps small additions to it from allocating.
    auto midi = makeNotes ({ { 60, 100, 0 }, { 30, 100, 100 } });
    midi.ensureSize (4096);
    std::size_t heapOperations = 0;

    // 480000 / 512 rounds down to 937 blocks.
    for (int i = 0; i < 48000 * 10 / 512; ++i)
    {
        qvtest::AllocationCounter::Scope scope;
        processor->processBlock (buffer, midi);
        // Read before the play head advances, so the figure covers the processBlock call and not
        // the harness.
        heapOperations += scope.getNumHeapOperations();
        playHead.advance (512);
    }

    EXPECT_EQ (heapOperations, 0u);
}

TEST (ProcessorHeap, EverySequencerPathStaysOffTheHeapInSteadyPlayback)
{
    // Slices defined and notes flowing through all the sequencer's paths: random and table
    // slices, every sub-division figure, probabilities, groove, accents, a random walk, the
    // chainer moving through four patterns every 4 steps, host loops that resync, and MIDI-trigger
    // step notes, for ten seconds of playback.
    qvtest::SequencerRig rig;
    rig.setEqualSlices (8);

    for (int k = 1; k <= 16; ++k)
    {
        const auto step = juce::String (k);
        // Every fourth step gets k % 8, which is 4 or 0; the others get 32, 33 or 34. Step 5 has 5
        // % 4 = 1 and so 32.
        rig.set ("grid_slicestep" + step, (float) std::array<int, 4> { k % 8, 32, 33, 34 }[(size_t) (k % 4)]);
        rig.set ("grid_sdivstep" + step, (float) (k % 8));
        rig.set ("grid_probstep" + step, k % 3 == 0 ? 0.5f : 1.0f);
        rig.set ("grid_pitchstep" + step, (float) (36 + 2 * k));
        rig.set ("grv_adj" + step, (float) (k % 5) / 4.0f);
    }

    for (int k = 1; k <= 4; ++k)
    {
        rig.set ("slctable1_slice" + juce::String (k), (float) k);
        rig.set ("slctable1_menu" + juce::String (k), (float) (k * 2));
        rig.set ("acc_slider" + juce::String (k), 0.25f * (float) k);
        rig.set ("ptrn_chn_stpsnap" + juce::String (k), (float) (k - 1));
        // Copied after the step loop, so the copies start from the step values set there; the next
        // line then gives each its own direction, 2 to 5.
        rig.bank().copyPattern (0, k);
        rig.bank().record (k).seq_dir = k + 1;
    }

    rig.set ("groove_amt", 1.0f);
    rig.set ("acc_amt", 1.0f);
    rig.set ("seq_dir", 5.0f);
    rig.set ("ptrn_chn_onoff", 1.0f);
    rig.set ("ptrn_chn_inc", 2.0f);
    // The loop is 4.1 quarter notes long, or 16.4 sixteenths, so a wrap doesn't fall on a whole
    // number of steps and the sequencer has to find its place again.
    rig.playHead().setLoopPpq (2.9, 7.0);
    rig.playHead().setLooping (true);

    rig.play (48000); // settle
    rig.host().setCountAllocations (true);
    // Reset after the settling second, so the count covers the two five-second runs that follow.
    rig.host().resetAllocationCounts();
    rig.play (240000);

    // Step notes in every tenth block.
    rig.engine().getMidiTrigger().setEnabled (true);
    rig.engine().getMidiTrigger().setMode (2);
    juce::MidiBuffer steps;
    // 468 blocks of 512 are 239616 samples, which keeps the notes inside the 240000 played. Six
    // notes in each of 47 blocks make 282, placed 60 to 65 samples into their block.
    for (int block = 0; block < 468; block += 10)
        for (int note = 60; note < 66; ++note)
            steps.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), block * 512 + note);
    rig.play (240000, steps);

    // A sequencer that played nothing would also stay off the heap, so the run has to prove that
    // it sounded notes.
    EXPECT_GT (rig.log.noteOns().size(), 200u);
    EXPECT_EQ (rig.host().getAllocationCount() + rig.host().getDeallocationCount(), 0u);
}
