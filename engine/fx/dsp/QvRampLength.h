#pragma once

// Lengths of the short linear ramps, in steps: floor(rate x seconds), computed in double.
struct QvRampLength
{
    static int steps (double sampleRate, double seconds) noexcept;

    // The nodes' gains and controls: 0.0004 s, 17 steps at 44.1 kHz, 19 at 48 kHz.
    static int nodeSteps (double sampleRate) noexcept;

    // The effect switches and the output width take the single-precision value of 0.0004 instead:
    // the same at the usual rates, one step fewer where the rate is a multiple of 2500 Hz.
    static int switchSteps (double sampleRate) noexcept;
};
