#include "engine/fx/dsp/QvPlateTank.h"

#include "engine/fx/dsp/QvPlateLength.h"
#include "engine/fx/dsp/QvRampLength.h"

#include <algorithm>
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
        stepPhase();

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
        float v;
        const auto out = modulatedTap (modRing[ia], modRing[ib], modFrac, k, x, v);
        modRing[modPosition] = v;

        if (++modPosition >= modSize)
            modPosition = 0;

        return out;
    }

    // The modulated allpass's arithmetic: the delay interpolated from its slot a and the one
    // before it, b; v is what the ring takes, the output is returned.
    static inline float modulatedTap (float a, float b, float frac, float gain, float x, float& v) noexcept
    {
        const auto z = a + (b - a) * frac;
        v = x + gain * z;
        return z - gain * v;
    }

    inline float delayed (float x) noexcept   { return QvPlainDelay::step (delayRing, delayLength, delayPosition, x); }
    inline float allpassed (float x) noexcept { return QvAllpassDelay::step (allpassRing, allpassLength, allpassPosition, g, x); }

    // How many of the next samples (up to limit) run straight: no ring passes its end, the
    // modulated read stays behind everything the stretch writes, and the delay is not
    // recomputed. Below 2 the next sample takes the steps above.
    int straightRun (int limit) const noexcept
    {
        auto ia = modPosition - modInt;
        if (ia < 0)
            ia += modSize;

        if (countdown <= 1 || ia == 0 || modInt == 0)
            return 0;

        return std::min ({ limit, countdown - 1, modSize - modPosition, modSize - ia, modInt,
                           delayLength - delayPosition, allpassLength - allpassPosition });
    }

    // A straight stretch of n samples, in stages: the short delay's outputs (read in place),
    // then, after the caller's damping and decay, the second allpass; then the modulated allpass
    // on the inputs, its outputs going straight into the short delay's slots just read. Each
    // sample computes what the steps above compute.
    const float* delayedStraight() const noexcept   { return delayRing + delayPosition; }

    void allpassStraight (float* samples, int n) noexcept
    {
        QvAllpassDelay::stepStraight (allpassRing + allpassPosition, g, samples, n);
        allpassPosition += n;
        if (allpassPosition >= allpassLength)
            allpassPosition = 0;
    }

    // One step of the LFO's phase; a straight stretch takes its steps beside the damping's.
    inline void stepPhase() noexcept
    {
        phase += mod.lfoIncrement;
        if (phase >= 1.0f)
            phase -= (float) (int) phase;
    }

    // After n steps of the phase: the outputs replace the short delay's oldest values.
    void modulatedStraight (const float* x, int n) noexcept
    {
        countdown -= n;

        auto ia = modPosition - modInt;
        if (ia < 0)
            ia += modSize;

        const auto* a = modRing + ia;
        const auto* b = a - 1;
        auto* written = modRing + modPosition;
        auto* out = delayRing + delayPosition;
        const auto frac = modFrac, gain = k;

        for (int j = 0; j < n; ++j)
        {
            float v;
            out[j] = modulatedTap (a[j], b[j], frac, gain, x[j], v);
            written[j] = v;
        }

        modPosition += n;
        if (modPosition >= modSize)
            modPosition = 0;

        delayPosition += n;
        if (delayPosition >= delayLength)
            delayPosition = 0;
    }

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

    for (int k = 0; k < numSamples;)
    {
        // Straight stretches in stages: only the damping waits on its last sample.
        constexpr int most = 64;

        if (const auto n = std::min (branchLeft.straightRun (std::min (most, numSamples - k)),
                                     branchRight.straightRun (most));
            n >= 2)
        {
            float outL[most], outR[most], inL[most], inR[most];
            const auto* delayedR = branchRight.delayedStraight();
            const auto* delayedL = branchLeft.delayedStraight();

            for (int j = 0; j < n; ++j)
            {
                outR[j] = QvOnePoleFilter::tick (dampR, delayedR[j], gDamp) * r;
                outL[j] = QvOnePoleFilter::tick (dampL, delayedL[j], gDamp) * r;
                branchRight.stepPhase();
                branchLeft.stepPhase();
            }

            branchRight.allpassStraight (outR, n);
            branchLeft.allpassStraight (outL, n);

            for (int j = 0; j < n; ++j)
            {
                inR[j] = right[k + j] + (j == 0 ? feedL : r * outL[j - 1]);
                inL[j] = left[k + j] + (j == 0 ? feedR : r * outR[j - 1]);
                right[k + j] = outR[j];
                left[k + j] = outL[j];
            }

            branchRight.modulatedStraight (inR, n);
            branchLeft.modulatedStraight (inL, n);
            feedR = r * outR[n - 1];
            feedL = r * outL[n - 1];
            k += n;
            continue;
        }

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
        ++k;
    }

    crossFeed[branchL] = feedL;
    crossFeed[branchR] = feedR;
    dampingFilter.state[branchL] = dampL;
    dampingFilter.state[branchR] = dampR;
}
