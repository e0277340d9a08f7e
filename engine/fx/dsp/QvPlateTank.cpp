#include "engine/fx/dsp/QvPlateTank.h"

#include "engine/fx/dsp/QvPlateLength.h"
#include "engine/fx/dsp/QvRampLength.h"

#include <cmath>

void QvPlateTank::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    for (int b = 0; b < 2; ++b)
    {
        modAllpasses[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (modAllpassLengths[b]));
        plainDelays[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (plainDelayLengths[b]));
        allpasses[(size_t) b].g = 0.51f;
        allpasses[(size_t) b].prepare (newSampleRate, QvPlateLength::secondsAt44k (allpassLengths[b]));
    }

    decayRamp.prepare (QvRampLength::steps (newSampleRate, 0.0005));
    dampingRamp.prepare (QvRampLength::nodeSteps (newSampleRate));

    dampingFilter.prepare (newSampleRate);
    dampingFilter.setCutoff (dampingCutoff (dampingRamp.getCurrentValue()));

    clear();
}

void QvPlateTank::clear() noexcept
{
    crossFeed[0] = crossFeed[1] = 0.0f;

    for (int b = 0; b < 2; ++b)
    {
        plainDelays[(size_t) b].clear();
        modAllpasses[(size_t) b].clear();
        allpasses[(size_t) b].clear();
    }

    dampingFilter.reset();
}

float QvPlateTank::dampingCutoff (float m) const noexcept
{
    const auto top = (float) juce::jmin (sampleRate * 0.5, 11000.0);
    return 200.0f + (top - 200.0f) * m;
}

namespace
{
// One branch's loop state in locals, so that writing a ring does not make the compiler reload the
// rest; written back after the block.
struct BranchLoop
{
    explicit BranchLoop (QvModAllpass& m, QvPlainDelay& d, QvAllpassDelay& a) noexcept
        : mod (m), delay (d), allpass (a),
          modRing (m.ring.data()), modSize (m.ringSize), modPosition (m.position), modInt (m.delayInt),
          modFrac (m.delayFrac), countdown (m.countdown), phase (m.lfoPhase),
          delayRing (d.ring.data()), delayLength (d.length), delayPosition (d.position),
          allpassRing (a.ring.data()), allpassLength (a.length), allpassPosition (a.position)
    {
    }

    ~BranchLoop()
    {
        mod.position = modPosition;
        mod.delayInt = modInt;
        mod.delayFrac = modFrac;
        mod.countdown = countdown;
        mod.lfoPhase = phase;
        delay.position = delayPosition;
        allpass.position = allpassPosition;
    }

    // The modulated allpass: its output for x.
    inline float modulated (float x) noexcept
    {
        phase += mod.lfoIncrement;
        if (phase >= 1.0f)
            phase -= (float) (int) phase;

        if (--countdown <= 0)
        {
            countdown = 64;
            const auto d = (mod.window.processSample (phase) * mod.depthSeconds + mod.baseSeconds) * mod.sampleRate;
            const auto w = (int) d;                   // never negative
            modInt = juce::jlimit (0, modSize - 1, w);
            modFrac = d - (float) w;
        }

        auto ia = modPosition - modInt;
        if (ia < 0)
            ia += modSize;

        const auto ib = ia == 0 ? modSize - 1 : ia - 1;
        const auto a = modRing[ia];
        const auto z = a + (modRing[ib] - a) * modFrac;
        const auto v = x + k * z;
        modRing[modPosition] = v;

        if (++modPosition >= modSize)
            modPosition = 0;

        return z - k * v;
    }

    inline float delayed (float x) noexcept   { return QvPlainDelay::step (delayRing, delayLength, delayPosition, x); }
    inline float allpassed (float x) noexcept { return QvAllpassDelay::step (allpassRing, allpassLength, allpassPosition, g, x); }

    QvModAllpass& mod;
    QvPlainDelay& delay;
    QvAllpassDelay& allpass;

    float* modRing;
    int modSize, modPosition, modInt;
    float modFrac;
    int countdown;
    float phase;
    const float k = mod.k;

    float* delayRing;
    int delayLength, delayPosition;

    float* allpassRing;
    int allpassLength, allpassPosition;
    const float g = allpass.g;
};
} // namespace

void QvPlateTank::process (float* left, float* right, int numSamples) noexcept
{
    decayRamp.takeOverTarget();
    dampingRamp.takeOverTarget();

    if (dampingRamp.isMoving())
        dampingFilter.setCutoff (dampingCutoff (dampingRamp.getNextValue()));

    const auto r = decayRamp.getNextValue();
    const auto gDamp = dampingFilter.g;

    BranchLoop branchLeft (modAllpasses[branchL], plainDelays[branchL], allpasses[branchL]);
    BranchLoop branchRight (modAllpasses[branchR], plainDelays[branchR], allpasses[branchR]);

    auto feedL = crossFeed[branchL], feedR = crossFeed[branchR];
    auto dampL = dampingFilter.state[branchL], dampR = dampingFilter.state[branchR];

    for (int k = 0; k < numSamples; ++k)
    {
        // Each branch takes the other's last output, scaled by the decay.
        const auto zR = branchRight.modulated (right[k] + feedL);
        const auto zL = branchLeft.modulated (left[k] + feedR);

        // Damping low-pass, one state per branch and one coefficient.
        const auto lowR = QvOnePoleFilter::tick (dampR, branchRight.delayed (zR), gDamp);
        const auto lowL = QvOnePoleFilter::tick (dampL, branchLeft.delayed (zL), gDamp);

        const auto outR = branchRight.allpassed (lowR * r);
        const auto outL = branchLeft.allpassed (lowL * r);

        right[k] = outR;
        left[k] = outL;
        feedR = r * outR;
        feedL = r * outL;
    }

    crossFeed[branchL] = feedL;
    crossFeed[branchR] = feedR;
    dampingFilter.state[branchL] = dampL;
    dampingFilter.state[branchR] = dampR;
}
