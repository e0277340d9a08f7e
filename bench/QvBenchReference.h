#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** The yardstick the benchmark sets the instrument against: a bare JUCE instrument, eight
    juce::SamplerVoices in a juce::Synthesiser followed by juce::Reverb on both channels. It plays
    the bench sample cut into the same equal slices, one note a sixteenth at 120 bpm taking the
    slices in turn and held for eight sixteenths, so that eight voices sound all the time as in the
    instrument's rows with slices on every step. */
class QvBenchReference
{
public:
    QvBenchReference (const juce::File& sample, int numSlices, double sampleRate);
    ~QvBenchReference();

    bool isLoaded() const noexcept { return loaded; }

    /** Renders one block into `buffer` (cleared first), with the notes that fall into it. */
    void renderBlock (juce::AudioBuffer<float>& buffer);

    /** Voices sounding now. */
    int countVoices() const;

private:
    juce::Synthesiser synth;
    juce::Reverb reverb;
    juce::MidiBuffer notes;
    juce::int64 position = 0;
    int numSlices = 1;
    int samplesPerSixteenth = 6000;
    bool loaded = false;
};
