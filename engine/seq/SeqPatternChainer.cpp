/*
 * Turns a count of sequencer steps into a position in the window and from there into a pattern.
 * countStep raises the count and the next advance acts on it. A reset or alignment only sets the
 * state, and a later advance publishes the position.
 */
#include "engine/seq/SeqPatternChainer.h"
#include <algorithm>

void SeqPatternChainer::setIncrement (float value) noexcept
{
    const auto choice = (int) value;
    stepsPerPosition = choice == 0 ? qv::numSteps : (choice == 1 ? qv::numSteps / 2 : qv::numSteps / 4);
}

void SeqPatternChainer::setStep (int index, float value) noexcept
{
    if (index >= 0 && index < numPositions)
        steps[(size_t) index] = std::clamp ((int) value, 0, qv::numPatterns - 1);
}

int SeqPatternChainer::advance() noexcept
{
    const auto windowLength = std::max (1, length.load());
    bool moved = false;

    if (stepCount >= stepsPerPosition)
    {
        stepCount = 0;
        position = (position + 1) % windowLength;
        moved = true;
    }
    else
    {
        // The window may have shrunk since the last step: position 5 in a length of 4 becomes 1.
        position %= windowLength;
    }

    // A window that runs past the last position carries on at position 0.
    currentIndex = (start + position) % numPositions;

    if ((on && moved) || publishPending)
    {
        chainerPositionValue.set (currentIndex);
        publishPending = false;
    }

    return currentPattern();
}

void SeqPatternChainer::reset() noexcept
{
    currentIndex = 0;
    stepCount = 0;
    position = 0;

    if (on)
        publishPending = true;
}

void SeqPatternChainer::alignToSteps (long long stepsSinceStart) noexcept
{
    const auto perPosition = (long long) std::max (1, stepsPerPosition.load());
    const auto total = std::max (0LL, stepsSinceStart);
    // The next advance reduces the position into the window anyway; doing it here keeps long songs in range.
    position = (int) ((total / perPosition) % (long long) std::max (1, length.load()));
    // With 16 steps per position and a length of 4, 40 steps give position 2 and a count of 8.
    stepCount = (int) (total % perPosition);
    publishPending = true;
}
