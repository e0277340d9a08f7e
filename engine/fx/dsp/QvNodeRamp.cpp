/*
 * Carries targets from setTargetValue to the smoothed value; applyTo takes none over itself, so
 * takeOverTarget has to run earlier in the block.
 */
#include "engine/fx/dsp/QvNodeRamp.h"

QvNodeRamp::QvNodeRamp (float initialValue) noexcept
    : smoothed (initialValue),
      pendingTarget (initialValue)
{
}

void QvNodeRamp::setTargetValue (float newTarget) noexcept
{
    pendingTarget.set (newTarget);
}

void QvNodeRamp::prepare (int numSteps) noexcept
{
    // Must precede the reset, which would otherwise land on the old target.
    takeOverTarget();
    smoothed.reset (numSteps); // lands on the target
}

void QvNodeRamp::applyTo (const juce::dsp::AudioBlock<float>& block) noexcept
{
    if (restsAtOne())
        return;

    block.multiplyBy (smoothed);
}
