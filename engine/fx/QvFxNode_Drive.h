#pragma once

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/QvNodeRamp.h"

// Drive, node 3: a sine waveshaper whose drive folds the waveform at high settings, a level
// compensation, a first-order high-pass and low-pass, and a dry/wet mix.
class QvFxNode_Drive : public QvCorvixProcBase
{
public:
    QvFxNode_Drive();
    ~QvFxNode_Drive() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    void processContext (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    void nodeParameterChanged (const juce::String& parameterId, float value) override;

    // The shaping function: JUCE's fast Pade sine where it holds (|x| up to 3 pi / 2, which covers
    // every full-scale input), the argument wrapped into -pi..pi beyond that, where the rational
    // function would run off to large values.
    struct SineShaper
    {
        static float shape (float x) noexcept;

        float shaperScale = 0.31415927f;   // pi / 10
        float shaperLimit = 3.1415927f;    // pi
    };

private:
    using FirstOrder = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    void process (juce::dsp::AudioBlock<float>& block) noexcept;
    void updateFilters (bool rebuildAll) noexcept;
    void shape (juce::dsp::AudioBlock<float>& block, float drive) const noexcept;

    SineShaper sineShaper;

    QvNodeRamp driveRamp { 1.0f }, levelCompRamp { 1.0f }, lpRamp { 1.0f }, hpRamp { 0.0f };
    QvNodeRamp dryRamp { 0.0f }, wetRamp { 1.0f };

    juce::dsp::ProcessorChain<FirstOrder, FirstOrder> driveFilters;

    juce::HeapBlock<char> dryCopyMemory;
    juce::dsp::AudioBlock<float> dryCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Drive)
};
