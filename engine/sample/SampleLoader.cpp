#include "engine/sample/SampleLoader.h"

#include "engine/sample/OnsetDetector.h"
#include "engine/sample/SampleDecoder.h"
#include "engine/QvTrenzo_MainEngine.h"

SampleLoader::SampleLoader (juce::AudioFormatManager& manager, OnsetDetector& detector, QvTrenzo_MainEngine& owner)
    : juce::Thread ("Sample Loader"),
      formatManager (&manager),
      onsetDetector (&detector),
      engine (&owner)
{
}

SampleLoader::~SampleLoader()
{
    abandonLoads();
}

void SampleLoader::abandonLoads()
{
    abandoned = true;

    // A load on another thread (a host's prepare) sees the flag within one piece; taking the lock
    // waits for it to let go.
    {
        const juce::ScopedLock sl (loadLock);
    }

    // Waits as long as it takes: the thread only ever runs the empty first load.
    stopThread (-1);
}

void SampleLoader::setSpec (const juce::dsp::ProcessSpec& newSpec)
{
    const juce::ScopedLock sl (loadLock);
    spec = newSpec;
}

bool SampleLoader::load (const juce::String& path)
{
    const juce::ScopedLock sl (loadLock);
    filePath = path;

    try
    {
        return loadFile();
    }
    catch (...)
    {
        // Out of memory while decoding: the file is refused like any unreadable one.
        return false;
    }
}

void SampleLoader::run()
{
    const juce::ScopedLock sl (loadLock);

    try
    {
        loadFile();
    }
    catch (...)
    {
    }
}

juce::AudioBuffer<float> SampleLoader::copyBuffer() const
{
    const juce::ScopedLock sl (bufferLock);
    return buffer;
}

std::unique_ptr<juce::AudioFormatReader> SampleLoader::openAcceptedReader (juce::AudioFormatManager& manager,
                                                                          const juce::String& path)
{
    if (auto accepted = AcceptedSampleFile::open (manager, path))
        return accepted->releaseReader();

    return {};
}

bool SampleLoader::loadFile()
{
    if (abandoned)
        return false;

    auto decoder = SampleDecoder::open (*formatManager, filePath);

    if (decoder == nullptr)
        return false;

    const auto rate = spec.sampleRate;

    if (rate == 0.0)
        return false;

    const auto& reader = decoder->getReader();
    const auto ratio = reader.sampleRate / rate;

    if (! (ratio > 0.0))
        return false;

    const auto outLength = (double) decoder->getOutputLength (rate);

    if (outLength < 1.0 || (double) reader.numChannels * outLength > maximumBufferSamples)
        return false;

    juce::AudioBuffer<float> result;
    if (! decoder->decode (rate, result, [this] { return abandoned.load(); }) || abandoned)
        return false;

    // The detector mixes the second channel in only when a file has exactly two: a file with more
    // is analysed through a view that keeps its channel count, as when all its channels were kept.
    if (reader.numChannels > 2)
    {
        float* channels[] = { result.getWritePointer (0), result.getWritePointer (1), result.getWritePointer (1) };
        onsetDetector->analyse (juce::dsp::AudioBlock<float> (channels, 3, (size_t) result.getNumSamples()), rate);
    }
    else
    {
        onsetDetector->analyse (juce::dsp::AudioBlock<float> (result), rate);
    }

    const juce::ScopedLock sl (bufferLock);
    buffer = std::move (result);
    bufferSampleRate = rate;
    engine->takeLoadedSample (juce::dsp::AudioBlock<float> (buffer));
    return true;
}
