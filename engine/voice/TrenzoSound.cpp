#include "engine/voice/TrenzoSound.h"

#include <cmath>

TrenzoSound::TrenzoSound (const juce::String& soundName, const juce::dsp::AudioBlock<float>& source,
                          const juce::BigInteger& notes, double sampleRate, double fadeInSeconds,
                          double fadeOutSeconds, double maximumSeconds)
    : name (soundName),
      sourceSampleRate (sampleRate),
      midiNotes (notes)
{
    const auto numChannels = source.getNumChannels();
    const auto numSamples = source.getNumSamples();

    if (numChannels >= 1)
    {
        // One more silent sample after the guard, outside the block: the voices read the right-hand
        // neighbour of the guard too, without a test for the end on every sample.
        data = juce::dsp::AudioBlock<float> (storage, numChannels, numSamples + 2).getSubBlock (0, numSamples + 1);

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto* destination = data.getChannelPointer (ch);
            juce::FloatVectorOperations::copy (destination, source.getChannelPointer (ch), (int) numSamples);
            destination[numSamples] = 0.0f;
            destination[numSamples + 1] = 0.0f;
        }

        length = (int) juce::jmin ((juce::int64) (maximumSeconds * sampleRate), (juce::int64) numSamples + 1);
    }

    // Ties to even, as the default rounding mode does.
    fadeInSamples = (int) std::nearbyint (sampleRate * fadeInSeconds);
    fadeOutSamples = (int) std::nearbyint (sampleRate * fadeOutSeconds);
}

TrenzoSound::~TrenzoSound() = default;

bool TrenzoSound::appliesToNote (int midiNoteNumber) { return midiNotes[midiNoteNumber]; }
bool TrenzoSound::appliesToChannel (int) { return true; }
