#include "engine/sample/SampleChunkTable.h"

namespace
{
bool isId (const juce::uint8* p, const char* id) noexcept
{
    return std::memcmp (p, id, 4) == 0;
}

juce::uint32 readLittle32 (const juce::uint8* p) noexcept
{
    return (juce::uint32) p[0] | (juce::uint32) p[1] << 8 | (juce::uint32) p[2] << 16 | (juce::uint32) p[3] << 24;
}

juce::uint32 readBig32 (const juce::uint8* p) noexcept
{
    return (juce::uint32) p[3] | (juce::uint32) p[2] << 8 | (juce::uint32) p[1] << 16 | (juce::uint32) p[0] << 24;
}

juce::uint64 readLittle64 (const juce::uint8* p) noexcept
{
    return (juce::uint64) readLittle32 (p) | (juce::uint64) readLittle32 (p + 4) << 32;
}

bool readAt (juce::FileInputStream& in, juce::int64 position, juce::uint8* into, int numBytes)
{
    return in.setPosition (position) && in.read (into, numBytes) == numBytes;
}
} // namespace

bool SampleChunkTable::declaresPastTheEnd (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return false;

    const auto fileSize = in.getTotalLength();
    juce::uint8 head[12];

    if (! readAt (in, 0, head, 12))
        return false;

    const auto riff = isId (head, "RIFF");
    const auto rf64 = isId (head, "RF64");
    const auto wave = (riff || rf64) && isId (head + 8, "WAVE");
    const auto aiff = isId (head, "FORM") && (isId (head + 8, "AIFF") || isId (head + 8, "AIFC"));

    if (! wave && ! aiff)
        return false;

    // The walk covers exactly the chunks the framework's readers visit: up to the container's own
    // end as its header gives it, and not past the file.
    juce::int64 containerEnd = 0;
    juce::int64 position = 12;
    juce::uint64 rf64DataSize = 0;

    if (riff)
    {
        containerEnd = 8 + (juce::int64) readLittle32 (head + 4);
    }
    else if (rf64)
    {
        juce::uint8 ds64[8 + 16];

        // Without a sound ds64 chunk the reader refuses the file itself.
        if (! readAt (in, 12, ds64, (int) sizeof (ds64)) || ! isId (ds64, "ds64") || readLittle32 (ds64 + 4) < 28)
            return false;

        const auto length = (juce::int64) readLittle32 (ds64 + 4);
        containerEnd = 8 + (juce::int64) juce::jmin (readLittle64 (ds64 + 8), (juce::uint64) fileSize);
        rf64DataSize = readLittle64 (ds64 + 16);
        position = 12 + 8 + length + (length & 1);

        if (position > fileSize)
            return true;
    }
    else
    {
        // The AIFF reader takes the size as a signed value.
        containerEnd = 8 + (juce::int64) (juce::int32) readBig32 (head + 4);
    }

    for (int chunks = 0; position < containerEnd && position + 8 <= fileSize; ++chunks)
    {
        if (chunks == maximumChunks)
            return true;

        juce::uint8 header[8];

        if (! readAt (in, position, header, 8))
            break;

        const auto dataStart = position + 8;
        auto length = (juce::int64) (wave ? readLittle32 (header + 4) : readBig32 (header + 4));
        const auto isAudio = isId (header, wave ? "data" : "SSND");

        if (isAudio && rf64 && rf64DataSize > 0)
            length = (juce::int64) juce::jmin (rf64DataSize, (juce::uint64) fileSize);

        // The audio data of a recording cut short may run past the end: its reader takes what is
        // there. Lengths are held against the end without the pad byte, which files often lack.
        if (! isAudio && dataStart + length > fileSize)
            return true;

        // WAVE pads each chunk to an even length, AIFF each chunk to an even position.
        const auto chunkEnd = dataStart + length;
        position = wave ? chunkEnd + (length & 1) : chunkEnd + (chunkEnd & 1);
    }

    return false;
}
