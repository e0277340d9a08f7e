#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

// Filters of one order in series, on one or two channels, computed as juce::dsp::IIR::Filter
// computes them (transposed direct form II, the states snapped to zero after every call) with the
// coefficients held the same way, so the output is the same to the bit. All stages and both
// channels run in one pass over the samples: each filter waits on its own previous output, and
// side by side their waits overlap instead of adding up.
template <int numStages, int order>
class QvIirCascade
{
public:
    static_assert (order == 1 || order == 2, "first- and second-order stages only");

    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    QvIirCascade();

    /** A stage's coefficients, assigned in place (`cascade.coefficients (0) = ArrayCoefficients::...`):
        no new object on the audio thread. An assignment must keep the order. */
    Coefficients& coefficients (int stage) noexcept { return *stages[(size_t) stage]; }

    void reset() noexcept;

    /** Filters the block in place, on its first two channels at most. A bypassed block passes
        every stage's input through while its states still run, as a bypassed JUCE chain does. */
    void process (juce::dsp::AudioBlock<float>& block, bool bypassed = false) noexcept;

private:
    template <int numChannels, bool bypassed>
    void run (juce::dsp::AudioBlock<float>& block) noexcept;

    static constexpr auto stageCount = (size_t) numStages, stateCount = (size_t) order;

    std::array<Coefficients::Ptr, stageCount> stages;
    float states[2][stageCount][stateCount] {};

    JUCE_DECLARE_NON_COPYABLE (QvIirCascade)
};
