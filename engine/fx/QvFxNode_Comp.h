#pragma once

#include <atomic>

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/rt/QvChangeFlag.h"

// Compressor, node 1: a feed-forward peak compressor with a linked stereo detector, an instant
// attack on the envelope, a smoothed gain, make-up gain and a dry/wet mix.
class QvFxNode_Comp : public QvCorvixProcBase
{
public:
    QvFxNode_Comp();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, thresholdParameter, ratioParameter, makeupParameter, attackParameter,
        releaseParameter, dryWetParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;

    // The control curves, in the units the node uses.
    static float thresholdForControl (float x) noexcept;    // linear factor, -60 to +6 dB
    static float ratioForControl (float x) noexcept;        // 1 to 55.24
    static float attackMsForControl (float x) noexcept;     // 0.3 to 99.9 ms
    static float releaseMsForControl (float x) noexcept;    // 10 to 999 ms
    static float coefficientFor (float timeMs, double sampleRate) noexcept; // gap to 1 % over the time

private:
    void applySettings() noexcept;
    void compress (juce::dsp::AudioBlock<float>& block) noexcept;

    // Written by parameter changes on their thread; the audio thread derives its fields from them at
    // the start of the next block.
    std::atomic<float> compThreshold { 1.0f };
    std::atomic<float> compRatio { 1.0f };
    std::atomic<float> attackMs, releaseMs;
    QvChangeFlag settingsChanged { true };

    // Audio thread.
    static constexpr float compUnityGain = 1.0f;
    float activeThreshold = 1.0f;
    float compInvRatio = 1.0f;
    float compExponent = 0.0f;
    float compGainScale = 1.0f;
    float compAttackCoef = 0.0f, compReleaseCoef = 0.0f, compFastReleaseCoef = 0.0f;
    float compEnvelope = 0.0f;
    float compGain = 1.0f;

    QvNodeRamp makeupRamp { 1.0f };
    QvDryWetMix dryWet { 0.0f, 1.0f };

    juce::HeapBlock<char> sideChainMemory;
    juce::dsp::AudioBlock<float> sideChain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Comp)
};
