#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** The loaded sample as the voices play it: a private copy with one silent guard sample at the
    end, so that the interpolation's right-hand neighbour of the last sample exists. The storage
    holds a second silent sample after the block, which voices may read as the guard's neighbour. */
class TrenzoSound : public juce::SynthesiserSound
{
public:
    TrenzoSound (const juce::String& soundName, const juce::dsp::AudioBlock<float>& source,
                 const juce::BigInteger& notes, double sampleRate, double fadeInSeconds,
                 double fadeOutSeconds, double maximumSeconds);
    ~TrenzoSound() override;

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::String name;
    juce::HeapBlock<char> storage;
    juce::dsp::AudioBlock<float> data;
    const double sourceSampleRate;
    const juce::BigInteger midiNotes;
    int length = 0;
    int fadeInSamples = 0;
    int fadeOutSamples = 0;
    const int rootNote = 60;

private:
    JUCE_LEAK_DETECTOR (TrenzoSound)
};
