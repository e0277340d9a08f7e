#include "engine/sample/AcceptedSampleFile.h"

#include "core/QvRegularFile.h"
#include "engine/sample/SampleChunkTable.h"
#include "engine/sample/SampleLoader.h"
#include "engine/sample/SampleSourceStream.h"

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

// FLAC and Ogg decoders search a file for their first frame as far as it goes: gigabytes of zeros
// named .flac kept one busy for seconds. A real file of either starts with its own signature
// (a FLAC file may have an ID3v2 tag in front).
bool startsWithSignature (const juce::File& file, const juce::String& formatName)
{
    const auto flac = formatName.startsWithIgnoreCase ("FLAC");
    const auto ogg = formatName.startsWithIgnoreCase ("Ogg");

    if (! flac && ! ogg)
        return true;

    juce::FileInputStream in (file);
    juce::uint8 head[10] = {};

    if (in.failedToOpen() || in.read (head, (int) sizeof (head)) != (int) sizeof (head))
        return false;

    if (ogg)
        return std::memcmp (head, "OggS", 4) == 0;

    juce::int64 at = 0;

    if (std::memcmp (head, "ID3", 3) == 0)
    {
        at = 10 + ((head[6] & 0x7f) << 21 | (head[7] & 0x7f) << 14 | (head[8] & 0x7f) << 7 | (head[9] & 0x7f))
             + ((head[5] & 0x10) != 0 ? 10 : 0);

        if (! in.setPosition (at) || in.read (head, 4) != 4)
            return false;
    }

    return std::memcmp (head, "fLaC", 4) == 0;
}
} // namespace

AcceptedSampleFile::AcceptedSampleFile (std::unique_ptr<juce::AudioFormatReader> r, SampleSourceStream* s, bool stopsAtEnd)
    : reader (std::move (r)), stream (s), stops (stopsAtEnd)
{
}

AcceptedSampleFile::~AcceptedSampleFile() = default;

std::unique_ptr<juce::AudioFormatReader> AcceptedSampleFile::releaseReader() noexcept
{
    stream->allowBytes (std::numeric_limits<juce::int64>::max());
    return std::move (reader);
}

std::unique_ptr<AcceptedSampleFile> AcceptedSampleFile::open (juce::AudioFormatManager& manager, const juce::String& path)
{
    // Nothing but a regular file is ever opened: a FIFO would block the open for good.
    if (! QvRegularFile::isRegular (path))
        return {};

    const juce::File file (path);

    if (SampleChunkTable::declaresPastTheEnd (file))
        return {};

    // The formats in the order the manager itself tries them, each reading through a stream that
    // tells when its decoder found the file used up.
    std::unique_ptr<juce::AudioFormatReader> reader;
    SampleSourceStream* stream = nullptr;

    for (int i = 0; i < manager.getNumKnownFormats() && reader == nullptr; ++i)
    {
        auto* format = manager.getKnownFormat (i);

        if (! format->canHandleFile (file) || ! startsWithSignature (file, format->getFormatName()))
            continue;

        auto in = std::make_unique<SampleSourceStream> (file);

        if (in->failedToOpen())
            continue;

        in->allowBytes (bytesToDecide);
        stream = in.get();
        reader.reset (format->createReaderFor (in.release(), true));
    }

    if (reader == nullptr)
        return {};

    const auto mp3 = reader->getFormatName().startsWithIgnoreCase ("MP3");

    if (mp3 && ! holdsMpegFrames (file))
        return {};

    const auto fileRate = reader->sampleRate;
    const auto fileLength = reader->lengthInSamples;
    const auto numChannels = (int) reader->numChannels;

    if (! (fileRate > 0.0 && fileRate <= SampleLoader::maximumFileRate) || fileLength <= 0
        || numChannels < 1 || numChannels > SampleLoader::maximumChannels)
        return {};

    if ((double) fileLength / fileRate > SampleLoader::maximumSeconds
        || numChannels * ((double) fileLength + 1.0) > SampleLoader::maximumBufferSamples)
        return {};

    const auto header = minimumHeaderBytes (reader->getFormatName());

    if (header >= 0)
    {
        const auto bytesPerFrame = (juce::int64) (reader->numChannels * reader->bitsPerSample / 8);

        if (bytesPerFrame <= 0 || header + fileLength * bytesPerFrame > file.getSize())
            return {};
    }

    // Uncompressed files are held against their size above; an MP3's length is an estimate whose
    // shortfall has always played as silence. Any other decoder's length is its header's claim.
    const auto stops = header < 0 && ! mp3;
    return std::unique_ptr<AcceptedSampleFile> (new AcceptedSampleFile (std::move (reader), stream, stops));
}

juce::int64 AcceptedSampleFile::getOutputLength (double targetRate) const noexcept
{
    const auto ratio = reader->sampleRate / targetRate;
    const auto length = reader->lengthInSamples;
    return ratio == 1.0 ? length : (juce::int64) ((double) length / ratio);
}
