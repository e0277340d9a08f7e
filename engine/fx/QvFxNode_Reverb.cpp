/*
 * Turns the input into a mono feed for a plate and mixes the plate's stereo output with the dry
 * signal. Each piece passes from the dry copy through plateInput and then plateTank, both working
 * in place on the block's own channels. Wet gain and mix levels follow through ramps whose targets
 * are taken over at the start of a piece.
 */
#include "engine/fx/QvFxNode_Reverb.h"

#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

QvFxNode_Reverb::QvFxNode_Reverb()
    : QvCorvixProcBase ("Reverb")
{
    nodeBlockSize = 10;
    nodeSampleRate = 44100.0;

    addNodeParameter ("fx_rev_onoff", "Reverb On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_rev_pre", "Reverb Pre", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_rev_size", "Reverb Size", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_rev_dec", "Reverb Decay", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_rev_damp", "Reverb Damp", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_rev_gain", "Reverb Gain", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_rev_mix", "Reverb Mix", 0.0f, 1.0f, 0.5f);
}

float QvFxNode_Reverb::decayForControl (float x) noexcept
{
    // The result is used as a gain inside the tank's loop, so it has to stay below 1: x = 0.25
    // gives 0.3545 + 0.29 = 0.6445.
    return 0.709f * std::sqrt (x) + 0.29f;
}

float QvFxNode_Reverb::dampingForControl (float x) noexcept
{
    constexpr float ln8 = 2.0794415f;
    // This is (8^(1 - x) - 1) / 7; x = 0.5 gives about 0.26. The tank reads it as how far its
    // low-pass is open, so a higher control darkens the tail. The exponent stays within 0 to 2.08,
    // where the approximation is accurate.
    return (juce::dsp::FastMathApproximations::exp (ln8 * (1.0f - x)) - 1.0f) / 7.0f;
}

void QvFxNode_Reverb::nodeParameterChanged (int parameterIndex, float x)
{
    switch (parameterIndex)
    {
        case preDelayParameter:  plateInput.preDelayRamp.setTargetValue (x); break;
        case decayParameter:     plateTank.decayRamp.setTargetValue (decayForControl (x)); break;
        case dampingParameter:   plateTank.dampingRamp.setTargetValue (dampingForControl (x)); break;
        // From 1 at x = 0 to 3 at x = 1, with about 1.87 at 0.5. The exact 1 at zero allows the
        // single-pass mix in processAudioBlock.
        case gainParameter:      gainRamp.setTargetValue (2.0f * std::pow (x, 1.2f) + 1.0f); break;
        case dryWetParameter:    dryWet.setEqualPower (x); break;
        // On/off: the chain switches the node. Size: kept at its default, nothing reads it.
        default:                 break;
    }
}

//==================================================================================================
void QvFxNode_Reverb::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    plateInput.prepare (sampleRate);
    plateTank.prepare (sampleRate);

    gainRamp.prepare (rampStepsFor (sampleRate));
    dryWet.prepare (juce::jlimit (0, 2, nodeNumChannels), nodeBlockSize, rampStepsFor (sampleRate));
    // Stands in for the right channel of a mono piece, so it must hold as many samples as dryWet
    // lets through at once.
    spareChannel = juce::dsp::AudioBlock<float> (spareMemory, 1, (size_t) nodeBlockSize);

    reset();
}

void QvFxNode_Reverb::reset()
{
    clearTails();
}

void QvFxNode_Reverb::clearTails()
{
    // Ramps and the pre-delay setting stay; both tank LFOs restart at phase 0.
    plateInput.clear();
    plateTank.clear();
}

//==================================================================================================
void QvFxNode_Reverb::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    processInPieces (block, dryWet.getMaxChannels(), dryWet.getMaxSamples(), [this] (juce::dsp::AudioBlock<float>& piece)
    {
        gainRamp.takeOverTarget();
        dryWet.takeOverTargets();
        // Taken before the channels become the plate's work buffers, or the dry signal would be
        // lost.
        dryWet.keepDry (piece);

        const auto numSamples = (int) piece.getNumSamples();
        auto* left = piece.getChannelPointer (0);
        // The tank writes two outputs; for a mono piece the right one lands in the spare channel
        // and is not heard.
        auto* right = piece.getNumChannels() > 1 ? piece.getChannelPointer (1) : spareChannel.getChannelPointer (0);

        // The plate is fed the sum of both inputs, so a source on either side reverberates.
        if (piece.getNumChannels() > 1)
        {
            juce::FloatVectorOperations::add (left, right, numSamples);
            // Halving keeps equal inputs at their level: 0.6 on both sides gives 0.6, and 0.6 on
            // one side gives 0.3.
            juce::FloatVectorOperations::multiply (left, 0.5f, numSamples);
        }

        plateInput.process (left, numSamples);
        // Both branches start from the same feed; the left and right outputs differ through the
        // branches' own lengths.
        juce::FloatVectorOperations::copy (right, left, numSamples);
        plateTank.process (left, right, numSamples);

        if (gainRamp.restsAtOne())
        {
            dryWet.mix (piece);
        }
        else
        {
            // The gain must scale the wet signal alone, so the dry signal is added only after it.
            dryWet.applyWet (piece);
            gainRamp.applyTo (piece);
            dryWet.addDry (piece);
        }

        if (! blockIsFinite (piece))
            clearTails();
    });
}
