#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** The render host's transport: a fixed tempo in 4/4 from bar 1, moving only while playing. The
    position is counted in whole samples so that long renders don't drift. */
class QvRenderPlayHead : public juce::AudioPlayHead
{
public:
    QvRenderPlayHead (double bpm, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }

    /** Moves the transport on by one block; does nothing while stopped. */
    void advance (int numSamples) noexcept;

    static constexpr int beatsPerBar = 4;

private:
    const double bpm;
    const double sampleRate;
    juce::int64 samplePosition = 0;
    bool playing = false;
};
