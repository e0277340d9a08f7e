/*
 * Turns a running sample count into the tempo, beat and bar position that a hosted plug-in asks
 * for, recomputing it from that count on each request.
 */
#include "QvRenderPlayHead.h"
#include <cmath>

QvRenderPlayHead::QvRenderPlayHead (double bpmToUse, double sampleRateToUse)
    : bpm (bpmToUse), sampleRate (sampleRateToUse)
{
    jassert (bpm > 0.0 && sampleRate > 0.0);
}

void QvRenderPlayHead::advance (int numSamples) noexcept
{
    if (playing)
        samplePosition += numSamples;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> QvRenderPlayHead::getPosition() const
{
    // At 120 bpm and 48000 Hz, 96000 samples are 2 s or ppq 4: bar 1, counted from 0, which starts
    // at ppq 4.
    const auto seconds = (double) samplePosition / sampleRate;
    const auto ppq = seconds * bpm / 60.0;
    const auto bar = (juce::int64) std::floor (ppq / beatsPerBar);

    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart ((double) (bar * beatsPerBar));
    info.setBarCount (bar);
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}
