#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

class SampleSourceStream;

/** The decision whether a sample file is one the instrument takes, and the reader it was made
    with: readable whole, a regular file, its chunk table and its header matching its size, its
    rate, channels and length inside the loader's limits. The loader, the browser's preview and the
    waveform view all ask here, so what one refuses none shows. Deciding reads a bounded amount of
    the file whatever it holds; decoding it is SampleDecoder's job. */
class AcceptedSampleFile
{
public:
    /** Bytes the decision may read: a FLAC file's metadata (pictures included) fits many times
        over, and a decoder hunting through zeros for a frame gives up within a fraction of a second. */
    static constexpr juce::int64 bytesToDecide = 32 << 20;

    /** The file at `path` when a load would take it; otherwise null. */
    static std::unique_ptr<AcceptedSampleFile> open (juce::AudioFormatManager& formatManager, const juce::String& path);

    ~AcceptedSampleFile();

    juce::AudioFormatReader& getReader() noexcept { return *reader; }
    const juce::AudioFormatReader& getReader() const noexcept { return *reader; }
    /** The reader for the caller to keep, its stream no longer bounded. */
    std::unique_ptr<juce::AudioFormatReader> releaseReader() noexcept;

    /** The stream the reader reads through; owned by the reader. */
    SampleSourceStream& getStream() noexcept { return *stream; }

    /** True when a decoder that used the file up means the file holds less than its header says
        (compressed formats other than MP3, whose length is an estimate). */
    bool stopsWhereAudioEnds() const noexcept { return stops; }

    /** Frames a decode gives at `targetRate`: the file's length, resampled and truncated. */
    juce::int64 getOutputLength (double targetRate) const noexcept;

private:
    AcceptedSampleFile (std::unique_ptr<juce::AudioFormatReader>, SampleSourceStream*, bool stopsWhereAudioEnds);

    std::unique_ptr<juce::AudioFormatReader> reader;
    SampleSourceStream* stream = nullptr;
    bool stops = false;
};
