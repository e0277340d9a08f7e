#pragma once

// Maps 0..1 onto 0..0.99896 as (e(x ln 20) - 1) / 19, with e JUCE's [4/4] Pade exponential in
// single precision: 0.5 gives 0.182744, and 1 falls just short of 1. The compressor's ratio and
// times and the reverb's pre-delay share this curve; the delay's times follow a curve of their own.
float expSkew20 (float x) noexcept;
