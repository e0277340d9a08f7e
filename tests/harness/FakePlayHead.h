#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

namespace qvtest
{
/** A host transport for tests: tempo, time signature, play/stop and a loop range in quarter notes.

    The transport moves only through advance(), and only while playing, as a host's does. From the
    start, ppqPosition == timeInSeconds * bpm / 60. When looping is on and a move crosses the loop end,
    the position wraps back into the loop, keeping the overshoot; timeInSamples and timeInSeconds jump
    back with it. A jump or a loop switched on while already past the loop end plays on without
    wrapping, as hosts do. A tempo change keeps the quarter-note position continuous.

    Meant for the thread that calls processBlock; not thread-safe. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    FakePlayHead() = default;

    juce::Optional<PositionInfo> getPosition() const override;

    void setSampleRate (double newSampleRate);
    void setBpm (double newBpm);
    void setTimeSignature (int numerator, int denominator);
    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }
    void setLooping (bool shouldLoop) noexcept { looping = shouldLoop; }
    void setLoopPpq (double startPpq, double endPpq);

    /** Jumps to a quarter-note position, as a host does when the user relocates. */
    void setPositionPpq (double ppq);

    /** A host that offers no position at all makes getPosition() return nothing. */
    void setProvidesPosition (bool shouldProvide) noexcept { providesPosition = shouldProvide; }

    /** Moves the transport by one block; does nothing while stopped. */
    void advance (int numSamples);

    double getSampleRate() const noexcept { return sampleRate; }
    double getBpm() const noexcept { return bpm; }
    bool isPlaying() const noexcept { return playing; }
    bool isLooping() const noexcept { return looping; }

    /** The quarter-note position getPosition() reports. */
    double getPpqPosition() const noexcept;

    /** The sample position getPosition() reports. */
    juce::int64 getTimeInSamples() const noexcept;

    /** Samples the transport has moved since construction, loop wraps and jumps ignored. */
    juce::int64 getSamplesElapsed() const noexcept { return samplesElapsed; }

private:
    double getTimelineSamples() const noexcept { return anchorTimelineSamples + (double) samplesSinceAnchor; }
    double samplesToPpq (double samples) const noexcept { return samples / sampleRate * bpm / 60.0; }
    double ppqToSamples (double ppq) const noexcept { return ppq * 60.0 / bpm * sampleRate; }
    double beatsPerBar() const noexcept { return timeSigNumerator * 4.0 / timeSigDenominator; }
    void reanchor();

    double sampleRate = 44100.0;
    double bpm = 120.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    bool playing = false;
    bool looping = false;
    bool providesPosition = true;
    double loopStartPpq = 0.0;
    double loopEndPpq = 16.0;

    // The position is counted in whole samples from an anchor, so it doesn't drift over long renders;
    // tempo changes, jumps and loop wraps move the anchor.
    double anchorPpq = 0.0;
    double anchorTimelineSamples = 0.0;
    juce::int64 samplesSinceAnchor = 0;
    juce::int64 samplesElapsed = 0;
};
} // namespace qvtest
