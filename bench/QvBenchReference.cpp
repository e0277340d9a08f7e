/*
 * Cuts the sample into equal slices, one synthesiser sound per MIDI note, and plays them from a
 * pattern computed from a running sample position. renderBlock works out the notes inside its
 * block, renders the voices and adds reverb in place. If the file can't be read the constructor
 * leaves early and isLoaded stays false.
 */
#include "QvBenchReference.h"

namespace
{
constexpr int benchReferenceFirstNote = 36;
constexpr int benchReferenceHeldSixteenths = 8;
constexpr int benchReferenceVoices = 8;
} // namespace

QvBenchReference::QvBenchReference (const juce::File& sample, int slices, double sampleRate)
    : numSlices (juce::jmax (1, slices)),
      samplesPerSixteenth ((int) std::lround (sampleRate * 60.0 / 120.0 / 4.0))
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (sample));

    if (reader == nullptr)
        return;

    // Integer division: a remainder of fewer than numSlices samples at the end of the file is left
    // out.
    const auto sliceLength = reader->lengthInSamples / numSlices;
    const auto sliceSeconds = (double) sliceLength / reader->sampleRate;

    for (int slice = 0; slice < numSlices; ++slice)
    {
        // The subsection reader reads through to the file reader, which stays ours.
        juce::AudioSubsectionReader part (reader.get(), slice * sliceLength, sliceLength, false);
        juce::BigInteger note;
        note.setBit (benchReferenceFirstNote + slice);
        // The root note equals the only note that triggers the slice, so it plays at its original
        // pitch. The extra second keeps the length limit from cutting the slice short.
        synth.addSound (new juce::SamplerSound ("slice", part, note, benchReferenceFirstNote + slice, 0.0035, 0.005,
                                                sliceSeconds + 1.0));
    }

    for (int v = 0; v < benchReferenceVoices; ++v)
        synth.addVoice (new juce::SamplerVoice());

    synth.setCurrentPlaybackSampleRate (sampleRate);
    reverb.setSampleRate (sampleRate);
    reverb.reset();
    notes.ensureSize (4096);
    loaded = true;
}

QvBenchReference::~QvBenchReference() = default;

void QvBenchReference::renderBlock (juce::AudioBuffer<float>& buffer)
{
    const auto n = buffer.getNumSamples();
    buffer.clear();
    notes.clear();

    // Note-ons on every sixteenth that starts inside this block, and the note-offs of the ones
    // started eight sixteenths earlier.
    const auto firstSixteenth = (position + samplesPerSixteenth - 1) / samplesPerSixteenth;

    // With 6000 samples per sixteenth, a 512-sample block at 5632 starts with sixteenth 1 and
    // places it at offset 368; the block at 6144 starts with sixteenth 2, at 12000, and gets no
    // notes.
    for (auto s = firstSixteenth; s * samplesPerSixteenth < position + n; ++s)
    {
        const auto at = (int) (s * samplesPerSixteenth - position);

        // Added before the note-on: with eight slices both carry the same note at the same offset,
        // and the reverse order would release the new note at once.
        if (s >= benchReferenceHeldSixteenths)
            notes.addEvent (juce::MidiMessage::noteOff (1, benchReferenceFirstNote + (int) ((s - benchReferenceHeldSixteenths) % numSlices)), at);

        notes.addEvent (juce::MidiMessage::noteOn (1, benchReferenceFirstNote + (int) (s % numSlices), (juce::uint8) 100), at);
    }

    synth.renderNextBlock (buffer, notes, 0, n);
    // Works in place on channels 0 and 1, so the buffer needs two channels.
    reverb.processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), n);
    position += n;
}

int QvBenchReference::countVoices() const
{
    int sounding = 0;

    // A voice in its release tail still counts as active.
    for (int v = 0; v < synth.getNumVoices(); ++v)
        sounding += synth.getVoice (v)->isVoiceActive() ? 1 : 0;

    return sounding;
}
