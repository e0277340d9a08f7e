/*
 * Computes a host's transport position from an anchor plus the whole samples moved since.
 * advance() adds to that count and moves the anchor only when the loop wraps. Changes of tempo or
 * sample rate call reanchor() first, because converting samples to quarter notes depends on both.
 * Quarter notes and timeline samples have separate anchors, so each keeps its own value through
 * such a change.
 */
#include "FakePlayHead.h"

#include <cmath>
#include <stdexcept>

namespace qvtest
{
juce::Optional<juce::AudioPlayHead::PositionInfo> FakePlayHead::getPosition() const
{
    if (! providesPosition)
        return {};

    const auto ppq = getPpqPosition();

    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { timeSigNumerator, timeSigDenominator });
    info.setTimeInSamples (getTimeInSamples());
    info.setTimeInSeconds (getTimelineSamples() / sampleRate);
    info.setPpqPosition (ppq);
    // In 6/8 a bar is 3 quarter notes, so position 7.5 gives a bar start of 6 and a bar count of
    // 2.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / beatsPerBar()) * beatsPerBar());
    info.setBarCount ((juce::int64) std::floor (ppq / beatsPerBar()));
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (looping);
    info.setLoopPoints (LoopPoints { loopStartPpq, loopEndPpq });
    return info;
}

double FakePlayHead::getPpqPosition() const noexcept
{
    return anchorPpq + samplesToPpq ((double) samplesSinceAnchor);
}

juce::int64 FakePlayHead::getTimeInSamples() const noexcept
{
    return (juce::int64) std::llround (getTimelineSamples());
}

void FakePlayHead::reanchor()
{
    // Both positions are derived from samplesSinceAnchor, so it is cleared last.
    anchorPpq = getPpqPosition();
    anchorTimelineSamples = getTimelineSamples();
    samplesSinceAnchor = 0;
}

void FakePlayHead::setSampleRate (double newSampleRate)
{
    // Written as a negated comparison so that NaN is rejected too.
    if (! (newSampleRate > 0.0))
        throw std::invalid_argument ("sample rate must be positive");

    reanchor();
    // Keeps the time in seconds: 44100 samples at 44.1 kHz become 48000 at 48 kHz.
    anchorTimelineSamples *= newSampleRate / sampleRate;
    sampleRate = newSampleRate;
}

void FakePlayHead::setBpm (double newBpm)
{
    if (! (newBpm > 0.0))
        throw std::invalid_argument ("tempo must be positive");

    // Must come before the new tempo is stored, or samples already played would be converted at
    // the new tempo and the position would jump.
    reanchor();
    bpm = newBpm;
}

void FakePlayHead::setTimeSignature (int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        throw std::invalid_argument ("time signature must be positive");

    timeSigNumerator = numerator;
    timeSigDenominator = denominator;
}

void FakePlayHead::setLoopPpq (double startPpq, double endPpq)
{
    if (! (endPpq > startPpq))
        throw std::invalid_argument ("loop end must lie after loop start");

    loopStartPpq = startPpq;
    loopEndPpq = endPpq;
}

void FakePlayHead::setPositionPpq (double ppq)
{
    // Relocating puts the timeline where a steady tempo from zero would have it.
    anchorPpq = ppq;
    anchorTimelineSamples = ppqToSamples (ppq);
    samplesSinceAnchor = 0;
}

void FakePlayHead::advance (int numSamples)
{
    if (numSamples < 0)
        throw std::invalid_argument ("a transport cannot move backwards by a block");

    if (! playing || numSamples == 0)
        return;

    const auto before = getPpqPosition();
    samplesSinceAnchor += numSamples;
    samplesElapsed += numSamples;
    const auto after = getPpqPosition();
    const auto loopLength = loopEndPpq - loopStartPpq;

    if (! looping || loopLength <= 0.0 || before >= loopEndPpq || after < loopEndPpq)
        return;

    // A block that ends exactly on the loop end must still wrap, to the loop start.
    const auto wrapped = loopStartPpq + std::fmod (after - loopStartPpq, loopLength);
    // With a loop from 0 to 16 at 120 bpm and 44.1 kHz, reaching 16.25 wraps to 0.25 and takes
    // 352800 samples off the timeline. It is worked out before the anchors change, because
    // getTimelineSamples() reads them.
    const auto timeline = getTimelineSamples() - ppqToSamples (after - wrapped);
    anchorPpq = wrapped;
    anchorTimelineSamples = timeline;
    samplesSinceAnchor = 0;
}
} // namespace qvtest
