/*
 * Folds the signal through a sine whose argument grows with the drive, then filters it and mixes
 * it with the dry input. Parameter changes set targets for the ramps, filters and mix, and
 * processAudioBlock takes these over before it shapes a piece. The level compensation is applied
 * within the shaping pass while it rests and in a pass of its own while it moves.
 */
#include "engine/fx/QvFxNode_Drive.h"

#include "engine/fx/dsp/exactRounding.h"

#include <cmath>

QvFxNode_Drive::QvFxNode_Drive()
    : QvCorvixProcBase ("Drive")
{
    nodeBlockSize = 10;

    // The Parameter enum indexes these in the order they are added, so both have to change
    // together.
    addNodeParameter ("fx_drive_onoff", "Drive On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_drive", "Drive Drive", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_dw", "Drive Dry/Wet", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_drive_hp", "Drive HP", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_drive_lp", "Drive LP", 0.0f, 1.0f, 1.0f);
}

//==================================================================================================
float QvFxNode_Drive::SineShaper::shape (float x) noexcept
{
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    // Takes off the nearest whole turns: 5 / 2 pi rounds to 1, so 5 becomes -1.283, which has the
    // same sine. A NaN fails the comparison and passes on unchanged.
    if (std::abs (x) > unwrappedReach)
        x -= twoPi * roundHalfAwayFromZero (x / twoPi);

    return juce::dsp::FastMathApproximations::sin (x);
}

void QvFxNode_Drive::nodeParameterChanged (int parameterIndex, float value)
{
    switch (parameterIndex)
    {
        case driveParameter:
            // Drive runs from 1 to 30, about 12.8 at the middle, while the compensation falls from
            // 1 to 0.5 to offset the added loudness.
            driveRamp.setTargetValue (1.0f + 29.0f * std::pow (value, 1.3f));
            levelCompRamp.setTargetValue (1.0f - 0.5f * value);
            break;

        case lowPassParameter:   driveFilters.setLowPass (value); break;
        case highPassParameter:  driveFilters.setHighPass (value); break;
        case dryWetParameter:    dryWet.setLinear (value); break;
        default:                 break;   // on/off: the chain switches the node
    }
}

//==================================================================================================
void QvFxNode_Drive::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);

    // Read after storePrepareDetails, so the ramps are sized for the new rate.
    const auto steps = rampStepsFor (nodeSampleRate);
    driveFilters.prepare ({ nodeSampleRate, (juce::uint32) nodeBlockSize, (juce::uint32) nodeNumChannels }, steps);
    driveRamp.prepare (steps);
    levelCompRamp.prepare (steps);
    dryWet.prepare (nodeNumChannels, nodeBlockSize, steps);
}

void QvFxNode_Drive::reset()
{
    // Nothing: switching the node off and on keeps the filter states; prepare clears them.
}

//==================================================================================================
void QvFxNode_Drive::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    processInPieces (block, dryWet.getMaxChannels(), dryWet.getMaxSamples(), [this] (juce::dsp::AudioBlock<float>& piece)
    {
        driveFilters.update();
        driveRamp.takeOverTarget();
        levelCompRamp.takeOverTarget();
        dryWet.takeOverTargets();
        // The dry copy has to be taken before shape overwrites the piece.
        dryWet.keepDry (piece);

        // A moving level compensation takes its own pass, one value per sample.
        const auto drive = driveRamp.getNextValue();

        if (levelCompRamp.isMoving())
        {
            // Level 1 here, because applyTo brings in the compensation afterwards; passing it as
            // well would apply it twice.
            shape (piece, drive, 1.0f);
            levelCompRamp.applyTo (piece);
        }
        else
        {
            shape (piece, drive, levelCompRamp.getTargetValue());
        }
        driveFilters.process (piece);
        dryWet.mixUnlessFullyWet (piece);
    });
}

void QvFxNode_Drive::shape (juce::dsp::AudioBlock<float>& block, float drive, float level) const noexcept
{
    const auto k = drive * sineShaper.shaperScale;
    // The normaliser divides by sin (m), so m is held between 0.01 and pi / 2, where the sine
    // neither reaches 0 nor falls again. At drive 1, k is 0.314 and small signals gain about 1.02;
    // from drive 5 up the divisor stays at about 1.
    const auto m = k < 0.01f ? 0.01f : juce::jmin (0.5f * sineShaper.shaperLimit, k);
    const auto inverseNormaliser = (float) (1.0 / (double) SineShaper::shape (m));
    const auto numSamples = block.getNumSamples();

    // y becomes 2 sin(k y / 2) / sin(m): about unity gain for small signals at low drive.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        // A channel whose arguments all stay within the shaper's unwrapped reach (no NaN among
        // them either) takes the fast sine straight, in a loop without branches that vectorises.
        int beyond = 0;

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i] * 0.5f * k;
            // Written as a negated <= so that a NaN also counts as beyond; a plain > would miss
            // it.
            beyond |= (int) ! (std::abs (x) <= SineShaper::unwrappedReach);
        }

        if (beyond == 0)
        {
            // Same formula as the other loop, since SineShaper::shape does no wrapping within this
            // reach.
            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = juce::dsp::FastMathApproximations::sin (samples[i] * 0.5f * k) * inverseNormaliser * 2.0f * level;
        }
        else
        {
            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = SineShaper::shape (samples[i] * 0.5f * k) * inverseNormaliser * 2.0f * level;
        }
    }
}
