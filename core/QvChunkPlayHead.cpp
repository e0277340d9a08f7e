/*
 * Passes on the host's position with its sample, second and quarter-note times moved forward by
 * the chunk's offset.
 */
#include "core/QvChunkPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> QvChunkPlayHead::getPosition() const
{
    if (hostPlayHead == nullptr)
        return {};

    auto position = hostPlayHead->getPosition();

    if (! position.hasValue() || offsetSamples == 0 || sampleRate <= 0.0)
        return position;

    const auto offsetSeconds = offsetSamples / sampleRate;

    if (auto samples = position->getTimeInSamples())
        position->setTimeInSamples (*samples + offsetSamples);

    if (auto seconds = position->getTimeInSeconds())
        position->setTimeInSeconds (*seconds + offsetSeconds);

    // The quarter-note position moves at the host's tempo: 24000 samples at 48000 Hz are 0.5 s,
    // which at 120 bpm adds 1.0.
    if (auto bpm = position->getBpm())
        if (auto ppq = position->getPpqPosition())
            position->setPpqPosition (*ppq + offsetSeconds * *bpm / 60.0);

    return position;
}
