#pragma once

#include <atomic>

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/QvPhaseLfo.h"
#include "engine/fx/dsp/QvRingLine.h"
#include "engine/fx/dsp/QvSlewSmoother.h"

// Comb, node 4: a short stereo delay (0.15 to 15 ms) swept by an LFO through one of two window
// shapes, fed back through a 55 Hz high-pass and a 7 kHz low-pass with a selectable polarity, and
// mixed equal-power with the dry input.
class QvFxNode_ModFX : public QvCorvixProcBase
{
public:
    QvFxNode_ModFX();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processContext (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, rateParameter, waveParameter, depthParameter, widthParameter, delayParameter,
        feedbackParameter, polarityParameter, dryWetParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;
    void clearTails() override;

    // The LFO rate for a rate control x: 0.05 Hz at 0, 1 Hz at 0.5, 20 Hz at 1.
    static float rateForControl (float x) noexcept;

    // Current state, for tests and displays on the audio thread.
    int getCombLength() const noexcept              { return combLine.length; }
    int getDelayInt (int channel) const noexcept    { return delayInt[channel]; }
    float getDelayFrac (int channel) const noexcept { return delayFrac[channel]; }
    float getLfoPhase() const noexcept              { return lfo.phase; }

private:
    void process (juce::dsp::AudioBlock<float>& block, float wetGain) noexcept;
    void processCore (juce::dsp::AudioBlock<float>& block, float wetGain) noexcept;
    template <int numChannels>
    void runLine (juce::dsp::AudioBlock<float>& block, float* const* phases, const float* smoothedControl,
                  float depth, float feedbackGain, float wetGain) noexcept;
    void takeOverTargets() noexcept;

    QvNodeRamp depthRamp { 0.5f }, feedbackRamp { 0.5f }, polarityRamp { 2.0f }, widthRamp { 0.0f };
    QvDryWetMix dryWet { 0.5f, 0.5f };

    std::atomic<float> delayControl { 0.3f };
    int controlCountdown = 0;
    float samplesPerMs = 44.1f;
    float maxBaseDelay = 1323.0f;

    QvRingLine combLine;
    int delayInt[2] = { 1, 1 };
    float delayFrac[2] = { 0.0f, 0.0f };

    QvOnePoleFilter hpFilter { 55.0f }, lpFilter { 7000.0f };

    juce::HeapBlock<char> timeBlockMemory, phaseBlockMemory;
    juce::dsp::AudioBlock<float> timeBlock, phaseBlock;
    QvSlewSmoother delaySlew;

    QvPhaseLfo lfo;
    std::atomic<int> waveIndex { 0 };
    juce::dsp::LookupTableTransform<float> windows[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_ModFX)
};
