/*
 * Tests how sample files are decoded, in two parts. The first writes noise in several formats and
 * rates, decodes it through SampleDecoder and demands the same bits as a reference that reads and
 * resamples the file in one go. The second builds files whose chunk lengths or frame counts
 * disagree with their contents and passes each to the loader and the preview. A table row states
 * what each of them must do, and the largest single allocation of the load is held against a
 * bound. Helpers write the files, patch FLAC headers and predict resampled lengths.
 */
#include "core/QvSamplePreview.h"
#include "engine/sample/SampleDecoder.h"
#include "engine/sample/SampleLoader.h"
#include "engine/sample/zeroNonFinite.h"
#include "harness/AllocationCounter.h"
#include "harness/ChunkedSampleFile.h"
#include "harness/CountingAudioFormat.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <cstring>

using qvtest::ChunkedSampleFile;
using qvtest::ProcessorRig;
using qvtest::WavFixtures;

namespace
{
using Container = ChunkedSampleFile::Container;
// 16 bytes short of 4 GiB, more than any file written here, so a chunk declaring it ends past the
// end of the file.
constexpr juce::uint32 pastAnyEnd = 0xfffffff0u;

// Channels 0 and 1 of a whole file read at once and resampled in one pass: how samples were
// loaded before they were decoded in pieces.
juce::AudioBuffer<float> readWholeAndResample (juce::AudioFormatManager& formats, const juce::File& file, double rate)
{
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    const auto length = (int) reader->lengthInSamples;
    const auto channels = juce::jmin ((int) reader->numChannels, 2);
    const auto ratio = reader->sampleRate / rate;

    // One frame more than the file holds stays silent, so the interpolator has a sample to look at
    // past the last one; clear() is needed because a new AudioBuffer is not zeroed.
    juce::AudioBuffer<float> decoded (channels, length + 1);
    decoded.clear();
    reader->read (&decoded, 0, length, 0, true, true);
    zeroNonFinite (decoded);

    if (ratio == 1.0)
    {
        decoded.setSize (channels, length, true);
        return decoded;
    }

    // The ratio is source rate over target rate and the length is cut to whole frames: one frame
    // from 22050 to 96000 Hz has ratio 0.2296875, and 1 / 0.2296875 = 4.35 gives 4 frames.
    const auto outLength = (int) ((double) length / ratio);
    juce::AudioBuffer<float> result (channels, outLength);
    juce::LagrangeInterpolator interpolator;

    for (int ch = 0; ch < channels; ++ch)
    {
        // The interpolator remembers its last input samples and position, so without the reset the
        // second channel would start on the tail of the first.
        interpolator.reset();
        interpolator.process (ratio, decoded.getReadPointer (ch), result.getWritePointer (ch), outLength);
    }

    zeroNonFinite (result);
    return result;
}

// Compares the raw bytes rather than the values, so 0.0 and -0.0 count as different. The sizes are
// compared first, as memcmp reads the sample count of a from both buffers.
bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

juce::File writeWith (const WavFixtures& fixtures, const juce::String& name, juce::AudioFormat& format,
                      const juce::AudioBuffer<float>& content, double rate, int bits)
{
    const auto file = fixtures.getFolder().getChildFile (name);
    // A FileOutputStream appends to an existing file, so a leftover of the same name has to go
    // first.
    file.deleteFile();
    auto* stream = new juce::FileOutputStream (file);
    // Formats that offer quality options get the option at index 5, the others 0. Once created,
    // the writer owns the stream; if creation fails the stream still belongs to this function,
    // which deletes it before throwing.
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, rate, (unsigned int) content.getNumChannels(),
                                                                             bits, {}, format.getQualityOptions().isEmpty() ? 0 : 5));
    if (writer == nullptr)
    {
        delete stream;
        throw std::runtime_error ("no writer for " + name.toStdString());
    }

    writer->writeFromAudioSampleBuffer (content, 0, content.getNumSamples());
    // The writer is destroyed on return, which finishes the header and closes the file before the
    // caller reads it.
    return file;
}

// A FLAC header (STREAMINFO) with its rate, channels and frame count replaced.
void rewriteStreamInfo (const juce::File& file, juce::uint32 rate, juce::uint32 channels, juce::uint64 frames)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    // The sample depth, stored less one, is split over the last bit of byte 20 and the upper half
    // of byte 21. It is read before those bytes are overwritten, because they also carry parts of
    // the rate, the channels and the frame count.
    const auto bitsLessOne = (juce::uint32) (((b[20] & 1) << 4) | (b[21] >> 4));
    // The rate takes 20 bits, the channels less one 3, and the frame count 36. For 48000 Hz, 2
    // channels, 16 bits and 4800000 frames, bytes 18 to 25 become 0B B8 02 F0 00 49 3E 00.
    b[18] = (juce::uint8) (rate >> 12);
    b[19] = (juce::uint8) (rate >> 4);
    b[20] = (juce::uint8) (((rate & 15) << 4) | ((channels - 1) << 1) | (bitsLessOne >> 4));
    b[21] = (juce::uint8) (((bitsLessOne & 15) << 4) | (juce::uint32) ((frames >> 32) & 15));

    for (int i = 0; i < 4; ++i)
        b[22 + i] = (juce::uint8) (frames >> (24 - 8 * i));

    file.replaceWithData (bytes.getData(), bytes.getSize());
}

// Just the FLAC signature and a STREAMINFO block of 16-bit samples: no audio at all.
juce::File writeEmptyFlac (const juce::File& file, juce::uint32 rate, juce::uint32 channels, juce::uint64 frames)
{
    juce::MemoryBlock bytes (42, true);
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    std::memcpy (b, "fLaC", 4);
    b[4] = 0x80;           // the last metadata block, STREAMINFO, of 34 bytes
    b[7] = 34;
    b[8] = b[10] = 0x10;   // blocks of 4096 frames
    // Has to be set before rewriteStreamInfo, which keeps the depth it finds here.
    b[21] = 15 << 4;       // 16 bits less one
    file.replaceWithData (bytes.getData(), bytes.getSize());
    rewriteStreamInfo (file, rate, channels, frames);
    return file;
}

// The frames a file of `frames` at `fileRate` gives at `rate`.
int resampledLength (juce::uint32 frames, double fileRate, double rate)
{
    // Repeats the arithmetic of readWholeAndResample, so both cut off at the same frame: 48000
    // frames from 44100 to 48000 Hz give 52244.9, hence 52244.
    const auto ratio = fileRate / rate;
    return ratio == 1.0 ? (int) frames : (int) ((double) frames / ratio);
}
} // namespace

//==============================================================================
TEST (SampleDecoder, PiecesResampleToTheBitsOfOnePassOverTheWholeFile)
{
    WavFixtures fixtures;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;

    constexpr auto piece = SampleDecoder::framesPerPiece;
    struct Case { const char* what; juce::AudioFormat* format; double fileRate; double engineRate; int length; int channels; int bits; bool silentTail; };
    // Several lengths sit on, just below or just above a multiple of a piece, where the
    // interpolation must carry on from one piece to the next. Others are shorter than the
    // interpolator's reach, or need no resampling at all.
    const Case cases[] = {
        { "44.1 to 48 kHz stereo over several pieces", &wav, 44100.0, 48000.0, 3 * piece + 17, 2, 24, false },
        { "48 to 44.1 kHz mono, one frame past a piece", &wav, 48000.0, 44100.0, piece + 1, 1, 16, false },
        { "one frame up to 96 kHz", &wav, 22050.0, 96000.0, 1, 2, 32, false },
        { "three frames at 8 kHz up to 192 kHz", &wav, 8000.0, 192000.0, 3, 2, 16, false },
        { "192 down to 44.1 kHz, three channels", &wav, 192000.0, 44100.0, 4 * piece + 5, 3, 24, false },
        { "96 to 48 kHz, exactly two pieces", &wav, 96000.0, 48000.0, 2 * piece, 2, 24, false },
        { "11.025 up to 48 kHz, a piece less one", &wav, 11025.0, 48000.0, piece - 1, 1, 16, false },
        { "at the engine's rate, copied", &wav, 48000.0, 48000.0, 2 * piece + 3, 2, 24, false },
        { "FLAC 44.1 to 48 kHz ending in silence", &flac, 44100.0, 48000.0, 3 * piece + 100, 2, 16, true },
        { "FLAC at the engine's rate", &flac, 48000.0, 48000.0, piece + 4096, 1, 24, false },
        { "FLAC of one frame", &flac, 44100.0, 48000.0, 1, 2, 16, false },
        { "Ogg Vorbis 44.1 to 48 kHz", &ogg, 44100.0, 48000.0, piece + 5000, 2, 16, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto content = WavFixtures::makeNoise ((double) c.length / c.fileRate + 1.0, c.fileRate, 11, c.channels, 0.7f);
        content.setSize (c.channels, c.length, true);

        if (c.silentTail)
            for (int ch = 0; ch < c.channels; ++ch)
                content.clear (ch, c.length / 2, c.length - c.length / 2);

        // The extension is added after the replacement, which would turn its dot into an
        // underscore; the format manager picks readers by it.
        const auto name = juce::String (c.what).replaceCharacters (" .,", "___") + (c.format == &wav ? ".wav" : c.format == &flac ? ".flac" : ".ogg");
        const auto file = writeWith (fixtures, name, *c.format, content, c.fileRate, c.bits);

        auto decoder = SampleDecoder::open (formats, file.getFullPathName());
        ASSERT_NE (decoder, nullptr);
        juce::AudioBuffer<float> pieces;
        ASSERT_TRUE (decoder->decode (c.engineRate, pieces));

        // The reference reads the written file, not content, so rounding to the bit depth and the
        // loss of Ogg Vorbis affect both sides alike.
        const auto whole = readWholeAndResample (formats, file, c.engineRate);
        EXPECT_EQ (pieces.getNumChannels(), juce::jmin (c.channels, 2));
        EXPECT_EQ (pieces.getNumSamples(), whole.getNumSamples());
        EXPECT_TRUE (sameBits (pieces, whole));
    }
}

//==============================================================================
// Files whose chunk table or header claims more than they hold, through the loader (on top of a
// good sample) and the browser's preview: refused as a file without a reader is, or played from
// what they hold, the loader's buffers never beyond the sound the voices can play.
TEST (LyingSampleFile, RefusedOrPlayedFromWhatTheyHoldWithinTheMemoryBound)
{
    WavFixtures fixtures;
    const auto folder = fixtures.getFolder();
    const auto at = [&] (const char* name) { return folder.getChildFile (name); };

    const ChunkedSampleFile wave (Container::riff, 2, 44100);
    const ChunkedSampleFile rf64 (Container::rf64, 2, 44100);
    const ChunkedSampleFile aiff (Container::aiff, 2, 44100);
    const ChunkedSampleFile aifc (Container::aifc, 1, 48000);
    const ChunkedSampleFile wide (Container::riff, 16, 1);
    const ChunkedSampleFile slowStereo (Container::riff, 2, 1);
    constexpr juce::uint32 frames = 48000;
    constexpr double rate = 48000.0;
    const auto stereo44k = resampledLength (frames, 44100.0, rate);

    auto cutInLastFrame = wave.audio (frames);
    cutInLastFrame.declaredLength = (juce::uint32) cutInLastFrame.bytes.getSize() + 1;
    auto cutInHalf = wave.audio (frames);
    cutInHalf.declaredLength = (juce::uint32) cutInHalf.bytes.getSize() * 2;

    // A FLAC whose header claims 92 million frames at 768 kHz and holds none, and one holding a
    // second that claims a hundred.
    const auto emptyFlac = writeEmptyFlac (at ("empty.flac"), 768000, 1, 92000000);
    juce::FlacAudioFormat flac;
    const auto shortFlac = writeWith (fixtures, "short.flac", flac, WavFixtures::makeNoise (1.0, 48000.0, 5, 2), 48000.0, 16);
    rewriteStreamInfo (shortFlac, 48000, 2, 100 * 48000);
    const auto honestFlac = writeWith (fixtures, "honest.flac", flac, WavFixtures::makeNoise (1.0, 48000.0, 5, 2), 48000.0, 16);

    // `opens`: the check the waveform view shares, made before anything is decoded.
    struct Case { const char* what; juce::File file; bool opens; bool plays; int channels; int length; bool previews; };
    // channels and length are what the loader must end up with and are 0 where nothing plays. The
    // empty FLAC shows why opens and plays differ: its header passes the check, but decoding finds
    // no audio.
    const Case cases[] = {
        { "bext declaring 4 GB before the audio",
          wave.write (at ("bext.wav"), { wave.format (frames), ChunkedSampleFile::metadata ("bext", 602, pastAnyEnd), wave.audio (frames) }),
          false, false, 0, 0, false },
        { "smpl declaring 4 GB after the audio",
          wave.write (at ("smpl.wav"), { wave.format (frames), wave.audio (frames), ChunkedSampleFile::metadata ("smpl", 60, pastAnyEnd) }),
          false, false, 0, 0, false },
        { "LIST one byte past the end",
          wave.write (at ("list.wav"), { wave.format (frames), wave.audio (frames), ChunkedSampleFile::metadata ("LIST", 40, 41) }),
          false, false, 0, 0, false },
        { "RF64 with smpl past the end",
          rf64.write (at ("rf64.wav"), { rf64.format (frames), rf64.audio (frames), ChunkedSampleFile::metadata ("smpl", 60, pastAnyEnd) }),
          false, false, 0, 0, false },
        { "AIFF with INST past the end before the audio",
          aiff.write (at ("inst.aiff"), { aiff.format (frames), ChunkedSampleFile::metadata ("INST", 20, pastAnyEnd), aiff.audio (frames) }),
          false, false, 0, 0, false },
        { "AIFC with a name past the end after the audio",
          aifc.write (at ("name.aifc"), { aifc.format (frames), aifc.audio (frames), ChunkedSampleFile::metadata ("cate", 50, pastAnyEnd) }),
          false, false, 0, 0, false },
        { "the audio one byte past the end, inside its last frame",
          wave.write (at ("cutframe.wav"), { wave.format (frames), cutInLastFrame }),
          true, true, 2, stereo44k, true },
        { "the audio cut in half: its header promises twice what it holds",
          wave.write (at ("cuthalf.wav"), { wave.format (frames), cutInHalf }),
          false, false, 0, 0, false },
        { "a lying chunk outside the container, where no reader looks",
          wave.write (at ("outside.wav"), { wave.format (frames), wave.audio (frames), ChunkedSampleFile::metadata ("smpl", 60, pastAnyEnd) }, 2),
          true, true, 2, stereo44k, true },
        { "an odd metadata chunk without its pad byte at the end",
          [&] { auto f = wave.write (at ("nopad.wav"), { wave.format (frames), wave.audio (frames), ChunkedSampleFile::metadata ("note", 7) });
                juce::MemoryBlock bytes;
                f.loadFileAsData (bytes);
                // RIFF pads odd chunks to an even size. Dropping the last byte of the file removes
                // only the pad, so the 7 bytes the chunk declares are all there.
                f.replaceWithData (bytes.getData(), bytes.getSize() - 1);
                return f; }(),
          true, true, 2, stereo44k, true },
        { "119 frames at 1 Hz in 16 channels", wide.writePlain (at ("wide.wav"), 119), true, true, 2, resampledLength (119, 1.0, rate), false },
        { "120 frames at 1 Hz in stereo", slowStereo.writePlain (at ("slow.wav"), 120), true, true, 2, resampledLength (120, 1.0, rate), true },
        { "FLAC claiming 92 million frames, holding none", emptyFlac, true, false, 0, 0, false },
        { "FLAC of a second claiming a hundred", shortFlac, true, false, 0, 0, false },
        { "FLAC holding what it claims", honestFlac, true, true, 2, 48000, true },
    };

    const auto playableBytes = (std::size_t) (SampleLoader::maximumSeconds * rate) * 2 * sizeof (float);
    const auto workingBytes = (std::size_t) 2 * (SampleDecoder::framesPerPiece + 64) * sizeof (float);
    // Mono, while each playable case has two channels, so the channel count tells whether the
    // sample was replaced.
    const auto good = fixtures.writeSine ("good", 440.0, 1.0, rate, 1, 0.5f, 32);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    // The same formats, FLAC counting what its readers were asked for.
    juce::AudioFormatManager counted;
    // The manager owns the registered format; this plain pointer stays valid as long as counted
    // exists and gives access to the counter.
    auto* countedFlac = new qvtest::CountingAudioFormat (std::make_unique<juce::FlacAudioFormat>());
    counted.registerFormat (new juce::WavAudioFormat(), true);
    counted.registerFormat (new juce::AiffAudioFormat(), false);
    counted.registerFormat (countedFlac, false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new rig for each case, so a refusal is judged against the good sample and not against
        // what the previous file left.
        ProcessorRig rig (rate, 256);
        auto& engine = rig.engine();
        ASSERT_TRUE (rig.load (good));

        // The load runs on this thread: its largest allocation is what it held in one piece.
        std::size_t largest = 0;
        {
            // The scope ends before copyBuffer, whose own allocation would otherwise be measured
            // as well.
            qvtest::AllocationCounter::Scope scope;
            engine.loadSample (c.file.getFullPathName());
            largest = scope.getLargestAllocation();
        }

        const auto loaded = engine.getLoader().copyBuffer();
        EXPECT_EQ (SampleLoader::openAcceptedReader (formats, c.file.getFullPathName()) != nullptr, c.opens);

        // JUCE buffers take their memory from malloc, so the bound means something only where the
        // counter sees malloc.
        if (qvtest::AllocationCounter::countsMalloc())
        {
            // A sample that plays may take its own size plus the working space: 2 channels of
            // 52244 frames are 417952 bytes. A refused one may have reserved up to the longest
            // playable sound before it was given up.
            EXPECT_LE (largest, c.plays ? (std::size_t) c.channels * (std::size_t) c.length * sizeof (float) + workingBytes
                                        : playableBytes + workingBytes);
        }

        if (c.plays)
        {
            EXPECT_EQ (loaded.getNumChannels(), c.channels);
            EXPECT_EQ (loaded.getNumSamples(), c.length);
            EXPECT_TRUE (rig.waitUntilReady());
        }
        else
        {
            EXPECT_EQ (loaded.getNumChannels(), 1) << "the good sample stays";
            EXPECT_EQ (loaded.getNumSamples(), 48000);
        }

        // A file that turns out to hold less than it claims is given up a few pieces after its
        // audio ends, not after decoding the claim.
        if (c.opens && ! c.plays)
        {
            auto decoder = SampleDecoder::open (counted, c.file.getFullPathName());
            ASSERT_NE (decoder, nullptr);
            // Cleared after opening, so only what decode asks for counts. The short file may cost
            // its 48000 frames and three pieces more, not the 4800000 it claims.
            countedFlac->resetCount();
            juce::AudioBuffer<float> result;
            EXPECT_FALSE (decoder->decode (rate, result));
            EXPECT_LE (countedFlac->getFramesRequested(), 48000 + 3 * SampleDecoder::framesPerPiece);
        }

        const auto preview = QvSamplePreview::decode (formats, c.file, rate);
        EXPECT_EQ (preview != nullptr, c.previews);

        if (preview != nullptr)
        {
            EXPECT_EQ (preview->getNumSamples(), c.length);
        }
    }
}
