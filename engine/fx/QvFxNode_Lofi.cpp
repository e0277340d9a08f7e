/*
 * Reduces a signal to a few amplitude levels in one of four modes: plain rounding with a gate,
 * dither, or two kinds of error-feedback shaping that can also hold samples at high sample rates.
 * Both processing entry points differ in their level staging and meet in process, which takes over
 * the parameters per piece, quantises, applies the gain, filters and mixes. Mode, level count and
 * noise scale come through atomics. The shaping memory runs on from piece to piece until a mode
 * change clears it.
 */
#include "engine/fx/QvFxNode_Lofi.h"

#include "engine/fx/dsp/exactRounding.h"
#include "engine/fx/dsp/randomDraws.h"

#include <cmath>

namespace
{
// Gives -1, 0 or 1. Zero, and NaN too since both comparisons fail, give 0, which silences the
// product it is used in.
float signOf (float y) noexcept
{
    return (float) ((y > 0.0f) - (y < 0.0f));
}

// Halves go towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2. The callers pass
// magnitudes and put the sign back afterwards.
float roundHalfUp (float y) noexcept
{
    return floorExactly (y + 0.5f);
}
} // namespace

QvFxNode_Lofi::QvFxNode_Lofi()
    : QvCorvixProcBase ("Lofi")
{
    nodeBlockSize = 10;

    addNodeParameter ("fx_lofi_onoff", "Lofi On/Off", 0.0f, 1.0f, 0.0f);
    // The range ends just below 4 so that truncating to int gives modes 0 to 3 in equal widths.
    addNodeParameter ("fx_lofi_mode", "Lofi Mode", 0.0f, 3.9999f, 0.0f);
    addNodeParameter ("fx_lofi_bit", "Lofi Bit", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_lofi_gain", "Lofi Gain", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_lofi_hp", "Lofi HP", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_lofi_lp", "Lofi LP", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_lofi_dw", "Lofi D/W", 0.0f, 1.0f, 1.0f);
}

//==================================================================================================
void QvFxNode_Lofi::nodeParameterChanged (int parameterIndex, float value)
{
    switch (parameterIndex)
    {
        case modeParameter:
            // Stored before the flag is raised, so whoever takes the flag finds the new mode.
            lofiMode.store (juce::jlimit (0, 3, (int) value));
            lofiModeChanged.raise();
            break;

        case bitsParameter:
        {
            // Gives 2 to 14 bits in whole steps: 0 gives 3 levels, 0.5 gives 8 bits and 255
            // levels, and 1 gives 16383.
            const auto bits = (int) (12.0f * value + 2.0f);
            const auto levels = std::pow (2.0f, (float) bits) - 1.0f;
            lofiLevels.store (levels);
            lofiNoiseScale.store (juce::jmin (1.0f / levels, 0.00001f));
            break;
        }

        case gainParameter:      lofiGainRamp.setTargetValue (1.0f + 2.98f * std::pow (value, 1.1f)); break;
        case highPassParameter:  lofiFilters.setHighPass (value); break;
        case lowPassParameter:   lofiFilters.setLowPass (value); break;
        case dryWetParameter:    dryWet.setLinear (value); break;
        default:                 break;   // on/off: the chain switches the node
    }
}

//==================================================================================================
void QvFxNode_Lofi::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    // Brings the quantised rate near 44100 Hz: 96000 gives 2, 192000 gives 4 and 48000 gives 1.
    // Lower rates truncate to 0 and are raised to 1, which means no holding.
    holdFactor = (int) (sampleRate / 44100.0);

    if (holdFactor < 2)
        holdFactor = 1;

    const auto steps = rampStepsFor (nodeSampleRate);
    lofiFilters.prepare ({ nodeSampleRate, (juce::uint32) nodeBlockSize, (juce::uint32) nodeNumChannels }, steps);
    lofiGainRamp.prepare (steps);
    dryWet.prepare (nodeNumChannels, nodeBlockSize, steps);

    // All channels share one noise sequence, so one channel of noise is enough.
    noiseBuffer = juce::dsp::AudioBlock<float> (noiseMemory, 1, (size_t) nodeBlockSize);
    noiseDraws.allocate ((size_t) nodeBlockSize, true);
    quotients.allocate();

    // Comes after the allocations because it clears noiseBuffer.
    reset();
}

void QvFxNode_Lofi::reset()
{
    // The shaping memory, the held sample and the noise generator stay: only a mode change clears
    // the shaping memory.
    lofiFilters.reset();
    noiseBuffer.clear();
}

//==================================================================================================
void QvFxNode_Lofi::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    // 0.7 x 1.4 makes about 0.98 overall in each mode.
    process (block, { 0.7f, 1.4f, 1.4f });
}

void QvFxNode_Lofi::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The context form keeps its own level staging: half before the quantiser, and double after it
    // in the dithered modes only.
    auto block = context.getOutputBlock();
    // The overall level is 0.5 in modes 0 and 1 and 1 in modes 2 and 3.
    process (block, { 0.5f, 1.0f, 2.0f });
}

void QvFxNode_Lofi::process (juce::dsp::AudioBlock<float>& block, const Gains& gains) noexcept
{
    // The shaping memory has one entry per channel, so its size limits the channels as well.
    const auto maxChannels = juce::jmin (dryWet.getMaxChannels(), (int) shapedIn.size());

    processInPieces (block, maxChannels, dryWet.getMaxSamples(), [this, &gains] (juce::dsp::AudioBlock<float>& piece)
    {
        lofiFilters.update();
        lofiGainRamp.takeOverTarget();
        dryWet.takeOverTargets();
        dryWet.keepDry (piece);

        // The carried error belongs to the mode that made it; kept, it would leak into the new
        // mode's first samples.
        if (lofiModeChanged.take())
        {
            shapedIn.fill (0.0f);
            shapedOut.fill (0.0f);
        }

        const auto mode = lofiMode.load();

        const auto after = mode < 2 ? gains.afterModesZeroOne : gains.afterModesTwoThree;
        // Levels and noise scale are loaded once, so a parameter change cannot alter them in the
        // middle of a piece.
        quantise (piece, mode, lofiLevels.load(), lofiNoiseScale.load(), gains.beforeQuantiser, after);

        lofiGainRamp.applyTo (piece);
        // The filters follow the quantiser and so also shape the noise it adds.
        lofiFilters.process (piece);
        dryWet.mixUnlessFullyWet (piece);
    });
}

void QvFxNode_Lofi::quantise (juce::dsp::AudioBlock<float>& block, int mode, float levels, float noiseScale,
                             float inputGain, float outputGain) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto bound = juce::jmax (levels, 2.0f);
    const auto* noise = noiseBuffer.getChannelPointer (0);

    // Noise is drawn before the channel loop and reused by all channels. Mode 0 draws none, so the
    // generator stands still there.
    if (mode != 0)
    {
        const auto scale = noiseScale * (mode == 1 ? 1.0f : mode == 2 ? 2.0f : 0.1f);
        auto* write = noiseBuffer.getChannelPointer (0);

        // juce::Random::nextFloat in two passes: the generator's steps, then their conversions,
        // which wait on nothing and vectorise.
        randomDraws (noiseRandom, noiseDraws, numSamples);

        for (int j = 0; j < numSamples; ++j)
        {
            // The largest integers round up to 2^32 as floats and would give exactly 1, so they
            // are moved just below it. The result is then spread over -scale to scale.
            auto r = (float) noiseDraws[j] / ((float) std::numeric_limits<juce::uint32>::max() + 1.0f);
            r = r == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : r;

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
                    // With 3 levels a sample of 0.5 becomes 0.35, then 1.05, rounds to 1 and
                    // leaves as 1/3 x 1.4 = 0.467. Magnitudes under 0.01 are gated to silence
                    // first, which matters at high level counts, where they would still reach a
                    // step.
                    auto y = samples[j] * inputGain;

                    if (std::abs (y) < 0.01f)
                        y = 0.0f;

                    samples[j] = signOf (y) * roundHalfAwayFromZero (std::abs (y) * bound) / levels * outputGain;
                }
                break;

            case 2:
            {
                const auto invLevels = 1.0f / levels;

                for (int j = 0; j < numSamples; ++j)
                {
                    const auto y = samples[j] * inputGain;
                    // Noise is added to the magnitude and the sign multiplied in last, so an exact
                    // zero stays silent whatever the noise.
                    samples[j] = roundHalfUp (std::abs (y) * bound + noise[j]) * invLevels * signOf (y) * outputGain;
                }
                break;
            }

            default:   // the shaped modes, below
                break;
        }
    }

    // The shaped modes run both channels side by side: each waits on its own last output.
    if (mode == 1 || mode == 3)
    {
        const auto numChannels = juce::jmin ((int) block.getNumChannels(), (int) shapedIn.size());
        float* channels[2] = { block.getChannelPointer (0), numChannels > 1 ? block.getChannelPointer (1) : nullptr };

        // Has to match the current levels before quantiseShaped runs, as that takes its divided
        // outputs from this table.
        quotients.fill (levels, bound);

        if (numChannels == 2)
            mode == 3 ? quantiseShaped<2, true> (channels, numSamples, bound, noise, inputGain, outputGain)
                      : quantiseShaped<2, false> (channels, numSamples, bound, noise, inputGain, outputGain);
        else if (numChannels == 1)
            mode == 3 ? quantiseShaped<1, true> (channels, numSamples, bound, noise, inputGain, outputGain)
                      : quantiseShaped<1, false> (channels, numSamples, bound, noise, inputGain, outputGain);
    }
}

// Carries the rounding error into the next sample, so the average output follows inputs smaller
// than a step. With 3 levels, no noise and a steady 0.1, the error sum is 0.1, which rounds to 0,
// then 0.2, which gives 1/3, leaving -0.133 to carry on.
template <int numChannels, bool gentle>
void QvFxNode_Lofi::quantiseShaped (float* const* samples, int numSamples, float bound, const float* noise,
                                   float inputGain, float outputGain) noexcept
{
    constexpr auto channels = (size_t) numChannels;
    float v[channels], q[channels], held[channels];

    for (int c = 0; c < numChannels; ++c)
    {
        v[c] = shapedIn[(size_t) c];
        q[c] = shapedOut[(size_t) c];
        held[c] = heldSample;
    }

    const auto hold = holdFactor;

    for (int j = 0; j < numSamples; ++j)
    {
        // The decimator repeats the last computed sample; its pattern restarts with every block.
        if (hold > 1 && j % hold != 0)
        {
            for (int c = 0; c < numChannels; ++c)
                samples[c][j] = held[c] * outputGain;

            continue;
        }

        for (int c = 0; c < numChannels; ++c)
        {
            const auto y = samples[c][j] * inputGain;
            // Here v is the previous error sum and q the output it gave, so v - q is what rounding
            // left over. In the gentle mode an exact zero input drops that remainder, which makes
            // digital silence come out as silence.
            auto e = (gentle && y == 0.0f) ? 0.0f : y - q[c] + v[c];

            // A NaN fed back would keep the shaper silent until the next mode change.
            if (! std::isfinite (e))
                e = q[c] = 0.0f;

            v[c] = e;

            // Scales down tiny remainders in the memory, while the current output still uses e in
            // full. The gentle mode measures in steps: with a bound of 3 its limit is an error of
            // about 0.000033, against 0.0001 in the other.
            if ((gentle ? std::abs (e) * bound : std::abs (e)) < 0.0001f)
                v[c] = e * lofiLeak;

            // sign (e) x (R / levels) is (sign (e) x R) / levels to the bit: the sign is -1, 0 or 1.
            const auto scaled = std::abs (e) * bound + noise[j];
            // The two modes differ on negative halves of the scaled magnitude and in the path to
            // the table; the division by the level count is part of both lookups.
            const auto output = signOf (e) * (gentle ? quotients.flooredOver (scaled + 0.5f) : quotients.roundedOver (scaled));

            q[c] = output;
            held[c] = output;
            samples[c][j] = output * outputGain;
        }
    }

    // The memory has to survive the call, or the error would start from old values at each piece.
    for (int c = 0; c < numChannels; ++c)
    {
        shapedIn[(size_t) c] = v[c];
        shapedOut[(size_t) c] = q[c];
    }

    // Only a decimator reads it back, and each channel computes before it holds.
    if (hold > 1)
        heldSample = held[numChannels - 1];
}
