#include "engine/fx/dsp/QvLimiter.h"

#include "engine/fx/dsp/QvPreDelayLine.h"

#include <cmath>

void QvLimiter::FastEnvelope::update() noexcept
{
    const auto value = std::pow (0.01f, 1.0f / (time * sampleRate));
    coefficient = std::isfinite (value) ? value : 0.009f;
}

QvLimiter::QvLimiter() = default;

void QvLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    limiterSpec = spec;

    attackEnv.setSampleRate ((float) spec.sampleRate);
    releaseEnv.setSampleRate ((float) spec.sampleRate);

    const auto length = (size_t) juce::jmax (ringSize, (int) spec.maximumBlockSize);
    delayRing = juce::dsp::AudioBlock<float> (ringMemory, (size_t) maxChannels, (size_t) ringSize);
    detector = juce::dsp::AudioBlock<float> (detectorMemory, 1, length);
    gainCurve = juce::dsp::AudioBlock<float> (gainMemory, 1, length);
    candidatePeaks.allocate ((size_t) ringSize, true);
    candidateTimes.allocate ((size_t) ringSize, true);

    // 44 samples at 44.1 kHz, 48 at 48 kHz; at least one, and never beyond the ring.
    holdSamples = juce::jlimit (1, ringMask, (int) (attackEnv.getSampleRate() * 0.001f));

    attackEnv.setTime (0.001f);
    releaseEnv.setTime (0.01f);

    ceilingDb = -0.1f;
    ceilingGain = std::pow (10.0f, 0.05f * ceilingDb);

    reset();
}

void QvLimiter::reset() noexcept
{
    delayRing.clear();
    detector.clear();
    gainCurve.clear();
    candidateHead = numCandidates = 0;
    sampleClock = 0;
    writePos = 0;
    heldPeak = envelope = ceilingGain;
}

void QvLimiter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto block = context.getOutputBlock();
    const auto numSamples = juce::jmin ((int) block.getNumSamples(), getMaxBlockSize());
    const auto numChannels = (int) juce::jmin (block.getNumChannels(), (size_t) maxChannels);

    if (numSamples <= 0 || numChannels <= 0)
        return;

    auto* peaks = detector.getChannelPointer (0);
    auto* gains = gainCurve.getChannelPointer (0);

    juce::FloatVectorOperations::abs (peaks, block.getChannelPointer (0), numSamples);

    if (numChannels == 2)
        for (int i = 0; i < numSamples; ++i)
            peaks[i] = juce::jmax (peaks[i], std::abs (block.getSample (1, i)));

    if (! std::isfinite (envelope))
        envelope = 0.0f;

    const auto attack = attackEnv.getCoefficient();
    const auto release = releaseEnv.getCoefficient();

    // Local copies, written back once: a sample written through a float pointer could be any of
    // the members as far as the compiler knows, so members would be reloaded on every sample.
    auto* const peaksOfCandidates = candidatePeaks.get();
    auto* const timesOfCandidates = candidateTimes.get();
    const auto mask = ringMask;
    const auto hold = holdSamples;
    const auto ceiling = ceilingGain;
    auto head = candidateHead, count = numCandidates;
    auto clock = sampleClock;
    auto env = envelope;
    auto held = heldPeak;
    auto write = writePos;
    float* rings[maxChannels] {};
    float* outputs[maxChannels] {};

    for (int channel = 0; channel < numChannels; ++channel)
    {
        rings[channel] = delayRing.getChannelPointer ((size_t) channel);
        outputs[channel] = block.getChannelPointer ((size_t) channel);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        // Written so that a NaN detector value counts as no peak.
        const auto p = peaks[i] > ceiling ? peaks[i] : ceiling;

        // Sliding maximum: a new peak retires the smaller ones before it, and a peak leaves once
        // its sample has left the delay.
        while (count > 0 && peaksOfCandidates[(head + count - 1) & mask] <= p)
            --count;

        const auto slot = (head + count++) & mask;
        peaksOfCandidates[slot] = p;
        timesOfCandidates[slot] = clock;

        while (clock - timesOfCandidates[head] > (juce::uint32) hold)
        {
            head = (head + 1) & mask;
            --count;
        }

        held = peaksOfCandidates[head];
        ++clock;

        const auto m = held;
        env = m + (env - m) * (m > env ? attack : release);
        gains[i] = ceiling / env;
    }

    // The look-ahead delay, apart from the envelope's loop, where its runs vectorise. Every
    // channel's ring starts at the same position and ends at the same one.
    const auto start = write;

    // The gain curve is applied as the delay hands each sample out, unless bypassed.
    for (int channel = 0; channel < numChannels; ++channel)
    {
        write = start;

        if (context.isBypassed)
            QvPreDelayLine::delayInPlace (rings[channel], ringSize, write, hold, outputs[channel], numSamples);
        else
            QvPreDelayLine::delayInPlace (rings[channel], ringSize, write, hold, outputs[channel], numSamples, gains);
    }

    candidateHead = head;
    numCandidates = count;
    sampleClock = clock;
    envelope = env;
    heldPeak = held;
    writePos = write;
}
