#pragma once

#include <array>

#include "engine/fx/dsp/QvAllpassDelay.h"
#include "engine/fx/dsp/QvModAllpass.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/QvPlainDelay.h"

// The plate's tank: two cross-coupled branches, each a modulated allpass, a short delay, a damping
// low-pass, the decay gain and a second allpass. Branch L feeds the left output, branch R the right.
struct QvPlateTank
{
    enum Branch { branchL = 0, branchR = 1 };

    // Lengths in samples at 44.1 kHz, per branch: modulated allpass (its longest delay), plain
    // delay, allpass.
    static constexpr int modAllpassLengths[2] { 908, 688 };
    static constexpr int plainDelayLengths[2] { 266, 353 };
    static constexpr int allpassLengths[2] { 2656, 1800 };

    void prepare (double newSampleRate);
    void clear() noexcept;

    // The damping cutoff for a damping control m: 200 Hz at 0 to 11 kHz (or half the rate) at 1.
    float dampingCutoff (float m) const noexcept;

    // One block in place: left and right hold the branches' inputs and receive their outputs.
    void process (float* left, float* right, int numSamples) noexcept;

    double sampleRate = 44100.0;
    std::array<QvModAllpass, 2> modAllpasses;
    std::array<QvPlainDelay, 2> plainDelays;
    std::array<QvAllpassDelay, 2> allpasses;
    QvOnePoleFilter dampingFilter { 3020.0f };
    float crossFeed[2] = { 0.0f, 0.0f };
    QvNodeRamp decayRamp { 0.7913454f };    // decay 0.5
    QvNodeRamp dampingRamp { 0.2613f };     // damping 0.5
};
