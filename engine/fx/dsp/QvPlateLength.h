#pragma once

// Delay lengths of the plate reverb's parts.
struct QvPlateLength
{
    // trunc(seconds x rate), at least 1. The tiny allowance keeps a length given as L / 44100
    // seconds at exactly L samples at 44.1 kHz (and 2 L at 88.2 kHz), where the product may land a
    // hair below the whole number.
    static int samplesFor (double seconds, double sampleRate) noexcept;

    // The tank's lengths are given in samples at 44.1 kHz and scale with the rate.
    static double secondsAt44k (int samplesAt44k) noexcept   { return samplesAt44k / 44100.0; }
};
