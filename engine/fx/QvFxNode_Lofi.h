#pragma once

#include <array>
#include <atomic>

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/fx/dsp/QvHighLowFilters.h"
#include "engine/fx/dsp/QvLevelQuotients.h"
#include "engine/rt/QvChangeFlag.h"

// Lo-fi, node 2: a bit-depth reducer with four quantiser modes (plain, noise-shaped, dithered,
// gentle noise-shaped), dither noise, a sample-and-hold decimator at high rates in the shaped modes,
// output gain, a first-order high-pass and low-pass, and a dry/wet mix.
class QvFxNode_Lofi : public QvCorvixProcBase
{
public:
    QvFxNode_Lofi();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processContext (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter
    {
        onOffParameter, modeParameter, bitsParameter, gainParameter, highPassParameter,
        lowPassParameter, dryWetParameter
    };
    void nodeParameterChanged (int parameterIndex, float value) override;

private:
    // Level staging around the quantiser: before it, after it in modes 0 and 1, after it in 2 and 3.
    struct Gains { float beforeQuantiser, afterModesZeroOne, afterModesTwoThree; };

    void process (juce::dsp::AudioBlock<float>& block, const Gains& gains) noexcept;
    // The level staging's gains are applied in the quantiser's own pass: the input taken times
    // inputGain, each output given times outputGain.
    void quantise (juce::dsp::AudioBlock<float>& block, int mode, float levels, float noiseScale,
                   float inputGain, float outputGain) noexcept;
    template <int numChannels, bool gentle>
    void quantiseShaped (float* const* samples, int numSamples, float bound, const float* noise,
                         float inputGain, float outputGain) noexcept;

    // Written by parameter changes; read once per block on the audio thread.
    std::atomic<int> lofiMode { 0 };
    QvChangeFlag lofiModeChanged;
    std::atomic<float> lofiLevels { 65535.0f };
    std::atomic<float> lofiNoiseScale { 0.001f };

    // Audio thread.
    std::array<float, 2> shapedIn {}, shapedOut {};
    static constexpr float lofiLeak = 0.95f;
    int holdFactor = 1;
    float heldSample = 0.0f;
    juce::Random noiseRandom { 1 };

    QvHighLowFilters lofiFilters;
    QvNodeRamp lofiGainRamp { 1.0f };
    QvDryWetMix dryWet { 0.0f, 1.0f };

    juce::HeapBlock<char> noiseMemory;
    juce::dsp::AudioBlock<float> noiseBuffer;
    juce::HeapBlock<juce::uint32> noiseDraws;
    QvLevelQuotients quotients;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Lofi)
};
