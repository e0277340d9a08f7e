#pragma once

#include "engine/fx/QvCorvixProcBase.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvDryWetMix.h"
#include "engine/fx/dsp/QvHighLowFilters.h"

// Drive, node 3: a sine waveshaper whose drive folds the waveform at high settings, a level
// compensation, a first-order high-pass and low-pass, and a dry/wet mix.
class QvFxNode_Drive : public QvCorvixProcBase
{
public:
    QvFxNode_Drive();

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;
    /** The node parameters' indices, in the order the constructor adds them. */
    enum Parameter { onOffParameter, driveParameter, dryWetParameter, highPassParameter, lowPassParameter };
    void nodeParameterChanged (int parameterIndex, float value) override;

    // The shaping function: JUCE's fast Pade sine where it holds (|x| up to 3 pi / 2, which covers
    // every full-scale input), the argument wrapped into -pi..pi beyond that, where the rational
    // function would run off to large values.
    struct SineShaper
    {
        static float shape (float x) noexcept;
        static constexpr float unwrappedReach = 1.5f * juce::MathConstants<float>::pi;

        float shaperScale = 0.31415927f;   // pi / 10
        float shaperLimit = 3.1415927f;    // pi
    };

private:
    // Each output is taken times `level` in the same pass (the level compensation at rest).
    void shape (juce::dsp::AudioBlock<float>& block, float drive, float level) const noexcept;

    SineShaper sineShaper;

    QvNodeRamp driveRamp { 1.0f }, levelCompRamp { 1.0f };
    QvHighLowFilters driveFilters;
    QvDryWetMix dryWet { 0.0f, 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxNode_Drive)
};
