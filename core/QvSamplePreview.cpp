/*
 * A requested file is decoded on a background thread and played from the audio callback. A request
 * stores the path under a lock and raises a flag; the thread collects both, decodes at the host's
 * rate and parks the result in `pending`, where the next rendered block picks it up. The replaced
 * buffer travels back through `retired` for the thread to delete. `previewBuffer` and
 * `previewPosition` are touched by the render path alone, so they need no lock.
 */
#include "core/QvSamplePreview.h"

#include "engine/sample/SampleDecoder.h"

namespace
{
// Beyond this a file is not a sample anyone previews.
constexpr int maxChannels = 8;
} // namespace

QvSamplePreview::QvSamplePreview (juce::AudioFormatManager& formats)
    : juce::Thread ("Sample Preview"), formatManager (formats)
{
    startThread();
}

QvSamplePreview::~QvSamplePreview()
{
    // The exit flag goes up before the wake-up, so the thread finds it on leaving its wait. The
    // parked buffers are deleted only once the thread has ended and can't exchange them any more.
    signalThreadShouldExit();
    notify();
    stopThread (-1);
    delete pending.exchange (nullptr);
    delete retired.exchange (nullptr);
}

void QvSamplePreview::requestPreview (const juce::File& file)
{
    {
        const juce::ScopedLock scope (pathLock);
        previewPath = file;
    }

    // Raised after the path is stored, so whoever sees the flag reads this path or a newer one.
    // Requests made before the thread wakes collapse into the last.
    previewLoadRequested = true;
    notify();
}

void QvSamplePreview::setVolume (double volume) noexcept
{
    const auto v = std::isfinite (volume) ? juce::jlimit (0.0, 1.0, volume) : 1.0;
    // The exponent lifts the middle of the travel: a volume of 0.5 becomes a gain of about 0.57,
    // while 0 and 1 stay put.
    gain = juce::jlimit (0.0f, 1.0f, std::pow ((float) v, 0.8f));
}

std::unique_ptr<juce::AudioBuffer<float>> QvSamplePreview::decode (juce::AudioFormatManager& formats,
                                                                   const juce::File& file, double targetRate,
                                                                   const std::function<bool()>& shouldStop)
{
    // The loader's own checks and decoder: what the instrument refuses is not previewed either.
    auto decoder = SampleDecoder::open (formats, file.getFullPathName());

    if (decoder == nullptr || ! (targetRate > 0.0))
        return {};

    const auto& reader = decoder->getReader();
    const auto channels = (int) reader.numChannels;

    if (channels > maxChannels)
        return {};

    // Only mono and stereo files sound; any other file passes its length in silence.
    if (channels > SampleDecoder::keptChannels)
        return std::make_unique<juce::AudioBuffer<float>> (0, (int) decoder->getOutputLength (targetRate));

    auto decoded = std::make_unique<juce::AudioBuffer<float>>();

    if (! decoder->decode (targetRate, *decoded, shouldStop))
        return {};

    return decoded;
}

void QvSamplePreview::run()
{
    while (! threadShouldExit())
    {
        wait (50);
        deleteRetiredBuffer();

        // Cleared before decoding, so a request that arrives during a decode raises it again and
        // is served on the next round.
        if (! previewLoadRequested.exchange (false))
            continue;

        juce::File file;
        {
            const juce::ScopedLock scope (pathLock);
            file = previewPath;
        }

        if (auto buffer = decode (formatManager, file, hostSampleRate.load(), [this] { return threadShouldExit(); }))
            delete pending.exchange (buffer.release());

        previewPlaying = true;
    }
}

void QvSamplePreview::deleteRetiredBuffer()
{
    delete retired.exchange (nullptr);
}

void QvSamplePreview::takeOverFinishedBuffer() noexcept
{
    // The decoder frees what this thread lets go of; until it has freed the last one, the new
    // buffer waits, so that nothing is ever freed here.
    if (retired.load() != nullptr)
        return;

    if (auto* fresh = pending.exchange (nullptr))
    {
        retired.store (previewBuffer.release());
        previewBuffer.reset (fresh);
        previewPosition = 0;
    }
}

void QvSamplePreview::renderPreview (juce::AudioBuffer<float>& buffer) noexcept
{
    takeOverFinishedBuffer();

    const auto n = buffer.getNumSamples();
    const auto length = previewBuffer != nullptr ? previewBuffer->getNumSamples() : 0;
    const auto k = juce::jmin (length - previewPosition, n);

    buffer.clear();

    if (k > 0 && buffer.getNumChannels() >= 2)
    {
        const auto channels = previewBuffer->getNumChannels();

        if (channels == 2)
        {
            buffer.copyFrom (0, 0, *previewBuffer, 0, previewPosition, k);
            buffer.copyFrom (1, 0, *previewBuffer, 1, previewPosition, k);
        }
        else if (channels == 1)
        {
            buffer.copyFrom (0, 0, *previewBuffer, 0, previewPosition, k);
            buffer.copyFrom (1, 0, *previewBuffer, 0, previewPosition, k);
        }
    }

    buffer.applyGain (gain.load());

    // Advances even when nothing was copied, so a silent file, held as a buffer of zero channels,
    // still ends after its own length.
    previewPosition += juce::jmax (k, 0);

    if (previewPosition >= length)
        previewPlaying = false;
}
