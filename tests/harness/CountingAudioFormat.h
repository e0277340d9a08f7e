#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace qvtest
{
/** A format that reads as the format it wraps and counts the frames its readers were asked for:
    register it in a test's format manager in place of the real one, and see from outside how much
    of a file a decode went through. */
class CountingAudioFormat : public juce::AudioFormat
{
public:
    explicit CountingAudioFormat (std::unique_ptr<juce::AudioFormat> formatToWrap);

    /** Frames asked of every reader this format made, since it was made or last reset. */
    juce::int64 getFramesRequested() const noexcept { return frames->load(); }
    void resetCount() noexcept { frames->store (0); }

    bool canHandleFile (const juce::File& file) override { return inner->canHandleFile (file); }
    juce::Array<int> getPossibleSampleRates() override { return inner->getPossibleSampleRates(); }
    juce::Array<int> getPossibleBitDepths() override { return inner->getPossibleBitDepths(); }
    bool canDoStereo() override { return inner->canDoStereo(); }
    bool canDoMono() override { return inner->canDoMono(); }
    bool isCompressed() override { return inner->isCompressed(); }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails) override;

    using juce::AudioFormat::createWriterFor;
    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

private:
    std::unique_ptr<juce::AudioFormat> inner;
    std::shared_ptr<std::atomic<juce::int64>> frames = std::make_shared<std::atomic<juce::int64>> (0);
};
} // namespace qvtest
