#include "engine/sample/SampleDecoder.h"

#include "engine/sample/SampleSourceStream.h"
#include "engine/sample/zeroNonFinite.h"

SampleDecoder::SampleDecoder (std::unique_ptr<AcceptedSampleFile> acceptedFile)
    : file (std::move (acceptedFile))
{
    // A piece never needs more than its frames in every channel at 64 bits, twice over (a decoder
    // may be a block ahead), plus a margin for headers; a decoder hunting for frames that are not
    // there finds the file ending after that.
    const auto& reader = file->getReader();
    bytesPerPiece = 2 * (juce::int64) framesPerPiece * (juce::int64) reader.numChannels * 8 + (1 << 20);
}

SampleDecoder::~SampleDecoder() = default;

std::unique_ptr<SampleDecoder> SampleDecoder::open (juce::AudioFormatManager& manager, const juce::String& path)
{
    if (auto accepted = AcceptedSampleFile::open (manager, path))
        return std::make_unique<SampleDecoder> (std::move (accepted));

    return {};
}

bool SampleDecoder::readPiece (juce::AudioBuffer<float>& into, int startInBuffer, juce::int64 startInFile, int numFrames)
{
    // A decoder that has used the file up holds at most one block of its samples: past that, a
    // file still short of its claim holds less than its header says.
    if (file->stopsWhereAudioEnds() && dryAt >= 0 && startInFile >= dryAt + framesPerPiece)
        return false;

    auto& stream = file->getStream();
    stream.clearRanDry();
    stream.allowBytes (bytesPerPiece);

    // What a failing reader leaves unwritten stays silent; a bad value is zeroed before resampling,
    // so it does not take its neighbours with it.
    for (int ch = 0; ch < into.getNumChannels(); ++ch)
        into.clear (ch, startInBuffer, numFrames);

    file->getReader().read (&into, startInBuffer, numFrames, startInFile, true, true);
    zeroNonFinite (into, startInBuffer, numFrames);

    if (stream.ranDry() && dryAt < 0)
        dryAt = startInFile + numFrames;

    return true;
}

bool SampleDecoder::decode (double targetRate, juce::AudioBuffer<float>& result, const StopCheck& shouldStop)
{
    const auto& reader = file->getReader();
    const auto numChannels = juce::jmin ((int) reader.numChannels, keptChannels);
    const auto length = reader.lengthInSamples;
    const auto ratio = reader.sampleRate / targetRate;
    const auto stopping = [&shouldStop] { return shouldStop != nullptr && shouldStop(); };

    dryAt = -1;

    if (ratio == 1.0)
    {
        result.setSize (numChannels, (int) length);

        for (juce::int64 at = 0; at < length; at += framesPerPiece)
            if (stopping() || ! readPiece (result, (int) at, at, (int) juce::jmin ((juce::int64) framesPerPiece, length - at)))
                return false;

        return true;
    }

    // The interpolator keeps its state from one piece to the next, so the pieces resample to the
    // bits of one pass over the whole file; after the last frame it reads zeros.
    constexpr int zerosAfterEnd = 8;
    constexpr int lookAheadMargin = 3;
    const auto outLength = (int) getOutputLength (targetRate);

    result.setSize (numChannels, outLength);
    juce::AudioBuffer<float> window (numChannels, framesPerPiece + zerosAfterEnd);

    juce::LagrangeInterpolator interpolators[keptChannels];
    juce::int64 nextRead = 0;
    int held = 0;
    int produced = 0;

    while (produced < outLength)
    {
        if (stopping())
            return false;

        const auto toRead = (int) juce::jmin ((juce::int64) (framesPerPiece - held), length - nextRead);

        if (toRead > 0)
        {
            if (! readPiece (window, held, nextRead, toRead))
                return false;

            held += toRead;
            nextRead += toRead;
        }

        auto toMake = outLength - produced;

        if (nextRead == length)
        {
            for (int ch = 0; ch < numChannels; ++ch)
                window.clear (ch, held, zerosAfterEnd);
        }
        else
        {
            // Every output takes `ratio` frames, give or take one, and the first may take one more.
            toMake = (int) juce::jmin ((double) toMake, std::floor ((held - lookAheadMargin) / ratio));

            if (toMake <= 0)
                return false;
        }

        int used = 0;

        for (int ch = 0; ch < numChannels; ++ch)
            used = interpolators[ch].process (ratio, window.getReadPointer (ch), result.getWritePointer (ch, produced), toMake);

        produced += toMake;
        held = juce::jmax (0, held - used);

        for (int ch = 0; ch < numChannels && held > 0; ++ch)
            std::memmove (window.getWritePointer (ch), window.getReadPointer (ch, used), sizeof (float) * (std::size_t) held);
    }

    // Values near the float limit can overflow in the interpolator's sums.
    zeroNonFinite (result);
    return true;
}
