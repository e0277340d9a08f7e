/*
 * Generates test signals in memory and stores them as files in a folder made by the constructor
 * and removed by the destructor. The sine, click, silence and noise writers build a buffer, then
 * pass it to one WAV writer, which handles naming, encoding and errors. The AIFF-C writer lays out
 * its bytes itself, and the truncated file starts as a complete sine that is then cut. Failures
 * throw, so a test does not carry on with a file that could not be written.
 */
#include "WavFixtures.h"

#include <cmath>
#include <stdexcept>

namespace qvtest
{
// The folder takes a name not yet in use, so files left by another run are not mixed in.
WavFixtures::WavFixtures()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("qvtrenzo-fixtures", {}, false))
{
    if (! folder.createDirectory())
        throw std::runtime_error ("cannot create fixture folder " + folder.getFullPathName().toStdString());
}

WavFixtures::~WavFixtures()
{
    // Files handed out earlier are only paths, so they point to nothing after this.
    folder.deleteRecursively();
}

juce::File WavFixtures::fileFor (const juce::String& name) const
{
    const auto file = folder.getChildFile (name);
    // Anything after the last dot counts as an extension: "tone" becomes "tone.wav", but "tone1.5"
    // stays as it is.
    return file.getFileExtension().isEmpty() ? file.withFileExtension ("wav") : file;
}

int WavFixtures::lengthInSamples (double seconds, double sampleRate)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too. Zero
    // seconds passes and gives an empty buffer.
    if (! (seconds >= 0.0 && sampleRate > 0.0))
        throw std::invalid_argument ("length and sample rate must be positive");
    return (int) std::llround (seconds * sampleRate);
}

juce::AudioBuffer<float> WavFixtures::makeSine (double frequencyHz, double seconds, double sampleRate,
                                                int numChannels, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, lengthInSamples (seconds, sampleRate));
    const auto step = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // The phase comes from the sample index rather than a running sum, so rounding errors do
        // not build up. At 12000 Hz and 48000 samples per second the step is a quarter turn,
        // giving about 0, amplitude, 0, -amplitude.
        const auto value = amplitude * (float) std::sin (step * i);

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, i, value);
    }

    return buffer;
}

juce::AudioBuffer<float> WavFixtures::makeClickTrain (int intervalSamples, double seconds, double sampleRate,
                                                      int numChannels, float amplitude)
{
    // An interval of 0 would keep the loop below at sample 0 forever.
    if (intervalSamples <= 0)
        throw std::invalid_argument ("click interval must be positive");
    juce::AudioBuffer<float> buffer (numChannels, lengthInSamples (seconds, sampleRate));
    // A new AudioBuffer holds undefined samples, and the loop below writes only the clicks.
    buffer.clear();

    for (int i = 0; i < buffer.getNumSamples(); i += intervalSamples)
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, i, amplitude);

    return buffer;
}

juce::AudioBuffer<float> WavFixtures::makeNoise (double seconds, double sampleRate, juce::int64 seed,
                                                 int numChannels, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, lengthInSamples (seconds, sampleRate));
    juce::Random random (seed);

    // One generator fills the channels in turn, so they differ from each other, and the first
    // channel is the same for a seed whatever the channel count. Swapping the loops would change
    // multichannel noise for existing seeds.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

juce::File WavFixtures::writeBuffer (const juce::String& name, const juce::AudioBuffer<float>& buffer, double sampleRate,
                                     int bitsPerSample, const juce::StringPairArray& metadata) const
{
    const auto file = fileFor (name);
    file.getParentDirectory().createDirectory();
    // An output stream on an existing file appends to it, so a reused name must be deleted first.
    file.deleteFile();

    auto stream = file.createOutputStream();

    if (stream == nullptr)
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), sampleRate,
                                                                             (unsigned int) buffer.getNumChannels(),
                                                                             bitsPerSample, metadata, 0));
    // Without a writer the stream still belongs to the local pointer, which frees it when this
    // throws. Releasing it before this check would leak it.
    if (writer == nullptr)
        throw std::runtime_error ("no WAV writer for " + std::to_string (bitsPerSample) + " bits, "
                                  + std::to_string (buffer.getNumChannels()) + " channels");

    // The writer owns the stream from here on.
    stream.release();

    // The header's final sizes are written when the writer is destroyed, which happens on leaving
    // this method, so the caller gets a finished file.
    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        throw std::runtime_error ("failed writing " + file.getFullPathName().toStdString());

    return file;
}

juce::File WavFixtures::writeSine (const juce::String& name, double frequencyHz, double seconds, double sampleRate,
                                   int numChannels, float amplitude, int bitsPerSample) const
{
    return writeBuffer (name, makeSine (frequencyHz, seconds, sampleRate, numChannels, amplitude), sampleRate, bitsPerSample);
}

juce::File WavFixtures::writeClickTrain (const juce::String& name, int intervalSamples, double seconds, double sampleRate,
                                         int numChannels, float amplitude, int bitsPerSample) const
{
    return writeBuffer (name, makeClickTrain (intervalSamples, seconds, sampleRate, numChannels, amplitude),
                        sampleRate, bitsPerSample);
}

juce::File WavFixtures::writeSilence (const juce::String& name, double seconds, double sampleRate,
                                      int numChannels, int bitsPerSample) const
{
    juce::AudioBuffer<float> buffer (numChannels, lengthInSamples (seconds, sampleRate));
    buffer.clear();
    return writeBuffer (name, buffer, sampleRate, bitsPerSample);
}

juce::File WavFixtures::writeNoise (const juce::String& name, double seconds, double sampleRate, juce::int64 seed,
                                    int numChannels, float amplitude, int bitsPerSample) const
{
    return writeBuffer (name, makeNoise (seconds, sampleRate, seed, numChannels, amplitude), sampleRate, bitsPerSample);
}

juce::File WavFixtures::writeFloatAiff (const juce::String& name, const juce::AudioBuffer<float>& buffer,
                                        int sampleRate) const
{
    // The exponent and mantissa below are built from the highest set bit, which a rate of 0 lacks.
    if (sampleRate <= 0)
        throw std::invalid_argument ("sample rate must be positive");

    const auto channels = buffer.getNumChannels();
    const auto frames = buffer.getNumSamples();
    const auto dataBytes = (juce::uint32) (channels * frames * 4);

    juce::MemoryOutputStream out;
    // A chunk's size leaves out its own 8 bytes of id and size, and AIFF stores numbers
    // big-endian.
    const auto chunk = [&out] (const char* id, juce::uint32 size)
    {
        out.write (id, 4);
        out.writeIntBigEndian ((int) size);
    };

    out.write ("FORM", 4);
    // Counts everything after this field: the form type, then the FVER, COMM and SSND chunks with
    // their headers, then the samples. Two channels of 100 frames hold 800 data bytes, so 864 is
    // written here and the file is 872 bytes long.
    out.writeIntBigEndian ((int) (4 + 12 + 32 + 16 + dataBytes));
    out.write ("AIFC", 4);
    chunk ("FVER", 4);
    out.writeIntBigEndian ((int) 0xa2805140);

    // The rate as an 80-bit extended float: exponent, then the mantissa with its leading one at bit 63.
    const auto exponent = juce::findHighestSetBit ((juce::uint32) sampleRate);
    // The fields that follow must add up to this size: 2 + 4 + 2 + 10 + 4 + 2 = 24.
    chunk ("COMM", 24);
    out.writeShortBigEndian ((short) channels);
    out.writeIntBigEndian (frames);
    out.writeShortBigEndian (32);
    // For 48000 the highest set bit is 15, so the exponent is stored as 16398 and the mantissa is
    // the rate shifted left by 48.
    out.writeShortBigEndian ((short) (16383 + exponent));
    out.writeInt64BigEndian ((juce::int64) ((juce::uint64) sampleRate << (63 - exponent)));
    out.write ("fl32", 4);
    out.writeShort (0);   // an empty compression name, padded to an even length

    chunk ("SSND", 8 + dataBytes);
    // Offset and block size, both 0: the samples start right after them. These 8 bytes are the
    // ones added to the chunk size.
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);

    // Samples are interleaved, one frame's channels side by side, unlike the buffer's separate
    // channels.
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            out.writeFloatBigEndian (buffer.getSample (ch, i));

    const auto file = folder.getChildFile (name);
    file.getParentDirectory().createDirectory();

    if (! file.replaceWithData (out.getData(), out.getDataSize()))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

    return file;
}

juce::File WavFixtures::writeTruncated (const juce::String& name, juce::int64 bytesToKeep,
                                        double seconds, double sampleRate) const
{
    const auto file = writeSine (name, 440.0, seconds, sampleRate, 2, 0.5f, 16);

    juce::MemoryBlock data;
    // The whole file is read into memory first, since replacing it overwrites the source. A
    // refused length leaves the full WAV in the folder.
    file.loadFileAsData (data);
    // Zero bytes would make replaceWithData delete the file instead.
    if (bytesToKeep <= 0 || bytesToKeep >= (juce::int64) data.getSize())
        throw std::invalid_argument ("bytesToKeep must lie between 1 and the full file size ("
                                     + std::to_string (data.getSize()) + ")");

    data.setSize ((size_t) bytesToKeep);

    if (! file.replaceWithData (data.getData(), data.getSize()))
        throw std::runtime_error ("cannot truncate " + file.getFullPathName().toStdString());

    return file;
}

juce::File WavFixtures::writeNonAudio (const juce::String& name) const
{
    // A name without an extension still gets ".wav", so the content contradicts the name.
    const auto file = fileFor (name);
    file.getParentDirectory().createDirectory();

    if (! file.replaceWithText ("This is a plain text file, not audio.\n"))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

    return file;
}
} // namespace qvtest
