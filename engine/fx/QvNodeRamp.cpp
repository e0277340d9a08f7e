#include "engine/fx/QvNodeRamp.h"

QvNodeRamp::QvNodeRamp (float initialValue) noexcept
    : smoothed (initialValue),
      pendingTarget (initialValue)
{
}

void QvNodeRamp::setTargetValue (float newTarget) noexcept
{
    pendingTarget.store (newTarget, std::memory_order_relaxed);
    targetPending.store (true, std::memory_order_release);
}

void QvNodeRamp::takeOverTarget() noexcept
{
    // A target stored after the exchange raises the flag again and is taken over next time.
    if (targetPending.exchange (false, std::memory_order_acquire))
        smoothed.setTargetValue (pendingTarget.load (std::memory_order_relaxed));
}

void QvNodeRamp::prepare (int numSteps) noexcept
{
    takeOverTarget();
    smoothed.reset (numSteps); // lands on the target
}
