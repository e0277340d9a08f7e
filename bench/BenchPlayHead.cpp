/*
 * Derives every position field from one sample counter, so seconds, quarter notes and bars can't
 * drift apart. The counter moves only through advance, and only while playing.
 */
#include "BenchPlayHead.h"

BenchPlayHead::BenchPlayHead (double bpmToUse, double sampleRateToUse)
    : bpm (bpmToUse), sampleRate (sampleRateToUse)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> BenchPlayHead::getPosition() const
{
    PositionInfo info;
    const auto seconds = (double) samplePosition / sampleRate;
    const auto ppq = seconds * bpm / 60.0;

    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppq);
    // At ppq 5.5, floor (1.375) is 1: the bar started at 4.0 and the zero-based bar count is 1.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setBarCount ((juce::int64) std::floor (ppq / 4.0));
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void BenchPlayHead::advance (int numSamples) noexcept
{
    if (playing)
        samplePosition += numSamples;
}
