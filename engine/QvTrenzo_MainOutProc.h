#pragma once

#include <atomic>

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvLimiter.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/rt/QvRelaxed.h"

// Output stage, the last of the audio path: stereo width, output gain, the look-ahead limiter and
// output level, in this order. The limiter's 1 ms look-ahead delays the signal at all times and is
// reported as latency.
class QvTrenzo_MainOutProc : public QvCorvixProcBase
{
public:
    QvTrenzo_MainOutProc();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using QvCorvixProcBase::processBlock;
    void reset() override;

    /** The stage's settings, in the order of their IDs below; they take plain values. */
    enum OutputParameter { widthParameter, gainParameter, levelParameter, limiterParameter, numOutputParameters };
    static constexpr const char* parameterIds[numOutputParameters] = { "out_width", "out_gain", "out_lev", "out_limit" };

    void nodeParameterChanged (int parameterIndex, float value) override;
    int nodeParameterIndexOf (const juce::String& parameterId) const override { return outputParameterOf (parameterId); }
    /** The OutputParameter of an ID, or -1: a string search, never on the audio thread. */
    static int outputParameterOf (const juce::String& parameterId);

    // Mid/side width: 0 is mono, 1 leaves the signal, up to 1.99 widens. One ramp step per block.
    class WidthStage
    {
    public:
        void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
        void reset() noexcept;
        void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

        float c0 = 0.5f, c1 = 0.5f;   // mid and side factors
        QvNodeRamp widthRamp { 1.0f };
    };

    static float levelDecibelsForControl (float x) noexcept;     // 60 x^0.4 - 60

    // True when the last block came out non-finite and was replaced by silence. Audio thread.
    bool silencedLastBlock() const noexcept { return silenced; }

    std::atomic<bool> limiterOn { false };

private:
    enum StageIndex { widthIndex, gainIndex, limiterIndex, levelIndex };

    void takeOverSettings() noexcept;

    juce::dsp::ProcessorChain<WidthStage, juce::dsp::Gain<float>, QvLimiter, juce::dsp::Gain<float>> stages;

    QvRelaxed<float> pendingGain { 1.0f }, pendingLevel { 1.0f };
    bool silenced = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_MainOutProc)
};
