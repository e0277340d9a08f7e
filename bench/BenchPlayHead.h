#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The bench's transport: 4/4 at a fixed tempo from bar 1, moving by whole samples after every
    block while playing, as a host's does. */
class BenchPlayHead : public juce::AudioPlayHead
{
public:
    BenchPlayHead (double bpm, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }
    void advance (int numSamples) noexcept;

private:
    double bpm, sampleRate;
    juce::int64 samplePosition = 0;
    bool playing = false;
};
