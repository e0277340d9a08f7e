/*
 * Compresses the block in place with one gain for both channels, driven by the louder one.
 * Threshold, ratio, attack and release are stored as plain values and flagged; the next piece
 * turns them into the detector's fields through applySettings. Each piece then keeps a dry copy,
 * is compressed, gets the makeup gain and is mixed with the dry copy. The envelope and the
 * smoothed gain carry over from piece to piece.
 */
#include "engine/fx/QvFxNode_Comp.h"

#include "engine/fx/dsp/expSkew20.h"

#include <cmath>

// Adding a parameter doesn't call nodeParameterChanged, so attack and release are set here from
// the same 0.5 their parameters start at.
QvFxNode_Comp::QvFxNode_Comp()
    : QvCorvixProcBase ("Compressor"),
      attackMs (attackMsForControl (0.5f)),
      releaseMs (releaseMsForControl (0.5f))
{
    // A low start, since storePrepareDetails only raises it: the buffers then follow the host's
    // block size.
    nodeBlockSize = 10;

    addNodeParameter ("fx_comp_onoff", "Comp On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comp_thresh", "Comp Thresh", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_comp_ratio", "Comp Ratio", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comp_gain", "Comp Gain", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_comp_atk", "Comp Atk", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comp_rel", "Comp Rel", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_comp_dw", "Comp D/W", 0.0f, 1.0f, 1.0f);

    // Uses the base's initial rate for now; prepareToPlay derives the coefficients again at the
    // real one.
    applySettings();
}

//==================================================================================================
float QvFxNode_Comp::thresholdForControl (float x) noexcept
{
    // Runs from -60 dB (0.001) at 0 to +6 dB (about 2) at 1; 0.5 gives about -19.4 dB.
    return juce::Decibels::decibelsToGain (66.0f * std::pow (x, 0.7f) - 60.0f);
}

float QvFxNode_Comp::ratioForControl (float x) noexcept
{
    const auto k = expSkew20 (x);
    // With k = 0 the logarithm is 0 and the ratio 1; with k = 1 it is about 56. The factor 0.92
    // keeps the quotient below 1: without it k = 1 would divide by zero.
    return 1.0f / (1.0f - std::log (1.0f + 100.0f * 0.92f * k) / std::log (101.0f));
}

float QvFxNode_Comp::attackMsForControl (float x) noexcept
{
    return 0.3f + 99.7f * expSkew20 (x);
}

float QvFxNode_Comp::releaseMsForControl (float x) noexcept
{
    return 10.0f + 990.0f * expSkew20 (x);
}

float QvFxNode_Comp::coefficientFor (float timeMs, double sampleRate) noexcept
{
    // 4.605 is about ln 100: the gap to the target shrinks to 1 % over the time.
    const auto seconds = timeMs / 1000.0f;
    // The time must be above zero. For 100 ms at 44.1 kHz this is exp(-4.605 / 4410), about
    // 0.99896 per sample.
    return (float) std::exp (-(double) 4.605f / ((double) seconds * sampleRate));
}

//==================================================================================================
void QvFxNode_Comp::nodeParameterChanged (int parameterIndex, float value)
{
    // The four detector settings are stored first and the flag is raised last. Makeup and dry/wet
    // return early because they glide by themselves and applySettings doesn't read them.
    switch (parameterIndex)
    {
        case thresholdParameter:  compThreshold.store (thresholdForControl (value)); break;
        case ratioParameter:      compRatio.store (ratioForControl (value)); break;
        case attackParameter:     attackMs.store (attackMsForControl (value)); break;
        case releaseParameter:    releaseMs.store (releaseMsForControl (value)); break;
        // Linear gain from 1 to 3, about +9.5 dB at the top.
        case makeupParameter:     makeupRamp.setTargetValue (1.0f + 2.0f * std::pow (value, 0.9f)); return;
        case dryWetParameter:     dryWet.setLinear (value); return;
        default:                  return;   // on/off: the chain switches the node
    }

    // The audio thread derives the detector's fields from these four at its next block.
    settingsChanged.raise();
}

void QvFxNode_Comp::applySettings() noexcept
{
    activeThreshold = compThreshold.load();
    compInvRatio = 1.0f / compRatio.load();
    compExponent = compInvRatio - 1.0f;
    // Folds the threshold into one factor, so the loop needs a single power per sample. At the
    // threshold itself the curve meets compUnityGain, without a jump. Threshold 0.1, ratio 4 and
    // envelope 1 give 0.1^0.75, about 0.178 or -15 dB: 20 dB above the threshold become 5 dB.
    compGainScale = std::pow (activeThreshold, 1.0f - compInvRatio) * compUnityGain;

    const auto release = releaseMs.load();
    compAttackCoef = coefficientFor (attackMs.load(), nodeSampleRate);
    compReleaseCoef = coefficientFor (release, nodeSampleRate);
    // The envelope falls four times as fast as the gain recovers, so the gain smoothing shapes the
    // audible release.
    compFastReleaseCoef = coefficientFor (0.25f * release, nodeSampleRate);
}

//==================================================================================================
void QvFxNode_Comp::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    // Attack and release keep their times at the new rate.
    settingsChanged.clear();
    // The flag is cleared before the values are read, so a change arriving meanwhile raises it
    // again and is applied at the next piece.
    applySettings();

    makeupRamp.prepare (rampStepsFor (nodeSampleRate));
    dryWet.prepare (nodeNumChannels, nodeBlockSize, rampStepsFor (nodeSampleRate));

    // Must hold the longest piece; it has the same nodeBlockSize as the dry buffer, whose limits
    // cut the pieces.
    sideChain = juce::dsp::AudioBlock<float> (sideChainMemory, 2, (size_t) nodeBlockSize);

    reset();
}

void QvFxNode_Comp::reset()
{
    sideChain.clear();
    compEnvelope = 0.0f;
}

//==================================================================================================
void QvFxNode_Comp::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    processInPieces (block, dryWet.getMaxChannels(), dryWet.getMaxSamples(), [this] (juce::dsp::AudioBlock<float>& piece)
    {
        if (settingsChanged.take())
            applySettings();

        makeupRamp.takeOverTarget();
        dryWet.takeOverTargets();
        // Has to come before compress, which overwrites the piece.
        dryWet.keepDry (piece);

        compress (piece);
        // Applied before the mix, so makeup gain lifts the compressed signal and not the dry one.
        makeupRamp.applyTo (piece);
        dryWet.mixUnlessFullyWet (piece);
    });
}

void QvFxNode_Comp::compress (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto stereo = block.getNumChannels() == 2;
    auto* detector = sideChain.getChannelPointer (0);

    // Linked detector: the larger magnitude of the two channels, so a negative peak on one side is
    // seen while the other is positive.
    juce::FloatVectorOperations::abs (detector, block.getChannelPointer (0), numSamples);

    if (stereo)
    {
        auto* right = sideChain.getChannelPointer (1);
        juce::FloatVectorOperations::abs (right, block.getChannelPointer (1), numSamples);
        juce::FloatVectorOperations::max (detector, detector, right, numSamples);
    }

    auto* left = block.getChannelPointer (0);
    auto* right = stereo ? block.getChannelPointer (1) : nullptr;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto d = detector[i];

        // The envelope jumps to a peak at once and only its fall is smoothed; the attack time acts
        // on the gain further down.
        if (d >= compEnvelope)
            compEnvelope = d;
        else
            compEnvelope = d + (compEnvelope - d) * compFastReleaseCoef;

        // A NaN envelope fails this comparison and gets compUnityGain, which keeps it out of the
        // gain.
        const auto target = compEnvelope > activeThreshold ? std::pow (compEnvelope, compExponent) * compGainScale
                                                           : compUnityGain;
        // A target below the current gain means more reduction, hence attack; otherwise the gain
        // recovers with the release time.
        const auto coefficient = target < compGain ? compAttackCoef : compReleaseCoef;
        compGain = target + (compGain - target) * coefficient;

        left[i] *= compGain;

        // Both sides get the same gain, which keeps the stereo balance. In mono a decayed envelope
        // is zeroed inside the loop; in stereo only the check after it does so, once per piece.
        if (right != nullptr)
            right[i] *= compGain;
        else if (compEnvelope < 1.0e-10f)
            compEnvelope = 0.0f;
    }

    // A NaN sample must not leave the envelope or the gain stuck.
    if (! (std::abs (compEnvelope) > 1.0e-8f) || ! std::isfinite (compEnvelope))
        compEnvelope = 0.0f;

    // Each gain is built from the one before, so a non-finite value would never leave by itself.
    if (! std::isfinite (compGain))
        compGain = compUnityGain;
}
