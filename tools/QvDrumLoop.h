#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** A one-bar drum loop synthesised from scratch (kick, snare, closed and open hats), so the demo
    plays a sample the project makes itself. Sixteen equal slices, one per sixteenth. */
class QvDrumLoop
{
public:
    static constexpr int numSlices = 16;

    QvDrumLoop (double sampleRate, double bpm);

    /** Stereo, peak about 0.9; the same seed always gives the same loop. */
    juce::AudioBuffer<float> render() const;

    /** A state element for the instrument: the sample path, the sixteen slice points, every
        parameter at its default and a pattern that plays the slices with a few variations. */
    juce::XmlElement makeState (const juce::File& sampleFile) const;

    int getSamplesPerSixteenth() const noexcept { return samplesPerSixteenth; }

private:
    void addKick (juce::AudioBuffer<float>& out, int at) const;
    void addSnare (juce::AudioBuffer<float>& out, int at, juce::Random& random) const;
    void addHat (juce::AudioBuffer<float>& out, int at, double decaySeconds, float pan, juce::Random& random) const;

    double sampleRate;
    int samplesPerSixteenth;
};
