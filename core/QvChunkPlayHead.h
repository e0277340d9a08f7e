#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** The play head the engine reads. It forwards the host's current play head, moved on by the
    offset of the chunk being rendered when an oversized host block is split, so that every chunk
    sees its own musical position. */
class QvChunkPlayHead : public juce::AudioPlayHead
{
public:
    void setSampleRate (double rate) noexcept                 { sampleRate = rate; }
    /** Called at the start of every host block with the processor's current play head (may be null). */
    void setHostPlayHead (juce::AudioPlayHead* host) noexcept { hostPlayHead = host; offsetSamples = 0; }
    void setChunkOffset (int samples) noexcept                { offsetSamples = samples; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    juce::AudioPlayHead* hostPlayHead = nullptr;
    double sampleRate = 44100.0;
    int offsetSamples = 0;
};
