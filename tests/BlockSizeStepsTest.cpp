#include "harness/ProcessorRig.h"
#include "harness/SignalMeasure.h"
#include "harness/ToneSliceSteps.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

using qvtest::ToneSliceSteps;

// Hosts hand over blocks of any size, and one block may hold several step starts and figure hits.
TEST (StepsAtAnyBlockSize, EveryStepSoundsItsSliceOnItsSample)
{
    const struct
    {
        const char* what;
        std::vector<int> blocks;
        double bpm;
        int direction;
    } cases[] = {
        { "blocks of 512", { 512 }, 120.0, 0 },
        { "blocks of 8192", { 8192 }, 120.0, 0 },
        { "blocks of 16384", { 16384 }, 120.0, 0 },
        { "blocks of 48000", { 48000 }, 120.0, 0 },
        { "blocks of changing size", { 8192, 1, 7000, 333, 12000 }, 120.0, 0 },
        { "blocks of 4096 at 240 bpm", { 4096 }, 240.0, 0 },
        { "ping-pong across the cycle's wrap in blocks of 48000", { 48000 }, 120.0, 2 },
    };

    constexpr int numSteps = 40;
    qvtest::WavFixtures fixtures;
    const auto sample = fixtures.writeBuffer ("tones", ToneSliceSteps::makeSample(), ToneSliceSteps::sampleRate, 32);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::ProcessorRig rig (ToneSliceSteps::sampleRate, *std::max_element (c.blocks.begin(), c.blocks.end()), c.bpm);
        ASSERT_TRUE (rig.load (sample));
        ToneSliceSteps::configure (rig, c.direction);
        rig.setBlockSizes (c.blocks);

        const auto expected = ToneSliceSteps::expected (c.bpm, numSteps, c.direction);
        const auto length = (juce::int64) std::ceil (numSteps * ToneSliceSteps::sampleRate * 15.0 / c.bpm / 0.999999) - 1;

        rig.playHead().setPlaying (true);
        const auto output = rig.play (length);
        EXPECT_EQ (ToneSliceSteps::mismatches (expected, ToneSliceSteps::heard (output)), "");
    }
}

namespace
{
/** One state rendered from quarter note 0: the tone slices' steps with what the row adds. */
struct NoteRow
{
    const char* what;
    double rate = ToneSliceSteps::sampleRate;
    double bpm = 120.0;
    std::vector<std::pair<juce::String, float>> settings {};
    /** The host's tempo from a sample on; the host's blocks end there. */
    std::vector<std::pair<juce::int64, double>> tempoChanges {};
    bool oneBarLoop = false;
    int midiTriggerMode = -1;
    double seconds = 3.0;
    /** Notes that overlap instead of cutting each other off, all of pattern 0's with this gate when set. */
    bool poly = false;
    float gate = -1.0f;
    /** Where the host starts: below 0, a count-in before the song. */
    double startPpq = 0.0;
};

/** Notes that drive the MIDI trigger's mode, all of them in the middle of any block of the reference's. */
juce::MidiBuffer triggerNotes (int mode, double rate, double seconds)
{
    juce::MidiBuffer notes;
    const auto at = [rate] (double s) { return (int) (s * rate) + 37; };

    if (mode == 0)
    {
        // Each press toggles: on, off, on again.
        for (const auto s : { 0.31, 1.23, 1.91 })
            notes.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), at (s));
    }
    else if (mode == 1)
    {
        // Runs while held.
        notes.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), at (0.31));
        notes.addEvent (juce::MidiMessage::noteOff (1, 48), at (1.17));
        notes.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), at (1.52));
        notes.addEvent (juce::MidiMessage::noteOff (1, 48), at (2.61));
    }
    else
    {
        // Step notes off the sixteenth grid, every third one with another three samples after it.
        for (int k = 0; 0.23 * k + 0.05 < seconds - 0.2; ++k)
        {
            const auto start = at (0.23 * k + 0.05);
            notes.addEvent (juce::MidiMessage::noteOn (1, 60 + (k * 5) % 16, (juce::uint8) 100), start);
            notes.addEvent (juce::MidiMessage::noteOff (1, 60 + (k * 5) % 16), start + 900);

            if (k % 3 == 1)
                notes.addEvent (juce::MidiMessage::noteOn (1, 60 + (k * 5 + 1) % 16, (juce::uint8) 100), start + 3);
        }
    }

    return notes;
}

struct NoteRender
{
    juce::AudioBuffer<float> output;
    qvtest::NoteEventLog log;
};

NoteRender renderRow (const NoteRow& row, const juce::File& sample, const std::vector<int>& blocks)
{
    qvtest::ProcessorRig rig (row.rate, *std::max_element (blocks.begin(), blocks.end()), row.bpm);
    EXPECT_TRUE (rig.load (sample));
    ToneSliceSteps::configure (rig);
    rig.setAll (row.settings);

    if (row.gate >= 0.0f)
        rig.setFamily ("grid_decstep", 16, row.gate);

    if (row.poly)
        rig.processor().setMonoMode (false);

    if (row.midiTriggerMode >= 0)
    {
        rig.processor().setMidiTrigOnOff (1.0f);
        rig.processor().setMidiTrigMode ((float) row.midiTriggerMode);
    }

    if (row.oneBarLoop)
    {
        rig.playHead().setLoopPpq (0.0, 4.0);
        rig.playHead().setLooping (true);
    }

    rig.setBlockSizes (blocks);
    rig.playHead().setPositionPpq (row.startPpq);
    rig.playHead().setPlaying (true);
    const auto length = (juce::int64) (row.seconds * row.rate);
    auto output = rig.play (length, row.midiTriggerMode >= 0 ? triggerNotes (row.midiTriggerMode, row.rate, row.seconds) : juce::MidiBuffer(),
                            [&] (juce::int64 blockStart, int numSamples)
    {
        for (const auto& [at, bpm] : row.tempoChanges)
            if (at == blockStart + numSamples)
                rig.playHead().setBpm (bpm);
    });

    return { std::move (output), rig.log };
}

/** Each note of the reference against the render's: its start within a sample, the same note
    (the step and its round robin), and the same length within a sample; nothing more or less. */
std::string noteDifferences (const qvtest::NoteEventLog& reference, const qvtest::NoteEventLog& heard)
{
    std::string report;
    const auto ons = reference.noteOns(), heardOns = heard.noteOns();

    if (ons.size() != heardOns.size())
        report += std::to_string (heardOns.size()) + " notes, not " + std::to_string (ons.size()) + "\n";

    for (size_t i = 0; i < juce::jmin (ons.size(), heardOns.size()); ++i)
    {
        const auto& r = ons[i];
        const auto& h = heardOns[i];
        const auto length = [] (const qvtest::NoteEventLog& log, const qvtest::NoteEventLog::Event& on)
        {
            const auto off = log.noteOffAfter (on.note, on.sample);
            return off < 0 ? (juce::int64) -1 : off - on.sample;
        };

        if (std::abs (r.sample - h.sample) > 1 || r.note != h.note)
            report += "note " + std::to_string (h.note) + " at " + std::to_string (h.sample) + ", not note "
                      + std::to_string (r.note) + " at " + std::to_string (r.sample) + "\n";
        else if (std::abs (length (reference, r) - length (heard, h)) > 1)
            report += "the note at " + std::to_string (h.sample) + " lasts " + std::to_string (length (heard, h))
                      + " samples, not " + std::to_string (length (reference, r)) + "\n";
    }

    return report;
}

std::vector<juce::int64> breaksOf (const NoteRow& row)
{
    std::vector<juce::int64> breaks;
    for (const auto& change : row.tempoChanges)
        breaks.push_back (change.first);
    return breaks;
}
} // namespace

// The reference is the same state played one sample at a time: with any other blocks, fixed or
// changing from block to block, every note starts on the same sample with the same slice and pitch,
// and ends after the same length.
TEST (StepsAtAnyBlockSize, GiveTheNotesOfTheOneSampleRender)
{
    const auto groove = []
    {
        std::vector<std::pair<juce::String, float>> settings { { "groove_amt", 1.5f } };
        for (int step = 1; step <= 16; ++step)
            settings.push_back ({ "grv_adj" + juce::String (step), step % 2 == 0 ? 0.85f : 0.2f });
        return settings;
    }();

    const NoteRow rows[] = {
        { "figures, both patterns through the chainer" },
        { "long notes held into the next steps", 48000.0, 120.0, { { "grid_decstep1", 1.0f }, { "grid_decstep2", 1.0f },
                                                                    { "grid_decstep5", 1.0f }, { "grid_decstep12", 1.0f } } },
        { "the shortest notes, four octaves up", 48000.0, 120.0, { { "grid_pitchstep1", 96.0f }, { "grid_pitchstep4", 96.0f },
                                                                     { "grid_decstep4", 0.0f }, { "grid_pitchstep11", 96.0f } } },
        { "groove moving steps early and late", 48000.0, 120.0, groove },
        { "a one-bar host loop at 174 bpm", 48000.0, 174.0, {}, {}, true, -1, 3.5 },
        { "tempo changes", 48000.0, 120.0, {}, { { 30011, 97.0 }, { 70003, 174.0 }, { 110017, 60.0 } } },
        { "44.1 kHz at 240 bpm", 44100.0, 240.0 },
        { "96 kHz at 60 bpm", 96000.0, 60.0, {}, {}, false, -1, 2.5 },
        { "MIDI trigger: the control note toggles", 48000.0, 120.0, {}, {}, false, 0 },
        { "MIDI trigger: the control note gates", 48000.0, 120.0, {}, {}, false, 1 },
        { "MIDI trigger: step notes", 48000.0, 120.0, {}, {}, false, 2 },
        { "a count-in of one and a half beats", 48000.0, 120.0, {}, {}, false, -1, 3.0, false, -1.0f, -1.5 },
        // Short enough to end inside their slice's tone, and ending three samples apart.
        { "MIDI trigger: short notes that overlap", 48000.0, 120.0, {}, {}, false, 2, 3.0, true, 0.0f },
    };

    qvtest::WavFixtures fixtures;
    const auto sample = fixtures.writeBuffer ("tones", ToneSliceSteps::makeSample(), ToneSliceSteps::sampleRate, 32);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto length = (juce::int64) (row.seconds * row.rate);
        const auto breaks = breaksOf (row);
        const auto reference = renderRow (row, sample, ToneSliceSteps::blocks (length, 1));
        const auto referenceOnsets = ToneSliceSteps::heard (reference.output);
        ASSERT_GT (reference.log.noteOns().size(), 4u);

        const struct { int size, seed; } partitions[] = { { 512, 0 }, { 8192, 0 }, { 20000, 1 }, { 20000, 2 }, { 20000, 3 } };

        for (const auto& p : partitions)
        {
            SCOPED_TRACE ((p.seed > 0 ? "random blocks up to " : "blocks of ") + std::to_string (p.size)
                          + (p.seed > 0 ? ", seed " + std::to_string (p.seed) : std::string()));
            const auto render = renderRow (row, sample, ToneSliceSteps::blocks (length, p.size, p.seed, breaks));
            EXPECT_EQ (noteDifferences (reference.log, render.log), "");
            EXPECT_EQ (ToneSliceSteps::differences (referenceOnsets, ToneSliceSteps::heard (render.output)), "");

            // With the effects off, nothing smooths per block: the voices' sound is the reference's.
            EXPECT_LT (qvtest::SignalMeasure::largestDifference (render.output, reference.output), 1.0e-3f);
        }
    }
}
