#include "engine/fx/QvFxNode_Drive.h"

#include "engine/fx/QvFxNode_Lofi.h"

#include <cmath>

namespace
{
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;
}

QvFxNode_Drive::QvFxNode_Drive()
{
    nodeBlockSize = 10;

    addNodeParameter ("fx_drive_onoff", "Drive On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_drive", "Drive Drive", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_dw", "Drive Dry/Wet", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_drive_hp", "Drive HP", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_lp", "Drive LP", 0.0f, 1.0f, 1.0f);

    // First-order filters from the start, so that preparing them never changes their order.
    constexpr double setUpRate = 44100.0;
    *driveFilters.get<0>().state = ArrayCoefficients::makeFirstOrderHighPass (setUpRate, QvFxNode_Lofi::highPassFrequency (0.0f));
    *driveFilters.get<1>().state = ArrayCoefficients::makeFirstOrderLowPass (setUpRate, QvFxNode_Lofi::lowPassFrequency (1.0f, setUpRate));

    for (auto* ramp : { &hpRamp, &lpRamp })
        ramp->prepare (rampStepsFor (setUpRate));
}

QvFxNode_Drive::~QvFxNode_Drive() = default;

const juce::String QvFxNode_Drive::getName() const { return "Drive"; }

//==================================================================================================
float QvFxNode_Drive::SineShaper::shape (float x) noexcept
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    if (std::abs (x) > 1.5f * pi)
        x -= twoPi * std::round (x / twoPi);

    return juce::dsp::FastMathApproximations::sin (x);
}

void QvFxNode_Drive::nodeParameterChanged (const juce::String& parameterId, float value)
{
    if (parameterId == "fx_drive_drive")
    {
        driveRamp.setTargetValue (1.0f + 29.0f * std::pow (value, 1.3f));
        levelCompRamp.setTargetValue (1.0f - 0.5f * value);
    }
    else if (parameterId == "fx_drive_lp")
    {
        lpRamp.setTargetValue (value);
    }
    else if (parameterId == "fx_drive_hp")
    {
        hpRamp.setTargetValue (value);
    }
    else if (parameterId == "fx_drive_dw")
    {
        dryRamp.setTargetValue (1.0f - value);
        wetRamp.setTargetValue (value);
    }
    // fx_drive_onoff: the chain switches the node.
}

//==================================================================================================
void QvFxNode_Drive::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    driveFilters.prepare ({ nodeSampleRate, (juce::uint32) nodeBlockSize, (juce::uint32) nodeNumChannels });

    for (auto* ramp : { &driveRamp, &levelCompRamp, &lpRamp, &hpRamp, &dryRamp, &wetRamp })
        ramp->prepare (rampStepsFor (nodeSampleRate));

    dryCopy = juce::dsp::AudioBlock<float> (dryCopyMemory, (size_t) nodeNumChannels, (size_t) nodeBlockSize);

    reset();
    updateFilters (true);
}

void QvFxNode_Drive::releaseResources() {}

void QvFxNode_Drive::reset()
{
    // Nothing: switching the node off and on keeps the filter states; prepare clears them.
}

void QvFxNode_Drive::updateFilters (bool rebuildAll) noexcept
{
    if (rebuildAll || hpRamp.isMoving())
        *driveFilters.get<0>().state = ArrayCoefficients::makeFirstOrderHighPass (
            nodeSampleRate, QvFxNode_Lofi::highPassFrequency (hpRamp.getNextValue()));

    if (rebuildAll || lpRamp.isMoving())
        *driveFilters.get<1>().state = ArrayCoefficients::makeFirstOrderLowPass (
            nodeSampleRate, QvFxNode_Lofi::lowPassFrequency (lpRamp.getNextValue(), nodeSampleRate));
}

//==================================================================================================
void QvFxNode_Drive::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    process (block);
}

void QvFxNode_Drive::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    process (block);
}

void QvFxNode_Drive::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    processInPieces (block, (int) dryCopy.getNumChannels(), (int) dryCopy.getNumSamples(),
                     [this] (juce::dsp::AudioBlock<float>& piece)
    {
        for (auto* ramp : { &driveRamp, &levelCompRamp, &lpRamp, &hpRamp, &dryRamp, &wetRamp })
            ramp->takeOverTarget();

        updateFilters (false);

        auto dry = dryCopy.getSubsetChannelBlock (0, piece.getNumChannels()).getSubBlock (0, piece.getNumSamples());
        dry.copyFrom (piece);

        shape (piece, driveRamp.getNextValue());
        piece.multiplyBy (levelCompRamp.get());

        driveFilters.process (juce::dsp::ProcessContextReplacing<float> (piece));

        if (! endsFinite (piece))
            driveFilters.reset();

        // The value drawn for the decision is not applied.
        if (wetRamp.getNextValue() < 1.0f)
        {
            piece.multiplyBy (wetRamp.get());
            dry.multiplyBy (dryRamp.get());
            piece.add (dry);
        }
    });
}

void QvFxNode_Drive::shape (juce::dsp::AudioBlock<float>& block, float drive) const noexcept
{
    const auto k = drive * sineShaper.shaperScale;
    const auto m = k < 0.01f ? 0.01f : juce::jmin (0.5f * sineShaper.shaperLimit, k);
    const auto inverseNormaliser = (float) (1.0 / (double) SineShaper::shape (m));
    const auto numSamples = block.getNumSamples();

    // y becomes 2 sin(k y / 2) / sin(m): about unity gain for small signals at low drive.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < numSamples; ++i)
            samples[i] = SineShaper::shape (samples[i] * 0.5f * k) * inverseNormaliser * 2.0f;
    }
}
