#pragma once

#include <array>
#include <atomic>

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/QvRingLine.h"
#include "engine/fx/dsp/QvSlewSmoother.h"
#include "engine/rt/QvChangeFlag.h"

// Delay, node 5: a stereo delay of up to one second per side, free (30 ms to 1 s) or locked to the
// host tempo in 22 note values, with gliding time changes, cross-feedback, feedback filters and a
// soft clipper that keeps even a feedback above 1 bounded.
class QvFxNode_Delay : public QvCorvixProcBase
{
public:
    QvFxNode_Delay();

    enum Side { left = 0, right = 1 };

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, timeLeftParameter, syncLeftParameter, timeRightParameter, syncRightParameter,
        feedbackParameter, crossParameter, highPassParameter, lowPassParameter, gainParameter,
        dryWetParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;
    void setTempo (float bpm) override;
    void clearTails() override;

    // Audio thread (and prepare): converts a time control into the side's target time and dips
    // the level written into the line.
    void updateDelayTime (float v, Side side) noexcept;

    // The synced note values: K is the length in seconds times the tempo; index 0 "1/128" to 21 "1/1".
    static constexpr int numSyncValues = 22;
    static float syncFactor (int index) noexcept;
    static int syncIndexForControl (float v) noexcept;
    static float freeTimeForControl (float v) noexcept;   // seconds, 30 ms to 1 s

    // Current state, for tests and displays on the audio thread.
    float getDelayTime (Side side) const noexcept   { return delayTime[side]; }
    int getDelayLength() const noexcept             { return delayLine.length; }
    int getDelayInt (Side side) const noexcept      { return delayInt[side]; }

private:
    void processCore (juce::dsp::AudioBlock<float>& block, float writeGain) noexcept;
    template <int numChannels>
    void runLine (juce::dsp::AudioBlock<float>& block, float writeGain, float feedback, float cross) noexcept;
    void takeOverControls() noexcept;
    void updateFilters (bool force) noexcept;

    // Written by the parameter thread; the audio thread turns them into times at its next block.
    std::atomic<bool> syncOn[2] { { false }, { false } };
    std::atomic<float> timeParam[2] { { 0.5f }, { 0.5f } };
    QvChangeFlag timeChanged[2];

    float delayTime[2] = { 0.3f, 0.3f };
    float lastTime[2] = { -1.0f, -1.0f };

    QvRingLine delayLine;
    int delayInt[2] = { 1, 1 };
    float delayFrac[2] = { 0.0f, 0.0f };

    juce::HeapBlock<char> timeBlockMemory;
    juce::dsp::AudioBlock<float> timeBlock;
    QvSlewSmoother delaySlew;

    QvOnePoleFilter lpFilter { 15000.0f }, hpFilter { 20.0f };

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> duckRamp { 1.0f };   // audio thread only
    QvNodeRamp gainRamp { 1.0f }, feedbackRamp { 0.5f }, crossRamp { 0.0f };
    QvNodeRamp hpRamp { 0.0f }, lpRamp { 1.0f };
    QvDryWetMix dryWet { 0.7071068f, 0.7071068f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Delay)
};
