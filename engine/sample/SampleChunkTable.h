#pragma once
#include <juce_core/juce_core.h>

/** The chunk table of a RIFF/RF64 WAVE or AIFF/AIFC file, walked once before any format reader
    sees the file. The framework's readers allocate what a metadata chunk declares before reading
    it, so a chunk declaring more than the file holds must never reach them. */
class SampleChunkTable
{
public:
    /** A real sample file has a dozen chunks or so; a file with more is not walked to its end. */
    static constexpr int maximumChunks = 4096;

    /** True when the file is a WAVE or AIFF container in which a chunk other than the audio data
        declares more bytes than the file holds (or the table goes on beyond `maximumChunks`).
        The audio data may run past the end: a recording cut short is judged by its reader. */
    static bool declaresPastTheEnd (const juce::File& file);
};
