#pragma once
#include "engine/QvConstants.h"
#include "engine/rt/QvRelaxed.h"
#include "engine/rt/QvValueMirror.h"
#include <array>

/** Plays the patterns of a window of chainer positions in turn, moving on after every pattern
    length, half or quarter of it in sequencer steps. Settings come from the parameter thread; the rest runs on the audio thread. */
class SeqPatternChainer
{
public:
    static constexpr int numPositions = qv::numChainerPositions;

    explicit SeqPatternChainer (QvValueMirror& positionValue) : chainerPositionValue (positionValue) {}

    void setOn (float value) noexcept               { on = value > 0.0f; }
    void setSync (float value) noexcept             { sync = value > 0.0f; }
    void setIncrement (float value) noexcept;
    void setStart (float value) noexcept            { start = clampPosition ((int) value); }
    void setSize (float value) noexcept             { length = clampPosition ((int) value) + 1; }
    void setStep (int index, float value) noexcept;

    /** At every step start of the sequencer's own clock; returns the pattern of the position that plays. */
    int advance() noexcept;
    void reset() noexcept;
    /** Finds the position a run from the song's start would have reached after `stepsSinceStart` steps. */
    void alignToSteps (long long stepsSinceStart) noexcept;
    void countStep() noexcept { ++stepCount; }

    int currentPattern() const noexcept { return steps[(size_t) currentIndex]; }
    bool isOn() const noexcept          { return on; }

    QvRelaxed<bool> on { false }, sync { true };
    QvRelaxed<int> stepsPerPosition { qv::numSteps }, start { 0 }, length { 4 };
    int position = 0;
    int currentIndex = 0;
    int stepCount = 0;
    bool publishPending = false;
    std::array<QvRelaxed<int>, numPositions> steps {};

private:
    static int clampPosition (int p) noexcept { return p < 0 ? 0 : (p > numPositions - 1 ? numPositions - 1 : p); }

    QvValueMirror& chainerPositionValue;
};
