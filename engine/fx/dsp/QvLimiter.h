#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/fx/dsp/EnvDetectorForLimiter.h"

// Look-ahead peak limiter with a -0.1 dB ceiling. The signal always runs through a delay of
// holdSamples (1 ms), also while bypassed, so switching the limiter never moves the audio in time;
// bypassed, the gain curve alone is skipped.
//
// The envelope chases the largest peak of the newest holdSamples + 1 samples: every sample still
// waiting in the delay and the one leaving it. A held peak that merely timed out would let the
// envelope release while larger samples were still on their way, and sines would pass the
// ceiling (up to +0.28 dBFS at 210 Hz with 12 dB of gain).
class QvLimiter
{
public:
    // Follower whose gap to the target shrinks to 1 % over the set time.
    class FastEnvelope : public EnvDetectorForLimiter
    {
    public:
        using EnvDetectorForLimiter::EnvDetectorForLimiter;
        void update() noexcept override;
    };

    QvLimiter();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    int getHoldSamples() const noexcept      { return holdSamples; }
    int getMaxBlockSize() const noexcept     { return (int) gainCurve.getNumSamples(); }
    float getCeilingGain() const noexcept    { return ceilingGain; }
    float getAttackCoefficient() const noexcept  { return attackEnv.getCoefficient(); }
    float getReleaseCoefficient() const noexcept { return releaseEnv.getCoefficient(); }

    static constexpr int ringSize = 1024;
    static constexpr int maxChannels = 2;

private:
    juce::dsp::ProcessSpec limiterSpec { 1000.0, 10, 2 };
    float ceilingDb = 0.0f;
    float ceilingGain = 1.0f;
    int holdSamples = 1;
    float heldPeak = 1.0f;
    FastEnvelope attackEnv { 0.001f, 1000.0f };
    FastEnvelope releaseEnv { 0.01f, 1000.0f };
    float envelope = 1.0f;
    const int ringMask = ringSize - 1;
    int writePos = 0;

    juce::HeapBlock<char> ringMemory, detectorMemory, gainMemory;
    juce::dsp::AudioBlock<float> delayRing, detector, gainCurve;

    // The held peaks' candidates: peaks in falling order with the sample clock at which each came in.
    juce::HeapBlock<float> candidatePeaks;
    juce::HeapBlock<juce::uint32> candidateTimes;
    int candidateHead = 0, numCandidates = 0;
    juce::uint32 sampleClock = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvLimiter)
};
