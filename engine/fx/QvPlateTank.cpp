/*
 * Circulates sound through two branches that feed each other, which makes the reverb tail. In each
 * branch a sample passes a modulated all-pass, a delay, the damping low-pass and a second
 * all-pass, and its scaled output enters the other branch one sample later. Decay and damping move
 * once per process call.
 */
#include "engine/fx/QvPlateTank.h"

#include "engine/fx/QvPlateLength.h"

#include <cmath>

void QvPlateTank::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    for (int b = 0; b < 2; ++b)
    {
        modAllpasses[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (modAllpassLengths[b]));
        plainDelays[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (plainDelayLengths[b]));
        allpasses[(size_t) b].g = 0.51f;
        allpasses[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (allpassLengths[b]));
    }

    // Steps count process calls, not samples: 44.1 kHz gives 22 here and 17 for damping.
    decayRamp.prepare (juce::jmax (0, (int) std::floor (newSampleRate * 0.0005)));
    dampingRamp.prepare (juce::jmax (0, (int) std::floor (newSampleRate * 0.0004)));

    dampingFilter.prepare (newSampleRate);
    // Follows the ramp's prepare, which lands on its target. process sets the cutoff only while
    // the ramp moves, so a resting value has to be applied here.
    dampingFilter.setCutoff (dampingCutoff (dampingRamp.getCurrentValue()));

    clear();
}

void QvPlateTank::clear() noexcept
{
    // Without this, the last outputs would re-enter the emptied branches.
    crossFeed[0] = crossFeed[1] = 0.0f;

    for (int b = 0; b < 2; ++b)
    {
        plainDelays[(size_t) b].clear();
        modAllpasses[(size_t) b].clear();
        allpasses[(size_t) b].clear();
    }

    dampingFilter.reset();
}

float QvPlateTank::dampingCutoff (float m) const noexcept
{
    const auto top = (float) juce::jmin (sampleRate * 0.5, 11000.0);
    // At 44.1 kHz, m = 0.5 gives 200 + 10800 * 0.5 = 5600 Hz; at 16 kHz the top falls to 8000 Hz.
    return 200.0f + (top - 200.0f) * m;
}

void QvPlateTank::process (float* left, float* right, int numSamples) noexcept
{
    decayRamp.takeOverTarget();
    dampingRamp.takeOverTarget();

    if (dampingRamp.isMoving())
        dampingFilter.setCutoff (dampingCutoff (dampingRamp.getNextValue()));

    const auto r = decayRamp.getNextValue();

    auto& modL = modAllpasses[branchL];
    auto& modR = modAllpasses[branchR];
    auto& delayL = plainDelays[branchL];
    auto& delayR = plainDelays[branchR];
    auto& allpassL = allpasses[branchL];
    auto& allpassR = allpasses[branchR];

    auto feedL = crossFeed[branchL], feedR = crossFeed[branchR];

    for (int k = 0; k < numSamples; ++k)
    {
        // Each branch takes the other's last output, scaled by the decay.
        const auto inR = right[k] + feedL;
        const auto inL = left[k] + feedR;

        const auto zR = modR.processSample (inR);
        const auto zL = modL.processSample (inL);

        // The decay acts here and again on the cross feed, so r = 0.5 leaves a quarter per branch.
        const auto dR = dampingFilter.processSample (branchR, delayR.processSample (zR)) * r;
        const auto dL = dampingFilter.processSample (branchL, delayL.processSample (zL)) * r;

        const auto outR = allpassR.processSample (dR);
        const auto outL = allpassL.processSample (dL);

        right[k] = outR;
        left[k] = outL;
        feedR = r * outR;
        feedL = r * outL;
    }

    // Stored already scaled, so the next call continues the loop seamlessly.
    crossFeed[branchL] = feedL;
    crossFeed[branchR] = feedR;
}
