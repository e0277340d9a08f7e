/*
 * Writes a set of bad sample files to disk and returns each path with a short description. WAV
 * headers are put together field by field, so the rate, channels and length they state can
 * contradict the data that follows. Files are created while the returned list is being built,
 * replacing earlier ones of the same name. The random content uses fixed seeds, so each run gets
 * the same bytes.
 */
#include "RefusedSampleFiles.h"

namespace qvtest
{
namespace
{
void appendLittleEndian (juce::MemoryOutputStream& out, juce::uint32 value, int bytes)
{
    // The lowest byte goes first and bits beyond the given width are dropped: 0x1234 in 2 bytes
    // becomes 0x34, 0x12.
    for (int i = 0; i < bytes; ++i)
        out.writeByte ((char) ((value >> (8 * i)) & 0xff));
}
} // namespace

juce::File RefusedSampleFiles::writeRawWav (const juce::File& file, int formatTag, juce::uint32 channels, juce::uint32 rate,
                                            int bits, juce::uint32 claimedDataBytes, int actualDataBytes)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The 36 covers what lies between this field and the data: 4 for "WAVE", 8 + 16 for the format
    // chunk and 8 for the data chunk's header. The sum wraps at 32 bits, so a claim of 0xfffffff0
    // is written as 20.
    appendLittleEndian (out, 36 + claimedDataBytes, 4);
    out.write ("WAVEfmt ", 8);
    appendLittleEndian (out, 16, 4);
    appendLittleEndian (out, (juce::uint32) formatTag, 2);
    appendLittleEndian (out, channels, 2);
    appendLittleEndian (out, rate, 4);
    // Mono 16-bit at 48000 gives 96000 bytes a second. Extreme values wrap before the division: a
    // rate of 0x7fffffff gives 0x1ffffffe.
    appendLittleEndian (out, rate * channels * (juce::uint32) bits / 8, 4);
    // Only 2 bytes are kept, so 65535 channels of 16 bits, 131070 bytes a frame, are written as
    // 65534.
    appendLittleEndian (out, channels * (juce::uint32) bits / 8, 2);
    appendLittleEndian (out, (juce::uint32) bits, 2);
    out.write ("data", 4);
    appendLittleEndian (out, claimedDataBytes, 4);

    juce::Random random (7);
    // The length written follows actualDataBytes, whatever the header claimed.
    for (int i = 0; i < actualDataBytes; ++i)
        out.writeByte ((char) random.nextInt (256));

    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

juce::File RefusedSampleFiles::writeRandomBytes (const juce::File& file, int numBytes)
{
    juce::MemoryBlock block ((size_t) numBytes);
    juce::Random random (99);
    random.fillBitsRandomly (block.getData(), block.getSize());
    file.replaceWithData (block.getData(), block.getSize());
    return file;
}

std::vector<RefusedSampleFiles::Case> RefusedSampleFiles::write (const WavFixtures& fixtures)
{
    const auto folder = fixtures.getFolder();
    const auto path = [] (const juce::File& f) { return f.getFullPathName(); };
    const auto folderFile = folder.getChildFile ("folder.wav");
    // A real directory under an audio name, so that the extension alone can't tell it from a
    // sample.
    folderFile.createDirectory();

    // The numbers follow from the header: 0xffffffff is -1 when read as a signed rate, 65535 * 2 *
    // 4 bytes are four 16-bit frames of 65535 channels, and 160000000 bytes at 700000 * 2 bytes a
    // second last about 114 s.
    return {
        { "missing file", path (folder.getChildFile ("nothing-here.wav")) },
        { "a folder", path (folderFile) },
        { "text named .wav", path (fixtures.writeNonAudio ("text.wav")) },
        { "text named .txt", path (fixtures.writeNonAudio ("text.txt")) },
        { "noise named .mp3", path (writeRandomBytes (folder.getChildFile ("noise.mp3"), 20000)) },
        { "noise named .ogg", path (writeRandomBytes (folder.getChildFile ("noise.ogg"), 20000)) },
        { "noise named .flac", path (writeRandomBytes (folder.getChildFile ("noise.flac"), 20000)) },
        { "noise named .aiff", path (writeRandomBytes (folder.getChildFile ("noise.aiff"), 20000)) },
        { "noise named .wav", path (writeRandomBytes (folder.getChildFile ("noise.wav"), 20000)) },
        { "WAV cut inside its header", path (fixtures.writeTruncated ("cut30", 30)) },
        { "WAV cut after its header", path (fixtures.writeTruncated ("cut60", 60)) },
        { "WAV cut in half", path (fixtures.writeTruncated ("cuthalf", 88200)) },
        { "WAV cut a few bytes short", path (fixtures.writeTruncated ("cutend", 176400 + 44 - 16)) },
        { "rate of 2^31 - 1", path (writeRawWav (folder.getChildFile ("fast.wav"), 1, 1, 0x7fffffff, 16, 2000, 2000)) },
        { "negative rate", path (writeRawWav (folder.getChildFile ("negative.wav"), 1, 1, 0xffffffff, 16, 2000, 2000)) },
        { "rate 0", path (writeRawWav (folder.getChildFile ("zero.wav"), 1, 1, 0, 16, 2000, 2000)) },
        { "65535 channels", path (writeRawWav (folder.getChildFile ("wide.wav"), 1, 65535, 48000, 16, 65535u * 2 * 4, 65535 * 2 * 4)) },
        { "zero channels", path (writeRawWav (folder.getChildFile ("none.wav"), 1, 0, 48000, 16, 2000, 2000)) },
        { "4 GB of data promised in 2 kB", path (writeRawWav (folder.getChildFile ("huge.wav"), 1, 2, 48000, 16, 0xfffffff0u, 2000)) },
        { "114 s at 700 kHz promised in 2 kB", path (writeRawWav (folder.getChildFile ("dense.wav"), 1, 1, 700000, 16, 160000000u, 2000)) },
        { "64-bit integer samples", path (writeRawWav (folder.getChildFile ("deep.wav"), 1, 1, 48000, 64, 8000, 8000)) },
        { "no sample data", path (writeRawWav (folder.getChildFile ("empty.wav"), 1, 1, 48000, 16, 0, 0)) },
        { "relative path", "relative/good.wav" },
    };
}
} // namespace qvtest
