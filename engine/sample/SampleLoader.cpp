#include "engine/sample/SampleLoader.h"

#include "engine/sample/OnsetDetector.h"
#include "engine/sample/zeroNonFinite.h"
#include "engine/QvTrenzo_MainEngine.h"

namespace
{
// The smallest header in front of the sample data of an uncompressed file: a file shorter than
// this plus the data its header promises has been cut off.
juce::int64 minimumHeaderBytes (const juce::String& formatName)
{
    if (formatName.startsWithIgnoreCase ("WAV"))
        return 44;

    if (formatName.startsWithIgnoreCase ("AIFF"))
        return 54;

    return -1;
}

// The MP3 reader takes any stray sync word for a frame, so noise named .mp3 would "decode". Real
// MPEG audio is a chain of frames, each header found exactly where the previous frame ends.
int mpegFrameLength (const juce::uint8* h)
{
    static constexpr int bitrates[5][16] = {
        { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1 },   // MPEG-1 layer I
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1 },      // MPEG-1 layer II
        { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1 },       // MPEG-1 layer III
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1 },      // MPEG-2 layer I
        { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1 },           // MPEG-2 layers II, III
    };
    static constexpr int rates[3] = { 44100, 48000, 32000 };

    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0)
        return -1;

    const auto version = (h[1] >> 3) & 3;   // 0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1
    const auto layer = 4 - ((h[1] >> 1) & 3);
    const auto bitrateIndex = h[2] >> 4;
    const auto rateIndex = (h[2] >> 2) & 3;

    if (version == 1 || layer == 4 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15)
        return -1;

    const auto mpeg1 = version == 3;
    const auto table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const auto bitrate = bitrates[table][bitrateIndex] * 1000;
    const auto rate = rates[rateIndex] >> (version == 3 ? 0 : (version == 2 ? 1 : 2));
    const auto padding = (h[2] >> 1) & 1;

    if (layer == 1)
        return (12 * bitrate / rate + padding) * 4;

    return (layer == 3 && ! mpeg1 ? 72 : 144) * bitrate / rate + padding;
}

bool holdsMpegFrames (const juce::File& file)
{
    constexpr int framesToFollow = 4;
    constexpr juce::int64 maximumSearch = 1 << 18;

    juce::MemoryBlock head;
    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return false;

    in.readIntoMemoryBlock (head, juce::jmin (in.getTotalLength(), maximumSearch + 8192));
    const auto* bytes = static_cast<const juce::uint8*> (head.getData());
    const auto size = (int) head.getSize();
    int start = 0;

    // An ID3v2 tag in front: its size is stored seven bits per byte.
    if (size >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3')
        start = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f))
                + ((bytes[5] & 0x10) != 0 ? 10 : 0);

    for (int p = start; p + 4 <= size; ++p)
    {
        auto length = mpegFrameLength (bytes + p);

        if (length <= 4)
            continue;

        auto frames = 1;
        auto next = p + length;

        while (frames < framesToFollow && next + 4 <= size)
        {
            if ((bytes[next + 1] & 0xfe) != (bytes[p + 1] & 0xfe) || ((bytes[next + 2] ^ bytes[p + 2]) & 0x0c) != 0)
                break;

            length = mpegFrameLength (bytes + next);

            if (length <= 4)
                break;

            ++frames;
            next += length;
        }

        // A short file may hold fewer frames, but then the chain ends exactly at its end.
        if (frames >= framesToFollow || (next == size && (juce::int64) size == in.getTotalLength()))
            return true;
    }

    return false;
}
} // namespace

SampleLoader::SampleLoader (juce::AudioFormatManager& manager, OnsetDetector& detector, QvTrenzo_MainEngine& owner)
    : juce::Thread ("Sample Loader"),
      formatManager (&manager),
      onsetDetector (&detector),
      engine (&owner)
{
}

SampleLoader::~SampleLoader()
{
    stopThread (1000);
}

void SampleLoader::setSpec (const juce::dsp::ProcessSpec& newSpec)
{
    const juce::ScopedLock sl (loadLock);
    spec = newSpec;
}

bool SampleLoader::load (const juce::String& path)
{
    const juce::ScopedLock sl (loadLock);
    filePath = path;

    try
    {
        return loadFile();
    }
    catch (...)
    {
        // Out of memory while decoding: the file is refused like any unreadable one.
        return false;
    }
}

void SampleLoader::run()
{
    const juce::ScopedLock sl (loadLock);

    try
    {
        loadFile();
    }
    catch (...)
    {
    }
}

juce::AudioBuffer<float> SampleLoader::copyBuffer() const
{
    const juce::ScopedLock sl (bufferLock);
    return buffer;
}

std::unique_ptr<juce::AudioFormatReader> SampleLoader::openAcceptedReader (juce::AudioFormatManager& manager,
                                                                          const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);

    if (! file.existsAsFile())
        return {};

    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));

    if (reader == nullptr)
        return {};

    if (reader->getFormatName().startsWithIgnoreCase ("MP3") && ! holdsMpegFrames (file))
        return {};

    const auto fileRate = reader->sampleRate;
    const auto fileLength = reader->lengthInSamples;
    const auto numChannels = (int) reader->numChannels;

    if (! (fileRate > 0.0 && fileRate <= maximumFileRate) || fileLength <= 0
        || numChannels < 1 || numChannels > maximumChannels)
        return {};

    if ((double) fileLength / fileRate > maximumSeconds
        || numChannels * ((double) fileLength + 1.0) > maximumBufferSamples)
        return {};

    if (const auto header = minimumHeaderBytes (reader->getFormatName()); header >= 0)
    {
        const auto bytesPerFrame = (juce::int64) (reader->numChannels * reader->bitsPerSample / 8);

        if (bytesPerFrame <= 0 || header + fileLength * bytesPerFrame > file.getSize())
            return {};
    }

    return reader;
}

bool SampleLoader::loadFile()
{
    auto reader = openAcceptedReader (*formatManager, filePath);

    if (reader == nullptr)
        return false;

    const auto rate = spec.sampleRate;

    if (rate == 0.0)
        return false;

    const auto fileRate = reader->sampleRate;
    const auto fileLength = reader->lengthInSamples;
    const auto numChannels = (int) reader->numChannels;
    const auto ratio = fileRate / rate;

    if (! (ratio > 0.0))
        return false;

    const auto outLength = ratio == 1.0 ? (double) fileLength : std::floor ((double) fileLength / ratio);

    if (outLength < 1.0 || numChannels * outLength > maximumBufferSamples)
        return false;

    juce::AudioBuffer<float> result;

    if (! readSample (*reader, result))
        return false;

    onsetDetector->analyse (juce::dsp::AudioBlock<float> (result), rate);

    const juce::ScopedLock sl (bufferLock);
    buffer = std::move (result);
    bufferSampleRate = rate;
    engine->takeLoadedSample (juce::dsp::AudioBlock<float> (buffer));
    return true;
}

bool SampleLoader::readSample (juce::AudioFormatReader& reader, juce::AudioBuffer<float>& result) const
{
    const auto numChannels = (int) reader.numChannels;
    const auto fileLength = (int) reader.lengthInSamples;
    const auto ratio = reader.sampleRate / spec.sampleRate;

    // A reader may stop short of the length its header or its estimate gave (MP3 gives an
    // estimate); what it could not read stays silent. Non-finite values are zeroed here, once,
    // so the voices only ever read finite samples.
    if (ratio == 1.0)
    {
        result.setSize (numChannels, fileLength);
        result.clear();
        reader.read (&result, 0, fileLength, 0, true, true);
        zeroNonFinite (result);
        return true;
    }

    // One zero past the end, for the interpolator's last look-ahead. Zeroed before resampling,
    // so a bad value does not take its neighbours with it.
    juce::AudioBuffer<float> decoded (numChannels, fileLength + 1);
    decoded.clear();
    reader.read (&decoded, 0, fileLength, 0, true, true);
    zeroNonFinite (decoded);

    const auto outLength = (int) ((double) fileLength / ratio);
    result.setSize (numChannels, outLength);

    juce::LagrangeInterpolator interpolator;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        interpolator.reset();
        interpolator.process (ratio, decoded.getReadPointer (ch), result.getWritePointer (ch), outLength);
    }

    // Values near the float limit can overflow in the interpolator's sums.
    zeroNonFinite (result);
    return true;
}
