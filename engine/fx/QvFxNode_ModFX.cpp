/*
 * Produces a comb effect from a short modulated delay with feedback. Each piece of a block takes
 * over pending ramp targets and keeps a dry copy, then draws one value each of depth, feedback,
 * polarity and width. It fills scratch buffers with the smoothed base delay and two LFO phases,
 * replaces the samples with the delayed signal and mixes the dry copy back in. Ring, filter
 * states, held delays and countdown carry over between pieces, so consecutive blocks join without
 * a seam.
 */
#include "engine/fx/QvFxNode_ModFX.h"

#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/QvRampLength.h"
#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

QvFxNode_ModFX::QvFxNode_ModFX()
    : QvCorvixProcBase ("Comb")
{
    nodeBlockSize = 10;
    nodeSampleRate = 44100.0;

    // The values prepareToPlay works out at 44.1 kHz: 44100 / 1000 = 44.1 samples per ms, 0.03 *
    // 44100 = 1323, and a ring of half a second.
    samplesPerMs = 44.1f;
    maxBaseDelay = 1323.0f;
    combLine.allocate (2, 22050);

    lfo.rateRamp.prepare (0);   // 0.1 Hz at once
    lfo.stereoOffset.store (0.0f);

    // Both windows are 0 at the ends and 1 in the middle.
    windows[0].initialise ([] (float p)
    {
        // A squared triangle, narrow around its peak: p = 0.25 gives 1 - 0.5 = 0.5, squared 0.25.
        const auto w = 1.0f - 2.0f * std::abs (p - 0.5f);
        return w * w;
    }, 0.0f, 1.0f, 128);

    windows[1].initialise ([] (float p)
    {
        constexpr auto twoPi = juce::MathConstants<float>::twoPi;
        // A rounder peak: p = 0.25 gives 0.46 - 0 - 0.04 = 0.42. The limit keeps rounding at the
        // ends from making the sweep negative.
        return juce::jlimit (0.0f, 1.0f, 0.46f - 0.5f * std::cos (twoPi * p) + 0.04f * std::cos (2.0f * twoPi * p));
    }, 0.0f, 1.0f, 128);

    // The order has to match the Parameter enum, because nodeParameterChanged picks its case by
    // index.
    addNodeParameter ("fx_comb_onoff", "Comb On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comb_rate", "Comb Rate", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comb_wave", "Comb Wave", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comb_dep", "Comb Depth", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comb_wid", "Comb Width", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comb_del", "Comb Delay", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comb_fb", "Comb FB", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comb_fbp", "Comb FB Pol", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comb_dw", "Comb Dry/Wet", 0.0f, 1.0f, 0.5f);
}

float QvFxNode_ModFX::rateForControl (float x) noexcept
{
    // Interpolates the logarithm, so equal control steps multiply the rate equally: a quarter turn
    // is a factor of about 4.47, and x = 0.25 gives about 0.22 Hz.
    const auto low = std::log (0.05f), high = std::log (20.0f);
    return std::exp (low + (high - low) * x);
}

//==================================================================================================
void QvFxNode_ModFX::nodeParameterChanged (int parameterIndex, float x)
{
    switch (parameterIndex)
    {
        case rateParameter:      lfo.setRate (rateForControl (x)); break;
        // The cast truncates, so the second window is chosen only from x = 1 upwards; 0.99 still
        // gives the first.
        case waveParameter:      waveIndex.store (juce::jlimit (0, 1, (int) x), std::memory_order_relaxed); break;
        case depthParameter:     depthRamp.setTargetValue (0.1f + 0.85f * x); break;
        case widthParameter:     widthRamp.setTargetValue (x); break;
        // A fraction of maxBaseDelay: x = 0.5 gives 0.2525, about 334 samples or 7.6 ms at 44.1
        // kHz.
        case delayParameter:     delayControl.store (0.005f + 0.495f * x, std::memory_order_relaxed); break;
        // Reaches 0.995 at x = 1; staying below 1 lets the feedback die away.
        case feedbackParameter:  feedbackRamp.setTargetValue (0.3f + 0.695f * std::sqrt (x)); break;
        // processCore subtracts 1, so x = 0 gives +1 and anything above gives -1. A switch glides
        // through zero feedback instead of jumping.
        case polarityParameter:  polarityRamp.setTargetValue (x > 0.0f ? 0.0f : 2.0f); break;
        case dryWetParameter:    dryWet.setEqualPower (x); break;
        default:                 break;   // on/off: the chain switches the node
    }
}

//==================================================================================================
void QvFxNode_ModFX::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);
    const auto fs = (float) sampleRate;
    const auto channels = juce::jlimit (0, 2, nodeNumChannels);

    samplesPerMs = fs / 1000.0f;
    maxBaseDelay = fs * 0.03f;
    // Half a second is ample: the longest delay is 15 ms of base plus 0.95 ms of sweep.
    combLine.allocate (channels, (int) (0.5f * (float) (int) fs));

    lfo.prepare (sampleRate);

    delaySlew.sampleRate = fs;
    // The coefficient is 1 / 8820 at 44.1 kHz, for a glide of about 0.2 s; the lower bound of 10
    // keeps the divisor above zero.
    delaySlew.riseCoef = delaySlew.fallCoef = 1.0f / juce::jmax (0.2f * fs, 10.0f);

    // The base delay starts at its setting: a glide from 0 would sweep the first notes after loading.
    for (int channel = 0; channel < 2; ++channel)
        delaySlew.setState (channel, delayControl.load (std::memory_order_relaxed));

    lpFilter.prepare (sampleRate);
    // Limited to half the sample rate: at 8 kHz the cutoff is 4000 Hz.
    lpFilter.setCutoff (juce::jmin (0.5f * fs, 7000.0f));
    hpFilter.prepare (sampleRate);
    hpFilter.setCutoff (55.0f);

    depthRamp.prepare (QvRampLength::steps (sampleRate, 0.002));
    for (auto* ramp : { &feedbackRamp, &polarityRamp, &widthRamp })
        ramp->prepare (rampStepsFor (sampleRate));
    dryWet.prepare (channels, nodeBlockSize, rampStepsFor (sampleRate));

    // Sized by nodeBlockSize like dryWet, whose sample limit cuts the pieces; the two must stay
    // equal or a piece could overrun these buffers. Two phase channels are needed even for mono.
    timeBlock = juce::dsp::AudioBlock<float> (timeBlockMemory, 1, (size_t) nodeBlockSize);
    phaseBlock = juce::dsp::AudioBlock<float> (phaseBlockMemory, 2, (size_t) nodeBlockSize);

    reset();
}

void QvFxNode_ModFX::reset()
{
    clearTails();
}

void QvFxNode_ModFX::clearTails()
{
    // The LFO phase, the ramps, the glide and the countdown run on.
    combLine.clear();
    hpFilter.reset();
    lpFilter.reset();
}

//==================================================================================================
void QvFxNode_ModFX::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    process (block, 1.0f);
}

void QvFxNode_ModFX::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    // This path lifts the wet signal by 1.3 before the mix, while processContext leaves it at 1;
    // the dry signal is the same in both.
    process (block, 1.3f);
}

void QvFxNode_ModFX::takeOverTargets() noexcept
{
    for (auto* ramp : { &depthRamp, &feedbackRamp, &polarityRamp, &widthRamp })
        ramp->takeOverTarget();

    dryWet.takeOverTargets();
}

void QvFxNode_ModFX::process (juce::dsp::AudioBlock<float>& block, float wetGain) noexcept
{
    const auto maxChannels = juce::jmin (dryWet.getMaxChannels(), combLine.getNumChannels());

    processInPieces (block, maxChannels, dryWet.getMaxSamples(), [this, wetGain] (juce::dsp::AudioBlock<float>& piece)
    {
        takeOverTargets();
        // Must come before processCore, which overwrites the piece with the wet signal.
        dryWet.keepDry (piece);

        processCore (piece, wetGain);
        dryWet.mixUnlessFullyWet (piece);

        // A NaN or infinity in the ring would be fed back again and again, so the ring and filters
        // are emptied before the next piece.
        if (! blockIsFinite (piece))
            clearTails();
    });
}

void QvFxNode_ModFX::processCore (juce::dsp::AudioBlock<float>& block, float wetGain) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), 2);

    // One ramp step is taken per piece, not per sample, so these three values are constant within
    // a piece.
    const auto depth = depthRamp.getNextValue();
    const auto feedback = feedbackRamp.getNextValue();
    const auto polarity = polarityRamp.getNextValue() - 1.0f;

    auto* smoothedControl = timeBlock.getChannelPointer (0);
    delaySlew.processSteady (0, delayControl.load (std::memory_order_relaxed), smoothedControl, numSamples);

    // Full width gives an offset of 0.5, half of the windows' 0 to 1 span, so one channel is at
    // its peak while the other is at an end.
    lfo.stereoOffset.store (0.5f * widthRamp.getNextValue(), std::memory_order_relaxed);
    float* phases[2] = { phaseBlock.getChannelPointer (0), phaseBlock.getChannelPointer (1) };
    lfo.render (phases[0], phases[1], numSamples);

    if (numChannels == 2)
        runLine<2> (block, phases, smoothedControl, depth, feedback * polarity, wetGain);
    else if (numChannels == 1)
        runLine<1> (block, phases, smoothedControl, depth, feedback * polarity, wetGain);
}

template <int numChannels>
void QvFxNode_ModFX::runLine (juce::dsp::AudioBlock<float>& block, float* const* phases, const float* smoothedControl,
                              float depth, float feedbackGain, float wetGain) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto& window = windows[waveIndex.load (std::memory_order_relaxed)];
    const auto ringSize = combLine.getRingSize();
    const auto perMs = samplesPerMs, maxBase = maxBaseDelay;
    const auto gHigh = hpFilter.g, gLow = lpFilter.g;

    // The loop works on local copies: the compiler need not assume that writing a sample changes them.
    float* lines[2] {};
    float* samples[2] {};
    float highState[2] {}, lowState[2] {}, frac[2] {};
    int whole[2] {};

    for (int c = 0; c < numChannels; ++c)
    {
        lines[c] = combLine.getChannel (c);
        samples[c] = block.getChannelPointer ((size_t) c);
        highState[c] = hpFilter.state[c];
        lowState[c] = lpFilter.state[c];
        whole[c] = delayInt[c];
        frac[c] = delayFrac[c];
    }

    // One position serves both channels; it is written back to both below, so they stay aligned
    // even after a mono block.
    auto position = combLine.writePosition[0];
    auto countdown = controlCountdown;

    for (int k = 0; k < numSamples; ++k)
    {
        // The delays are held for four samples, across block boundaries too. Both channels are
        // computed even for one, as the held values serve both.
        if (--countdown <= 0)
        {
            // With pieces of 10 samples the delays are computed at samples 0, 4 and 8, then at
            // sample 2 of the next piece.
            countdown = 4;

            for (int c = 0; c < 2; ++c)
            {
                const auto m = window.processSample (phases[c][k]) * depth;
                // The window adds up to depth milliseconds to the base. At 44.1 kHz, with m = 0.5
                // and a control of 0.2525, this is 22.05 + 334.06 = 356.11: 356 whole samples and
                // a fraction of 0.11.
                const auto d = perMs * m + smoothedControl[k] * maxBase;   // never negative
                const auto w = (int) d;
                // At least one sample, since the slot at position is written only after the read
                // below.
                whole[c] = juce::jmax (1, w);
                frac[c] = juce::jmin (d - (float) w, 1.0f);
            }
        }

        for (int c = 0; c < numChannels; ++c)
        {
            const auto delayed = QvRingLine::read (lines[c], position, ringSize, whole[c], frac[c]);

            // Feedback: polarity and gain, the 55 Hz high-pass, the 7 kHz low-pass.
            const auto x = delayed * feedbackGain;
            // The high-pass is the signal less its own low-passed part.
            const auto h = x - QvOnePoleFilter::tick (highState[c], x, gHigh);
            const auto y = QvOnePoleFilter::tick (lowState[c], h, gLow);

            // The input has to be stored before the next line overwrites it with the output.
            lines[c][position] = samples[c][k] + y;    // write gain 1
            samples[c][k] = delayed * wetGain;   // the node's wet gain, in the pass that writes
        }

        if (++position >= ringSize)
            position = 0;
    }

    for (int c = 0; c < numChannels; ++c)
    {
        hpFilter.state[c] = highState[c];
        lpFilter.state[c] = lowState[c];
    }

    for (int c = 0; c < 2; ++c)
    {
        delayInt[c] = whole[c];
        delayFrac[c] = frac[c];
        combLine.writePosition[c] = position;
    }

    controlCountdown = countdown;
}
