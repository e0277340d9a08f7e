#pragma once

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvIirCascade.h"
#include "engine/fx/dsp/QvNodeRamp.h"

// Three-band EQ, node 0: a low bell, a mid bell and a high shelf in series, each -14 to +14 dB on a
// logarithmic frequency range. Gains and frequencies glide one step per processed block, and a
// band's coefficients are rebuilt in place while one of its ramps moves.
class QvFxNode_3BandEQ : public QvCorvixProcBase
{
public:
    QvFxNode_3BandEQ();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processContext (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, loGainParameter, midGainParameter, hiGainParameter, loFreqParameter,
        midFreqParameter, hiFreqParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;

    static constexpr float loFreqMin = 20.0f,    loFreqMax = 300.0f;
    static constexpr float midFreqMin = 160.0f,  midFreqMax = 10000.0f;
    static constexpr float hiFreqMin = 1000.0f,  hiFreqMax = 20000.0f;

private:
    void takeOverTargets() noexcept;
    void updateCoefficients (bool rebuildAll) noexcept;
    void processPieces (juce::dsp::AudioBlock<float>& block, bool bypassed) noexcept;
    float bandFrequency (float frequency) const noexcept;

    QvIirCascade<3, 2> eqBands;   // low bell, mid bell, high shelf

    QvNodeRamp loGainRamp { 1.0f }, midGainRamp { 1.0f }, hiGainRamp { 1.0f };
    QvNodeRamp loFreqRamp { 100.0f }, midFreqRamp { 100.0f }, hiFreqRamp { 100.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_3BandEQ)
};
