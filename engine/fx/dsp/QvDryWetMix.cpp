/*
 * Blends a processed piece with a stored copy of its input, each under its own gain ramp. For each
 * piece the targets are taken over, keepDry stores the input before processing overwrites it, and
 * mix joins the two. Steady gains take a single pass; while either ramp moves, applyWet and addDry
 * run one after the other and advance the ramps.
 */
#include "engine/fx/dsp/QvDryWetMix.h"

QvDryWetMix::QvDryWetMix (float initialDry, float initialWet) noexcept
    : dryRamp (initialDry), wetRamp (initialWet)
{
}

void QvDryWetMix::setLinear (float x) noexcept
{
    dryRamp.setTargetValue (1.0f - x);
    wetRamp.setTargetValue (x);
}

void QvDryWetMix::setEqualPower (float x) noexcept
{
    constexpr float halfPi = 1.5707964f;
    const auto a = x * halfPi;
    // x = 0.5 gives an angle of pi / 4 and both gains about 0.707, so their squares still sum to
    // about 1.
    dryRamp.setTargetValue (juce::dsp::FastMathApproximations::cos (a));
    wetRamp.setTargetValue (juce::dsp::FastMathApproximations::sin (a));
}

void QvDryWetMix::prepare (int numChannels, int maxSamples, int rampSteps)
{
    dryRamp.prepare (rampSteps);
    wetRamp.prepare (rampSteps);
    // Allocates, so it belongs off the audio thread; the block only points into dryCopyMemory,
    // which must live as long as it does.
    dryCopy = juce::dsp::AudioBlock<float> (dryCopyMemory, (size_t) numChannels, (size_t) maxSamples);
}

void QvDryWetMix::takeOverTargets() noexcept
{
    dryRamp.takeOverTarget();
    wetRamp.takeOverTarget();
}

juce::dsp::AudioBlock<float> QvDryWetMix::dryFor (const juce::dsp::AudioBlock<float>& piece) const noexcept
{
    // A view into the copy, not a new buffer: the piece must fit the channels and samples given to
    // prepare.
    return dryCopy.getSubsetChannelBlock (0, piece.getNumChannels()).getSubBlock (0, piece.getNumSamples());
}

void QvDryWetMix::keepDry (const juce::dsp::AudioBlock<float>& input) noexcept
{
    dryFor (input).copyFrom (input);
}

void QvDryWetMix::mix (juce::dsp::AudioBlock<float>& piece) noexcept
{
    auto& wet = wetRamp.get();
    auto& dry = dryRamp.get();

    if (wet.isSmoothing() || dry.isSmoothing())
    {
        applyWet (piece);
        addDry (piece);
        return;
    }

    // Steady gains: both halves in one pass, each sample's product and sum as the two passes form them.
    const auto wetGain = wet.getTargetValue(), dryGain = dry.getTargetValue();

    for (size_t c = 0; c < piece.getNumChannels(); ++c)
    {
        auto* out = piece.getChannelPointer (c);
        const auto* in = dryCopy.getChannelPointer (c);

        for (size_t i = 0; i < piece.getNumSamples(); ++i)
            out[i] = out[i] * wetGain + in[i] * dryGain;
    }
}

void QvDryWetMix::applyWet (juce::dsp::AudioBlock<float>& piece) noexcept
{
    wetRamp.applyTo (piece);
}

void QvDryWetMix::addDry (juce::dsp::AudioBlock<float>& piece) noexcept
{
    // The scaled copy is added as it is made: one pass, the same product and sum for each sample.
    const auto numChannels = piece.getNumChannels();
    const auto numSamples = piece.getNumSamples();
    auto& ramp = dryRamp.get();

    if (! ramp.isSmoothing())
    {
        const auto gain = ramp.getTargetValue();

        for (size_t c = 0; c < numChannels; ++c)
        {
            auto* out = piece.getChannelPointer (c);
            const auto* in = dryCopy.getChannelPointer (c);

            for (size_t i = 0; i < numSamples; ++i)
                out[i] += in[i] * gain;
        }

        return;
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        // Drawn once per sample and shared by the channels, hence samples in the outer loop; a
        // draw per channel would advance the ramp twice per stereo sample.
        const auto gain = ramp.getNextValue();

        for (size_t c = 0; c < numChannels; ++c)
            piece.getChannelPointer (c)[i] += dryCopy.getChannelPointer (c)[i] * gain;
    }
}

void QvDryWetMix::mixUnlessFullyWet (juce::dsp::AudioBlock<float>& piece) noexcept
{
    // At a steady 1 the piece stays as processed and the dry ramp is not advanced.
    if (wetRamp.getNextValue() < 1.0f)
        mix (piece);
}
