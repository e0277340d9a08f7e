#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** Per-channel peak and RMS of a finished render, for the render host's report. */
class QvRenderLevels
{
public:
    struct Channel
    {
        float peak = 0.0f;
        float rms = 0.0f;
        int nonFinite = 0;  // NaN or infinite samples; peak and RMS skip them
    };

    explicit QvRenderLevels (const juce::AudioBuffer<float>& render);

    const std::vector<Channel>& getChannels() const noexcept { return channels; }
    bool isSilent() const noexcept;
    int getNonFiniteCount() const noexcept;

    /** One line per channel: peak and RMS in dBFS and as linear values. */
    juce::String describe() const;

    static juce::String toDbfs (float linear);

private:
    std::vector<Channel> channels;
};
