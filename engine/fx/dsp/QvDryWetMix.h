#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/fx/dsp/QvNodeRamp.h"

// A node's dry/wet stage: keeps a copy of each piece's input and adds it back under its own ramp
// after the processed piece has taken the wet ramp. Both ramps step once per sample.
class QvDryWetMix
{
public:
    QvDryWetMix (float initialDry, float initialWet) noexcept;

    // Any thread: a linear mix (dry 1 - x, wet x) or an equal-power one (the fast cosine and sine
    // of x pi / 2).
    void setLinear (float x) noexcept;
    void setEqualPower (float x) noexcept;

    // Makes room for numChannels x maxSamples of input; the ramps take the length and land on
    // their targets.
    void prepare (int numChannels, int maxSamples, int rampSteps);

    // The largest piece the copy holds: nothing before prepare.
    int getMaxChannels() const noexcept   { return (int) dryCopy.getNumChannels(); }
    int getMaxSamples() const noexcept    { return (int) dryCopy.getNumSamples(); }

    // Audio thread, for each piece: take over the newest targets, keep the input before processing
    // it, and mix after.
    void takeOverTargets() noexcept;
    void keepDry (const juce::dsp::AudioBlock<float>& input) noexcept;
    void mix (juce::dsp::AudioBlock<float>& piece) noexcept;

    // The two halves of mix, for a node that scales its wet signal after the wet ramp: reordering
    // the two products would move the output by a rounding step.
    void applyWet (juce::dsp::AudioBlock<float>& piece) noexcept;
    void addDry (juce::dsp::AudioBlock<float>& piece) noexcept;

    // The same, left out at full wet: one value drawn from the wet ramp decides and is not applied.
    void mixUnlessFullyWet (juce::dsp::AudioBlock<float>& piece) noexcept;

private:
    juce::dsp::AudioBlock<float> dryFor (const juce::dsp::AudioBlock<float>& piece) const noexcept;

    QvNodeRamp dryRamp, wetRamp;
    juce::HeapBlock<char> dryCopyMemory;
    juce::dsp::AudioBlock<float> dryCopy;

    JUCE_DECLARE_NON_COPYABLE (QvDryWetMix)
};
