/*
 * Filters the block in place through three bands in series. Control values from 0 to 1 become ramp
 * targets in nodeParameterChanged; the audio side takes them over at the start of each piece,
 * steps the ramps, rebuilds the coefficients of bands that move and then runs the cascade. Sample
 * rate and ramp lengths have to be set before the coefficients are built, both in the constructor
 * and in prepareToPlay.
 */
#include "engine/fx/QvFxNode_3BandEQ.h"

#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

namespace
{
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

constexpr float loQ = 0.5f, midQ = 0.73f, hiQ = 0.71f;

// Interpolates between the logarithms, so equal control steps are equal frequency ratios. Both
// limits must be above zero. With x = 0.5, 20 and 300 give the square root of 6000, about 77.5 Hz.
float logScale (float x, float minimum, float maximum) noexcept
{
    const auto logMin = std::log (minimum);
    return std::exp (logMin + x * (std::log (maximum) - logMin));
}

// The frequency that a control at its default of 0.5 maps to, so the ramps start where the
// parameters stand.
float geometricMiddle (float minimum, float maximum) noexcept
{
    return logScale (0.5f, minimum, maximum);
}
} // namespace

QvFxNode_3BandEQ::QvFxNode_3BandEQ()
    : QvCorvixProcBase ("3 Band EQ")
{
    // The base class starts at 10 kHz, and the ramp lengths and coefficients below read this rate.
    nodeSampleRate = 44100.0;
    // storePrepareDetails only raises the block size, so the base's 512 would stay as a lower
    // limit; 32 lets shorter host blocks set it.
    nodeBlockSize = 32;

    // The order of these calls sets the indices and must match the Parameter enum, which
    // nodeParameterChanged switches on.
    addNodeParameter ("fx_eq_onoff", "EQ On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_eq_logain", "EQ Lo Gain", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_eq_midgain", "EQ Mid Gain", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_eq_higain", "EQ Hi Gain", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_eq_lofreq", "EQ Lo Freq", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_eq_midfreq", "EQ Mid Freq", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_eq_hifreq", "EQ Hi Freq", 0.0f, 1.0f, 0.5f);

    // Flat bands at the range midpoints, set up once at 44.1 kHz until the first prepare.
    loFreqRamp.setTargetValue (geometricMiddle (loFreqMin, loFreqMax));
    midFreqRamp.setTargetValue (geometricMiddle (midFreqMin, midFreqMax));
    hiFreqRamp.setTargetValue (geometricMiddle (hiFreqMin, hiFreqMax));

    for (auto* ramp : { &loGainRamp, &midGainRamp, &hiGainRamp, &loFreqRamp, &midFreqRamp, &hiFreqRamp })
        ramp->prepare (rampStepsFor (nodeSampleRate));

    // Forced, because a band whose ramps rest would otherwise be skipped and get no coefficients.
    updateCoefficients (true);
}

void QvFxNode_3BandEQ::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Comes first: the ramp lengths and the coefficients below use the stored rate.
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    for (auto* ramp : { &loGainRamp, &midGainRamp, &hiGainRamp, &loFreqRamp, &midFreqRamp, &hiFreqRamp })
        ramp->prepare (rampStepsFor (nodeSampleRate));

    reset();
    updateCoefficients (true);
}

void QvFxNode_3BandEQ::reset()
{
    eqBands.reset();
}

void QvFxNode_3BandEQ::nodeParameterChanged (int parameterIndex, float value)
{
    // Maps 0 to -14 dB (factor 0.2), 0.5 to 0 dB (factor 1) and 1 to +14 dB (factor 5). As a
    // lambda it costs the frequency cases nothing.
    const auto gainFactor = [value] { return juce::Decibels::decibelsToGain (28.0f * value - 14.0f); };

    switch (parameterIndex)
    {
        case loGainParameter:   loGainRamp.setTargetValue (gainFactor()); break;
        case midGainParameter:  midGainRamp.setTargetValue (gainFactor()); break;
        case hiGainParameter:   hiGainRamp.setTargetValue (gainFactor()); break;
        case loFreqParameter:   loFreqRamp.setTargetValue (logScale (value, loFreqMin, loFreqMax)); break;
        case midFreqParameter:  midFreqRamp.setTargetValue (logScale (value, midFreqMin, midFreqMax)); break;
        case hiFreqParameter:   hiFreqRamp.setTargetValue (logScale (value, hiFreqMin, hiFreqMax)); break;
        default:                break;   // on/off: the chain's ramp switches the node
    }
}

void QvFxNode_3BandEQ::takeOverTargets() noexcept
{
    for (auto* ramp : { &loGainRamp, &midGainRamp, &hiGainRamp, &loFreqRamp, &midFreqRamp, &hiFreqRamp })
        ramp->takeOverTarget();
}

// The cap is 14400 Hz at 32 kHz and 19845 Hz at 44.1 kHz, where it already lowers the shelf's 20
// kHz top. Only the filter sees the limited value; the ramp keeps the full one.
float QvFxNode_3BandEQ::bandFrequency (float frequency) const noexcept
{
    // Kept below Nyquist: a 20 kHz shelf at a 32 kHz rate would otherwise make an unstable filter.
    return juce::jmin (juce::jmax (frequency, 20.0f), (float) (0.45 * nodeSampleRate));
}

void QvFxNode_3BandEQ::updateCoefficients (bool rebuildAll) noexcept
{
    // The coefficients are written into each band's existing set: no new object on the audio thread.
    if (rebuildAll || loGainRamp.isMoving() || loFreqRamp.isMoving())
    {
        // Each call steps a ramp once, so a glide is counted in pieces and not in samples: 17
        // steps take 544 samples with pieces of 32, but 8704 with pieces of 512.
        const auto frequency = loFreqRamp.getNextValue();
        eqBands.coefficients (0) = ArrayCoefficients::makePeakFilter (nodeSampleRate, bandFrequency (frequency),
                                                                      loQ, loGainRamp.getNextValue());
    }

    if (rebuildAll || midGainRamp.isMoving() || midFreqRamp.isMoving())
    {
        const auto frequency = midFreqRamp.getNextValue();
        eqBands.coefficients (1) = ArrayCoefficients::makePeakFilter (nodeSampleRate, bandFrequency (frequency),
                                                                      midQ, midGainRamp.getNextValue());
    }

    if (rebuildAll || hiGainRamp.isMoving() || hiFreqRamp.isMoving())
    {
        const auto frequency = hiFreqRamp.getNextValue();
        eqBands.coefficients (2) = ArrayCoefficients::makeHighShelf (nodeSampleRate, bandFrequency (frequency),
                                                                     hiQ, hiGainRamp.getNextValue());
    }
}

void QvFxNode_3BandEQ::processPieces (juce::dsp::AudioBlock<float>& block, bool bypassed) noexcept
{
    // A block longer than nodeBlockSize is split, and each piece moves the ramps by one more step.
    processInPieces (block, nodeNumChannels, nodeBlockSize, [this, bypassed] (juce::dsp::AudioBlock<float>& piece)
    {
        // The coefficients hold for the whole piece, so targets and ramps are brought up to date
        // before filtering.
        takeOverTargets();
        updateCoefficients (false);

        eqBands.process (piece, bypassed);

        // A NaN or infinity in the recursive filter state would feed itself into every later
        // sample; the reset stops it at this piece.
        if (! blockIsFinite (piece))
            eqBands.reset();
    });
}

void QvFxNode_3BandEQ::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // A bypassed context passes each band's input through while its state still runs.
    auto block = context.getOutputBlock();
    processPieces (block, context.isBypassed);
}

void QvFxNode_3BandEQ::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    processPieces (block, false);
}
