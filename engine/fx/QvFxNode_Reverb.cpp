#include "engine/fx/QvFxNode_Reverb.h"

#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

namespace
{
constexpr float halfPi = 1.5707964f;

int stepsFor (double sampleRate, double seconds) noexcept
{
    return juce::jmax (0, (int) std::floor (sampleRate * seconds));
}
} // namespace

QvFxNode_Reverb::QvFxNode_Reverb()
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

QvFxNode_Reverb::~QvFxNode_Reverb() = default;

const juce::String QvFxNode_Reverb::getName() const { return "Reverb"; }

float QvFxNode_Reverb::decayForControl (float x) noexcept
{
    return 0.709f * std::sqrt (x) + 0.29f;
}

float QvFxNode_Reverb::dampingForControl (float x) noexcept
{
    constexpr float ln8 = 2.0794415f;
    return (juce::dsp::FastMathApproximations::exp (ln8 * (1.0f - x)) - 1.0f) / 7.0f;
}

void QvFxNode_Reverb::nodeParameterChanged (const juce::String& parameterId, float x)
{
    if (parameterId == "fx_rev_pre")         plateInput.preDelayRamp.setTargetValue (x);
    else if (parameterId == "fx_rev_dec")    plateTank.decayRamp.setTargetValue (decayForControl (x));
    else if (parameterId == "fx_rev_damp")   plateTank.dampingRamp.setTargetValue (dampingForControl (x));
    else if (parameterId == "fx_rev_gain")   gainRamp.setTargetValue (2.0f * std::pow (x, 1.2f) + 1.0f);
    else if (parameterId == "fx_rev_mix")
    {
        const auto a = x * halfPi;
        dryRamp.setTargetValue (juce::dsp::FastMathApproximations::cos (a));
        wetRamp.setTargetValue (juce::dsp::FastMathApproximations::sin (a));
    }
    // fx_rev_onoff: the chain switches the node. fx_rev_size: kept at its default, nothing reads it.
}

//==================================================================================================
void QvFxNode_Reverb::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    plateInput.prepare (sampleRate);
    plateTank.prepare (sampleRate);

    for (auto* ramp : { &dryRamp, &wetRamp, &gainRamp })
        ramp->prepare (stepsFor (sampleRate, 0.0004));

    const auto channels = (size_t) juce::jlimit (0, 2, nodeNumChannels);
    dryCopy = juce::dsp::AudioBlock<float> (dryCopyMemory, channels, (size_t) nodeBlockSize);
    spareChannel = juce::dsp::AudioBlock<float> (spareMemory, 1, (size_t) nodeBlockSize);

    reset();
}

void QvFxNode_Reverb::releaseResources() {}

void QvFxNode_Reverb::reset()
{
    clearTails();
    dryCopy.clear();
}

void QvFxNode_Reverb::clearTails()
{
    // Ramps and the pre-delay setting stay; both tank LFOs restart at phase 0.
    plateInput.clear();
    plateTank.clear();
}

//==================================================================================================
void QvFxNode_Reverb::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    process (block);
}

void QvFxNode_Reverb::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    process (block);
}

void QvFxNode_Reverb::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    processInPieces (block, (int) dryCopy.getNumChannels(), (int) dryCopy.getNumSamples(), [this] (juce::dsp::AudioBlock<float>& piece)
    {
        for (auto* ramp : { &dryRamp, &wetRamp, &gainRamp })
            ramp->takeOverTarget();

        const auto numSamples = (int) piece.getNumSamples();
        auto dry = dryCopy.getSubsetChannelBlock (0, piece.getNumChannels()).getSubBlock (0, piece.getNumSamples());
        dry.copyFrom (piece);

        auto* left = piece.getChannelPointer (0);
        auto* right = piece.getNumChannels() > 1 ? piece.getChannelPointer (1) : spareChannel.getChannelPointer (0);

        // The plate is fed the sum of both inputs, so a source on either side reverberates.
        if (piece.getNumChannels() > 1)
        {
            juce::FloatVectorOperations::add (left, right, numSamples);
            juce::FloatVectorOperations::multiply (left, 0.5f, numSamples);
        }

        plateInput.process (left, numSamples);
        juce::FloatVectorOperations::copy (right, left, numSamples);
        plateTank.process (left, right, numSamples);

        dry.multiplyBy (dryRamp.get());
        piece.multiplyBy (wetRamp.get());
        piece.multiplyBy (gainRamp.get());
        piece.add (dry);

        if (! blockIsFinite (piece))
            clearTails();
    });
}
