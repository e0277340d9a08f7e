#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

class SampleSourceStream;

/** One sample file opened the way the instrument takes files, and decoded piece by piece into
    what the voices can play: channels 0 and 1 (a mono file stays mono) at the engine's rate. The
    loader and the browser's preview decode through it, so a header's claims never size a buffer
    at the file's own rate, and the waveform view opens files through the same checks. */
class SampleDecoder
{
public:
    /** The voices and the onset detector read no channel after the second. */
    static constexpr int keptChannels = 2;
    /** Source frames decoded at a time; not below the longest block a FLAC frame holds. */
    static constexpr int framesPerPiece = 1 << 16;

    /** The file at `path` when it is one a load would take: readable whole, its chunk table and
        its header matching its size, its rate, channels and length inside the loader's limits;
        otherwise null. */
    static std::unique_ptr<SampleDecoder> open (juce::AudioFormatManager& formatManager, const juce::String& path);

    ~SampleDecoder();

    juce::AudioFormatReader& getReader() noexcept { return *reader; }
    std::unique_ptr<juce::AudioFormatReader> releaseReader() noexcept { return std::move (reader); }

    /** Frames the decode gives at `targetRate`: the file's length, resampled and truncated. */
    juce::int64 getOutputLength (double targetRate) const noexcept;

    /** Decodes the kept channels resampled to `targetRate` into `result` (sized here), bit for bit
        what resampling the whole file at once gives; non-finite values come out as 0. False when
        the file turns out to hold less audio than its header claims. */
    bool decode (double targetRate, juce::AudioBuffer<float>& result);

    /** Source frames the last decode read; short of the length when it gave up. */
    juce::int64 getFramesRead() const noexcept { return framesRead; }

    /** The most bytes the decode's buffers held at once, the result included. */
    std::size_t getPeakBytes() const noexcept { return peakBytes; }

private:
    SampleDecoder (std::unique_ptr<juce::AudioFormatReader>, SampleSourceStream*, bool stopsWhereAudioEnds);

    bool readPiece (juce::AudioBuffer<float>& into, int startInBuffer, juce::int64 startInFile, int numFrames);
    void notePeak (std::size_t bytes) noexcept { peakBytes = juce::jmax (peakBytes, bytes); }

    std::unique_ptr<juce::AudioFormatReader> reader;
    SampleSourceStream* stream = nullptr;   // owned by the reader
    bool stopsWhereAudioEnds = false;
    juce::int64 dryAt = -1;
    juce::int64 framesRead = 0;
    std::size_t peakBytes = 0;
};
