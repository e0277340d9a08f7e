#pragma once
#include "engine/sample/AcceptedSampleFile.h"

#include <functional>

/** An accepted sample file decoded piece by piece into what the voices can play: channels 0 and 1
    (a mono file stays mono) at the engine's rate. The loader and the browser's preview decode
    through it, so a header's claims never size a buffer at the file's own rate. Between pieces
    it asks whether to stop, so whoever waits for a decode (an instance being deleted) waits for
    one piece at most. */
class SampleDecoder
{
public:
    /** The voices and the onset detector read no channel after the second. */
    static constexpr int keptChannels = 2;
    /** Source frames decoded at a time; not below the longest block a FLAC frame holds. */
    static constexpr int framesPerPiece = 1 << 16;

    using StopCheck = std::function<bool()>;

    explicit SampleDecoder (std::unique_ptr<AcceptedSampleFile> acceptedFile);

    /** A decoder of the file at `path` when AcceptedSampleFile takes it; otherwise null. */
    static std::unique_ptr<SampleDecoder> open (juce::AudioFormatManager& formatManager, const juce::String& path);

    ~SampleDecoder();

    const juce::AudioFormatReader& getReader() const noexcept { return file->getReader(); }
    juce::int64 getOutputLength (double targetRate) const noexcept { return file->getOutputLength (targetRate); }

    /** Decodes the kept channels resampled to `targetRate` into `result` (sized here), bit for bit
        what resampling the whole file at once gives; non-finite values come out as 0. False when
        the file turns out to hold less audio than its header claims, or when `shouldStop` says so. */
    bool decode (double targetRate, juce::AudioBuffer<float>& result, const StopCheck& shouldStop = {});

private:
    bool readPiece (juce::AudioBuffer<float>& into, int startInBuffer, juce::int64 startInFile, int numFrames);

    std::unique_ptr<AcceptedSampleFile> file;
    juce::int64 dryAt = -1;
    juce::int64 bytesPerPiece = 0;
};
