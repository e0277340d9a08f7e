#pragma once

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/fx/dsp/QvPlateInput.h"
#include "engine/fx/dsp/QvPlateTank.h"

// Plate reverb, node 6: a figure-eight plate with a mono input section (pre-delay, bandwidth
// low-pass, four diffusers) and a tank of two cross-coupled branches whose outputs are the left and
// right wet signals; pre-delay, decay, damping, wet gain and an equal-power mix.
class QvFxNode_Reverb : public QvCorvixProcBase
{
public:
    QvFxNode_Reverb();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, preDelayParameter, sizeParameter, decayParameter, dampingParameter,
        gainParameter, dryWetParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;
    void clearTails() override;

    static float decayForControl (float x) noexcept;     // 0.29 to 0.999
    static float dampingForControl (float x) noexcept;   // 1 at 0, 0 at 1

    const QvPlateInput& getPlateInput() const noexcept  { return plateInput; }
    const QvPlateTank& getPlateTank() const noexcept    { return plateTank; }

private:
    QvPlateInput plateInput;
    QvPlateTank plateTank;

    juce::HeapBlock<char> spareMemory;
    juce::dsp::AudioBlock<float> spareChannel;
    QvNodeRamp gainRamp { 1.0f };
    QvDryWetMix dryWet { 0.7071068f, 0.7071068f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Reverb)
};
