/*
 * Puts a counting layer between a caller and a real audio reader. createReaderFor() lets the
 * wrapped format open the stream and puts a counting reader around the result, or passes on the
 * null if opening failed. The format and its readers share one atomic counter, which each read
 * adds to before it is forwarded.
 */
#include "CountingAudioFormat.h"

namespace qvtest
{
namespace
{
class CountingFormatReader : public juce::AudioFormatReader
{
public:
    CountingFormatReader (std::unique_ptr<juce::AudioFormatReader> readerToWrap,
                          std::shared_ptr<std::atomic<juce::int64>> counter)
        : juce::AudioFormatReader (nullptr, readerToWrap->getFormatName()),
          inner (std::move (readerToWrap)),
          frames (std::move (counter))
    {
        // Callers read these fields straight from the reader object, so without the copies the
        // wrapper would not describe the file it reads.
        sampleRate = inner->sampleRate;
        bitsPerSample = inner->bitsPerSample;
        lengthInSamples = inner->lengthInSamples;
        numChannels = inner->numChannels;
        usesFloatingPointData = inner->usesFloatingPointData;
        metadataValues = inner->metadataValues;
    }

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                      juce::int64 startSampleInFile, int numSamples) override
    {
        *frames += numSamples;
        // The count was raised before this call, so frames past the end or in a failed read are
        // included.
        return inner->readSamples (destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile, numSamples);
    }

private:
    std::unique_ptr<juce::AudioFormatReader> inner;
    // Shared ownership lets a reader outlive the format that made it.
    std::shared_ptr<std::atomic<juce::int64>> frames;
};
} // namespace

CountingAudioFormat::CountingAudioFormat (std::unique_ptr<juce::AudioFormat> formatToWrap)
    : juce::AudioFormat (formatToWrap->getFormatName(), formatToWrap->getFileExtensions()),
      inner (std::move (formatToWrap))
{
}

juce::AudioFormatReader* CountingAudioFormat::createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails)
{
    std::unique_ptr<juce::AudioFormatReader> reader (inner->createReaderFor (source, deleteStreamIfOpeningFails));

    if (reader == nullptr)
        return nullptr;

    return new CountingFormatReader (std::move (reader), frames);
}
} // namespace qvtest
