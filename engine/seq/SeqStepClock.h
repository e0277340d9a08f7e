#pragma once
#include "engine/rt/QvRelaxed.h"
#include <array>

/** The sequencer's tempo clock: a phase that runs from 0 to 1 once per 16-step cycle, re-aligned
    to the host position every playing block. */
class SeqStepClock
{
public:
    struct Rate { double bars, multiplier; };

    SeqStepClock();

    /** Row 3 * (speed + 1) is the row of sequencer speed 0..3. */
    static int rowForSpeed (int speed) noexcept { return 3 * (speed + 1); }
    /** One step's length in quarter notes at sequencer speed 0..3. */
    double quarterNotesPerStep (int speed) const noexcept;

    void setRate (int row, double sampleRate, double bpm) noexcept;
    void setSamplesPerBeat (double sampleRate, double bpm) noexcept;

    /** Fills `count` phase values, each the phase after that sample's advance; true when the
        phase wrapped within them. */
    bool advance (double* out, int count) noexcept;

    /** Also notes when the new phase lies a wrap behind the old one, so that a cycle ending
        exactly between two blocks still counts as a wrap in the next advance. */
    void alignToPpq (double ppq) noexcept;
    /** A restart begins a fresh cycle count: a wrap seen by the alignment no longer counts. */
    void forgetAlignmentWrap() noexcept { wrappedAtAlignment = false; }

    /** Sample of the last advance at which the phase wrapped, -1 when it didn't. */
    int lastWrapIndex = -1;

    double phase = 0.0;
    QvRelaxed<double> increment { 0.0 };
    double lastPpq = 0.0;
    double samplesPerBeat = 0.0;
    std::array<Rate, 24> rates;

private:
    bool wrappedAtAlignment = false;
};
