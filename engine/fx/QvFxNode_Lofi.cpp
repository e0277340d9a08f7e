#include "engine/fx/QvFxNode_Lofi.h"

#include <cmath>

namespace
{
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

float signOf (float y) noexcept
{
    return (float) ((y > 0.0f) - (y < 0.0f));
}

float roundHalfUp (float y) noexcept
{
    return std::floor (y + 0.5f);
}
} // namespace

QvFxNode_Lofi::QvFxNode_Lofi()
{
    nodeBlockSize = 10;

    addNodeParameter ("fx_lofi_onoff", "Lofi On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_lofi_mode", "Lofi Mode", 0.0f, 3.9999f, 0.0f);
    addNodeParameter ("fx_lofi_bit", "Lofi Bit", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_lofi_gain", "Lofi Gain", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_lofi_hp", "Lofi HP", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_lofi_lp", "Lofi LP", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_lofi_dw", "Lofi D/W", 0.0f, 1.0f, 1.0f);

    // First-order filters from the start, so that preparing them never changes their order.
    constexpr double setUpRate = 44100.0;
    *lofiFilters.get<0>().state = ArrayCoefficients::makeFirstOrderHighPass (setUpRate, highPassFrequency (0.0f));
    *lofiFilters.get<1>().state = ArrayCoefficients::makeFirstOrderLowPass (setUpRate, lowPassFrequency (1.0f, setUpRate));

    for (auto* ramp : { &hpRamp, &lpRamp })
        ramp->prepare (rampStepsFor (setUpRate));
}

QvFxNode_Lofi::~QvFxNode_Lofi() = default;

const juce::String QvFxNode_Lofi::getName() const { return "Lofi"; }

//==================================================================================================
float QvFxNode_Lofi::highPassFrequency (float x) noexcept
{
    const auto logMin = std::log (20.0f);
    return std::exp (logMin + x * (std::log (2000.0f) - logMin));
}

float QvFxNode_Lofi::lowPassFrequency (float x, double sampleRate) noexcept
{
    // The top stays clear of Nyquist: a first-order low-pass placed on it has its pole on (in single
    // precision, beyond) the unit circle, which happens at rates of 28 kHz and below.
    const auto top = juce::jmin (14000.0f, (float) (0.45 * sampleRate));
    const auto logMin = std::log (150.0f);
    return std::exp (logMin + x * (std::log (juce::jmax (top, 150.0f)) - logMin));
}

void QvFxNode_Lofi::nodeParameterChanged (const juce::String& parameterId, float value)
{
    if (parameterId == "fx_lofi_mode")
    {
        lofiMode.store (juce::jlimit (0, 3, (int) value));
        lofiModeChanged.store (true, std::memory_order_release);
    }
    else if (parameterId == "fx_lofi_bit")
    {
        const auto bits = (int) (12.0f * value + 2.0f);
        const auto levels = std::pow (2.0f, (float) bits) - 1.0f;
        lofiLevels.store (levels);
        lofiNoiseScale.store (juce::jmin (1.0f / levels, 0.00001f));
    }
    else if (parameterId == "fx_lofi_gain")
    {
        lofiGainRamp.setTargetValue (1.0f + 2.98f * std::pow (value, 1.1f));
    }
    else if (parameterId == "fx_lofi_hp")
    {
        hpRamp.setTargetValue (value);
    }
    else if (parameterId == "fx_lofi_lp")
    {
        lpRamp.setTargetValue (value);
    }
    else if (parameterId == "fx_lofi_dw")
    {
        dryRamp.setTargetValue (1.0f - value);
        wetRamp.setTargetValue (value);
    }
    // fx_lofi_onoff: the chain switches the node.
}

//==================================================================================================
void QvFxNode_Lofi::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    holdFactor = (int) (sampleRate / 44100.0);

    if (holdFactor < 2)
        holdFactor = 1;

    lofiFilters.prepare ({ nodeSampleRate, (juce::uint32) nodeBlockSize, (juce::uint32) nodeNumChannels });

    for (auto* ramp : { &lpRamp, &hpRamp, &lofiGainRamp, &dryRamp, &wetRamp })
        ramp->prepare (rampStepsFor (nodeSampleRate));

    // All channels share one noise sequence, so one channel of noise is enough.
    noiseBuffer = juce::dsp::AudioBlock<float> (noiseMemory, 1, (size_t) nodeBlockSize);
    dryCopy = juce::dsp::AudioBlock<float> (dryCopyMemory, (size_t) nodeNumChannels, (size_t) nodeBlockSize);

    reset();
    updateFilters (true);
}

void QvFxNode_Lofi::releaseResources() {}

void QvFxNode_Lofi::reset()
{
    // The shaping memory, the held sample and the noise generator stay: only a mode change clears
    // the shaping memory.
    lofiFilters.reset();
    noiseBuffer.clear();
    dryCopy.clear();
}

void QvFxNode_Lofi::updateFilters (bool rebuildAll) noexcept
{
    if (rebuildAll || hpRamp.isMoving())
        *lofiFilters.get<0>().state = ArrayCoefficients::makeFirstOrderHighPass (nodeSampleRate,
                                                                                 highPassFrequency (hpRamp.getNextValue()));

    if (rebuildAll || lpRamp.isMoving())
        *lofiFilters.get<1>().state = ArrayCoefficients::makeFirstOrderLowPass (nodeSampleRate,
                                                                                lowPassFrequency (lpRamp.getNextValue(), nodeSampleRate));
}

//==================================================================================================
void QvFxNode_Lofi::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    process (block, { 0.7f, 1.4f, 1.4f });
}

void QvFxNode_Lofi::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The context form keeps its own level staging: half before the quantiser, and double after it
    // in the dithered modes only.
    auto block = context.getOutputBlock();
    process (block, { 0.5f, 1.0f, 2.0f });
}

void QvFxNode_Lofi::process (juce::dsp::AudioBlock<float>& block, const Gains& gains) noexcept
{
    const auto maxChannels = juce::jmin ((int) dryCopy.getNumChannels(), (int) shapedIn.size());

    processInPieces (block, maxChannels, (int) dryCopy.getNumSamples(), [this, &gains] (juce::dsp::AudioBlock<float>& piece)
    {
        for (auto* ramp : { &lpRamp, &hpRamp, &lofiGainRamp, &dryRamp, &wetRamp })
            ramp->takeOverTarget();

        updateFilters (false);

        auto dry = dryCopy.getSubsetChannelBlock (0, piece.getNumChannels()).getSubBlock (0, piece.getNumSamples());
        dry.copyFrom (piece);

        if (lofiModeChanged.exchange (false, std::memory_order_acquire))
        {
            shapedIn.fill (0.0f);
            shapedOut.fill (0.0f);
        }

        const auto mode = lofiMode.load();

        piece.multiplyBy (gains.beforeQuantiser);
        quantise (piece, mode, lofiLevels.load(), lofiNoiseScale.load());

        if (const auto after = mode < 2 ? gains.afterModesZeroOne : gains.afterModesTwoThree; after != 1.0f)
            piece.multiplyBy (after);

        piece.multiplyBy (lofiGainRamp.get());

        lofiFilters.process (juce::dsp::ProcessContextReplacing<float> (piece));

        if (! endsFinite (piece))
            lofiFilters.reset();

        // The value drawn for the decision is not applied.
        if (wetRamp.getNextValue() < 1.0f)
        {
            piece.multiplyBy (wetRamp.get());
            dry.multiplyBy (dryRamp.get());
            piece.add (dry);
        }
    });
}

void QvFxNode_Lofi::quantise (juce::dsp::AudioBlock<float>& block, int mode, float levels, float noiseScale) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto bound = juce::jmax (levels, 2.0f);
    const auto* noise = noiseBuffer.getChannelPointer (0);

    if (mode != 0)
    {
        const auto scale = noiseScale * (mode == 1 ? 1.0f : mode == 2 ? 2.0f : 0.1f);
        auto* write = noiseBuffer.getChannelPointer (0);

        for (int j = 0; j < numSamples; ++j)
        {
            auto r = noiseRandom.nextFloat();

            if (r >= 1.0f)
                r = 0.9999999f;

            write[j] = (2.0f * r - 1.0f) * scale;
        }
    }

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        switch (mode)
        {
            case 0:
                for (int j = 0; j < numSamples; ++j)
                {
                    auto y = samples[j];

                    if (std::abs (y) < 0.01f)
                        y = 0.0f;

                    samples[j] = signOf (y) * std::round (std::abs (y) * bound) / levels;
                }
                break;

            case 2:
            {
                const auto invLevels = 1.0f / levels;

                for (int j = 0; j < numSamples; ++j)
                {
                    const auto y = samples[j];
                    samples[j] = roundHalfUp (std::abs (y) * bound + noise[j]) * invLevels * signOf (y);
                }
                break;
            }

            default:
                quantiseShaped (samples, numSamples, (int) channel, mode == 3, levels, bound, noise);
                break;
        }
    }
}

void QvFxNode_Lofi::quantiseShaped (float* samples, int numSamples, int channel, bool gentle,
                                    float levels, float bound, const float* noise) noexcept
{
    auto v = shapedIn[(size_t) channel];
    auto q = shapedOut[(size_t) channel];

    for (int j = 0; j < numSamples; ++j)
    {
        // The decimator repeats the last computed sample; its pattern restarts with every block.
        if (holdFactor > 1 && j % holdFactor != 0)
        {
            samples[j] = heldSample;
            continue;
        }

        const auto y = samples[j];
        auto e = (gentle && y == 0.0f) ? 0.0f : y - q + v;

        // A NaN fed back would keep the shaper silent until the next mode change.
        if (! std::isfinite (e))
            e = q = 0.0f;

        v = e;

        if ((gentle ? std::abs (e) * bound : std::abs (e)) < 0.0001f)
            v = e * lofiLeak;

        const auto scaled = std::abs (e) * bound + noise[j];
        const auto output = signOf (e) * (gentle ? std::floor (scaled + 0.5f) : std::round (scaled)) / levels;

        q = output;

        if (holdFactor > 1)
            heldSample = output;

        samples[j] = output;
    }

    shapedIn[(size_t) channel] = v;
    shapedOut[(size_t) channel] = q;
}
