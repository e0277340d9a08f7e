#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** A fixed set of renders of the whole instrument that any change meant to keep the sound must
    leave as it is: the demo, the benchmark's heavy setting, each effect alone at both ends of its
    controls, the groove, the pattern chainer and the MIDI trigger, at 64- and 512-sample blocks.

    Every render starts from a fresh processor that is loaded and settled with the transport
    stopped and the case's own settings still off, so that no free-running state (an LFO, a
    reverb tail) depends on how long the message thread took; the settings then go in and a fixed
    number of blocks is played from quarter note 0. Paths that draw random numbers seeded from the
    clock (random directions, probabilities, random slices and shapes) are left out: they cannot
    be compared sample by sample. */
class QvNullCases
{
public:
    using Settings = std::vector<std::pair<juce::String, float>>;

    enum class Source { demo, tones };
    enum class Extra { none, chainer, midiTrigger };

    struct Case
    {
        juce::String name;
        int blockSize = 512;
        Source source = Source::demo;
        Settings settings;
        Extra extra = Extra::none;
        bool poly = false;
        double seconds = 4.0;
    };

    /** Every effect on and working hard, the limiter on: the benchmark's heavy row. */
    static const Settings& heavySettings();

    /** The benchmark's sample: decaying tones and noise hits, one every 250 ms. */
    static juce::AudioBuffer<float> makeToneSample (double seconds, double rate);

    static std::vector<Case> makeCases();

    /** Writes the two samples the cases play into `folder` (made if missing). */
    explicit QvNullCases (const juce::File& folder);

    /** Renders one case; an empty buffer when the instrument never became ready. */
    juce::AudioBuffer<float> render (const Case& c) const;

    /** Peak and RMS of each channel, in dBFS (-999 for silence). */
    struct Levels
    {
        double peakDb[2] {};
        double rmsDb[2] {};
    };

    static Levels measure (const juce::AudioBuffer<float>& buffer);

    /** A stereo 32-bit float WAV at the cases' rate, which round-trips exactly. */
    static bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer);
    /** An empty buffer when the file cannot be read. */
    static juce::AudioBuffer<float> readWav (const juce::File& file);

    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;

private:
    juce::File demoSample, toneSample;
};
