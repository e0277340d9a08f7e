/*
 * Assembles sample files in memory as a list of chunks, then writes them out in one go. The
 * container picked at construction sets chunk names and byte order: little-endian for WAVE,
 * big-endian for AIFF and AIFC. write() takes the chunks in the caller's order, gathers them in a
 * body while tracking sizes, and puts the header in front once those sizes are known.
 */
#include "ChunkedSampleFile.h"

namespace qvtest
{
namespace
{
void put (juce::MemoryOutputStream& out, juce::uint64 value, int bytes, bool bigEndian)
{
    // Picks bytes from the low or the high end: 0x0102 in two bytes becomes 02 01 little-endian
    // and 01 02 big-endian.
    for (int i = 0; i < bytes; ++i)
        out.writeByte ((char) ((value >> (8 * (bigEndian ? bytes - 1 - i : i))) & 0xff));
}

// An IEEE 754 80-bit extended value, as AIFF stores its sample rate.
void putExtended (juce::MemoryOutputStream& out, juce::uint32 value)
{
    // 16383 is the format's exponent bias, and 31 fits a value whose top bit is bit 31. Each shift
    // below lowers it by one: 48000 has its top bit at 15, so 16 shifts give 16383 + 15 = 16398.
    int exponent = 16383 + 31;
    juce::uint64 mantissa = (juce::uint64) value << 32;

    // The zero test keeps a rate of 0 from shifting forever, as no top bit would ever appear.
    while (mantissa != 0 && (mantissa & (1ull << 63)) == 0)
    {
        mantissa <<= 1;
        --exponent;
    }

    put (out, value == 0 ? 0u : (juce::uint64) exponent, 2, true);
    put (out, mantissa, 8, true);
}
} // namespace

ChunkedSampleFile::ChunkedSampleFile (Container c, int channels, juce::uint32 rate)
    : container (c), numChannels (channels), sampleRate (rate)
{
}

ChunkedSampleFile::Chunk ChunkedSampleFile::format (juce::uint32 numFrames) const
{
    juce::MemoryOutputStream out;

    if (isWave())
    {
        put (out, 1, 2, false);
        put (out, (juce::uint64) numChannels, 2, false);
        put (out, sampleRate, 4, false);
        // Bytes per second, at two bytes a sample: 48000 Hz stereo gives 192000, and the frame
        // size after it is 4.
        put (out, (juce::uint64) sampleRate * (juce::uint64) numChannels * 2, 4, false);
        put (out, (juce::uint64) numChannels * 2, 2, false);
        put (out, 16, 2, false);
        return { "fmt ", out.getMemoryBlock(), {} };
    }

    put (out, (juce::uint64) numChannels, 2, true);
    put (out, numFrames, 4, true);
    put (out, 16, 2, true);
    putExtended (out, sampleRate);

    if (container == Container::aifc)
    {
        out.write ("NONE", 4);
        out.write ("\x00\x00", 2);   // an empty, padded name
    }

    return { "COMM", out.getMemoryBlock(), {} };
}

ChunkedSampleFile::Chunk ChunkedSampleFile::audio (juce::uint32 numFrames) const
{
    juce::MemoryOutputStream out;

    if (! isWave())
        put (out, 0, 8, true);   // offset and block size

    // Each frame climbs by 997 and wraps at 20000: frame 20 holds 9940 and frame 21 drops to
    // -9063. Each further channel sits 100 higher, so channels can be told apart.
    for (juce::uint32 i = 0; i < numFrames; ++i)
        for (int ch = 0; ch < numChannels; ++ch)
            put (out, (juce::uint64) (juce::uint16) (juce::int16) ((int) (i * 997u % 20000u) - 10000 + ch * 100), 2, ! isWave());

    return { isWave() ? "data" : "SSND", out.getMemoryBlock(), {} };
}

ChunkedSampleFile::Chunk ChunkedSampleFile::metadata (const juce::String& id, int numBytes, std::optional<juce::uint32> declaredLength)
{
    juce::MemoryBlock bytes ((size_t) numBytes, true);
    return { id, bytes, declaredLength };
}

juce::File ChunkedSampleFile::write (const juce::File& file, const std::vector<Chunk>& chunks, int chunksInContainer) const
{
    const auto big = ! isWave();
    juce::MemoryOutputStream body;
    juce::uint64 containerBytes = 4;
    juce::uint64 dataBytes = 0;

    for (size_t i = 0; i < chunks.size(); ++i)
    {
        const auto& chunk = chunks[i];
        const auto size = (juce::uint32) chunk.bytes.getSize();
        auto declared = chunk.declaredLength.value_or (size);

        // RF64 keeps the real data length in the ds64 chunk and marks the 32-bit field with all
        // ones.
        if (container == Container::rf64 && chunk.id == "data")
        {
            dataBytes = declared;
            declared = 0xffffffffu;
        }

        // Exactly four bytes are taken, so an id needs four characters, hence the space in "fmt ".
        body.write (chunk.id.toRawUTF8(), 4);
        put (body, declared, 4, big);
        body << chunk.bytes;

        // Chunks start on even offsets. The pad byte is not part of the declared length: 5 bytes
        // declare 5 but take 6.
        if ((size & 1) != 0)
            body.writeByte (0);

        if (chunksInContainer < 0 || (int) i < chunksInContainer)
            containerBytes = 4 + body.getDataSize();
    }

    juce::MemoryOutputStream out;

    if (container == Container::rf64)
    {
        out.write ("RF64", 4);
        put (out, 0xffffffffu, 4, false);
        out.write ("WAVE", 4);
        out.write ("ds64", 4);
        put (out, 28, 4, false);
        // The ds64 chunk adds its 8-byte header and 28-byte body to the container, hence 36.
        put (out, containerBytes + 36, 8, false);
        put (out, dataBytes, 8, false);
        put (out, 0, 8, false);
        put (out, 0, 4, false);
    }
    else
    {
        out.write (isWave() ? "RIFF" : "FORM", 4);
        put (out, containerBytes, 4, big);
        out.write (isWave() ? "WAVE" : (container == Container::aifc ? "AIFC" : "AIFF"), 4);
    }

    out << body;
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

juce::File ChunkedSampleFile::writePlain (const juce::File& file, juce::uint32 numFrames) const
{
    return write (file, { format (numFrames), audio (numFrames) });
}
} // namespace qvtest
