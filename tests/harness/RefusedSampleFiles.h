#pragma once
#include "WavFixtures.h"

#include <vector>

namespace qvtest
{
/** Paths a sample load must refuse: missing files, folders, text and noise under audio names, cut
    files, and WAV headers that lie about their rate, channels or length. Whatever reads or shows a
    sample file goes through the same table. */
class RefusedSampleFiles
{
public:
    struct Case
    {
        juce::String what;
        juce::String path;
    };

    /** Writes the files into the fixtures' folder; one case is a relative path. */
    static std::vector<Case> write (const WavFixtures& fixtures);

    /** A RIFF WAVE file with whatever header fields a test wants and `actualDataBytes` of data. */
    static juce::File writeRawWav (const juce::File& file, int formatTag, juce::uint32 channels, juce::uint32 rate,
                                   int bits, juce::uint32 claimedDataBytes, int actualDataBytes);

    static juce::File writeRandomBytes (const juce::File& file, int numBytes);
};
} // namespace qvtest
