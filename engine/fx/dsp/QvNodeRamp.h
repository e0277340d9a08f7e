#pragma once

#include <juce_dsp/juce_dsp.h>
#include "engine/rt/QvLatestValue.h"

// A linear ramp whose target may be set on another thread. The target crosses over through an
// atomic, and the audio thread takes it over at the start of its next block (or in prepare), so the
// smoothed value itself is only ever touched by the thread that processes.
class QvNodeRamp
{
public:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    explicit QvNodeRamp (float initialValue = 0.0f) noexcept;

    // Any thread. Takes effect at the next takeOverTarget, with SmoothedValue::setTargetValue rules.
    void setTargetValue (float newTarget) noexcept;

    // Audio thread: applies the newest target set since the last take-over. Inline: every node
    // looks at its ramps every block, and while nothing was set this is one relaxed load.
    void takeOverTarget() noexcept
    {
        if (float target; pendingTarget.take (target))
            smoothed.setTargetValue (target);
    }

    // Takes the target over, sets the length in steps and lands on the target.
    void prepare (int numSteps) noexcept;

    bool isMoving() const noexcept          { return smoothed.isSmoothing(); }
    float getNextValue() noexcept           { return smoothed.getNextValue(); }
    float getCurrentValue() const noexcept  { return smoothed.getCurrentValue(); }
    float getTargetValue() const noexcept   { return smoothed.getTargetValue(); }

    // For AudioBlock::multiplyBy, which draws one value per sample while the ramp moves.
    Smoothed& get() noexcept                { return smoothed; }

    // Steady at 1: a product with it gives every sample back unchanged.
    bool restsAtOne() const noexcept        { return ! smoothed.isSmoothing() && smoothed.getTargetValue() == 1.0f; }

    // AudioBlock::multiplyBy (get()), left out while the ramp rests at 1: that product gives every
    // sample back unchanged.
    void applyTo (const juce::dsp::AudioBlock<float>& block) noexcept;

private:
    Smoothed smoothed;
    QvLatestValue<float> pendingTarget;

    JUCE_DECLARE_NON_COPYABLE (QvNodeRamp)
};
