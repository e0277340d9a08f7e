#pragma once
#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace qvtest
{
/** Builds WAVE (RIFF or RF64) and AIFF/AIFC files chunk by chunk, each chunk free to declare a
    length other than what it holds, for files whose chunk table lies. Samples are 16-bit PCM. */
class ChunkedSampleFile
{
public:
    enum class Container { riff, rf64, aiff, aifc };

    struct Chunk
    {
        juce::String id;
        juce::MemoryBlock bytes;
        std::optional<juce::uint32> declaredLength;   // what the header says, when not the size of `bytes`
    };

    ChunkedSampleFile (Container container, int numChannels, juce::uint32 sampleRate);

    /** The format chunk ("fmt " or "COMM") for `numFrames` frames. */
    Chunk format (juce::uint32 numFrames) const;
    /** The audio data ("data" or "SSND") of a ramp over `numFrames` frames. */
    Chunk audio (juce::uint32 numFrames) const;
    static Chunk metadata (const juce::String& id, int numBytes, std::optional<juce::uint32> declaredLength = {});

    /** Writes the container with the chunks in order. The container's own size covers the first
        `chunksInContainer` chunks (all of them by default). */
    juce::File write (const juce::File& file, const std::vector<Chunk>& chunks, int chunksInContainer = -1) const;

    /** A valid file: format, then the audio of `numFrames`. */
    juce::File writePlain (const juce::File& file, juce::uint32 numFrames) const;

private:
    bool isWave() const noexcept { return container == Container::riff || container == Container::rf64; }

    Container container;
    int numChannels;
    juce::uint32 sampleRate;
};
} // namespace qvtest
