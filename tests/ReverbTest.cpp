/*
 * Checks the plate reverb node from its control curves up to its sound. Some tests read the delay
 * lengths, cutoff and pre-delay inside the node; others send an impulse or noise through it in
 * blocks and measure the output. Mix is set to 1 where the sound is measured, so that the wet
 * signal stands alone. Expected figures are mostly worked out for 44.1 kHz and scaled to the rate
 * under test.
 */
#include "FxNodeTestSupport.h"

#include "engine/fx/QvFxNode_Reverb.h"
#include "engine/fx/dsp/expSkew20.h"
#include "harness/WavFixtures.h"

using namespace qvfxtest;

namespace
{
using Reverb = QvFxNode_Reverb;

// The first sample after the impulse's own that is not silent.
int firstNonZeroAfterStart (const juce::AudioBuffer<float>& buffer, int channel)
{
    return SignalMeasure::firstAbove (buffer, channel, 1, 0.0f);
}
} // namespace

TEST (ReverbMapping, ControlsMapOntoTheirFigures)
{
    struct Case { float control, decay, damping; };

    // Decay rises with its control while damping falls. Even at full control decay stays below 1,
    // so the tank loses energy on each round.
    for (const auto c : { Case { 0.0f, 0.29f, 1.0f }, { 0.2f, 0.6071f, 0.611f }, { 0.5f, 0.7913f, 0.261f }, { 1.0f, 0.999f, 0.0f } })
    {
        SCOPED_TRACE (c.control);
        EXPECT_NEAR (Reverb::decayForControl (c.control), c.decay, 2.0e-4f);
        EXPECT_NEAR (Reverb::dampingForControl (c.control), c.damping, 1.0e-3f);
    }
}

TEST (ReverbStructure, TankAndInputLengthsFollowTheRate)
{
    // Lengths scale from their 44.1 kHz figures and are cut to whole samples: 908 * 48000 / 44100
    // = 988.30, so mod holds 988 and longest keeps the fraction. In the same way 266 becomes 289.5
    // and then 289.
    struct Case { double rate; int mod[2], plain[2], allpass[2]; float longest[2]; };

    // Branch L first, then branch R.
    for (const auto& c : { Case { 44100.0, { 908, 688 }, { 266, 353 }, { 2656, 1800 }, { 908.0f, 688.0f } },
                           Case { 48000.0, { 988, 748 }, { 289, 384 }, { 2890, 1959 }, { 988.30f, 748.84f } },
                           Case { 88200.0, { 1816, 1376 }, { 532, 706 }, { 5312, 3600 }, { 1816.0f, 1376.0f } } })
    {
        SCOPED_TRACE (c.rate);
        auto reverb = makeNode<Reverb> (c.rate, 256);
        const auto& tank = reverb->getPlateTank();

        for (int b = 0; b < 2; ++b)
        {
            // The ring has one place more than the longest whole delay.
            EXPECT_EQ (tank.modAllpasses[(size_t) b].getRingSize() - 1, c.mod[b]) << b;
            EXPECT_NEAR (tank.modAllpasses[(size_t) b].getLongestDelaySamples(), c.longest[b], 0.01f) << b;
            EXPECT_EQ (tank.plainDelays[(size_t) b].getLength(), c.plain[b]) << b;
            EXPECT_EQ (tank.allpasses[(size_t) b].getLength(), c.allpass[b]) << b;
            EXPECT_EQ (tank.allpasses[(size_t) b].g, 0.51f);
        }

        const auto& input = reverb->getPlateInput();
        // The same four figures are expected at all three rates: unlike the tank, the diffusers
        // don't scale.
        const int diffusers[4] { 142, 107, 379, 277 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (input.diffusers[(size_t) i].getLength(), diffusers[i]) << "diffuser " << i;

        // One second of samples, about twice the longest pre-delay of nearly half a second.
        EXPECT_EQ (input.preDelayLine.getLength(), (int) c.rate);
    }
}

TEST (ReverbImpulse, PreDelayAndTheShortestBranchDelaysSetTheFirstWetSample)
{
    // Wet alone: the first wet sample leaves each side after the pre-delay plus its branch's plain
    // delay (289 and 384 samples at 48 kHz; 266 and 353 at 44.1 kHz); every path before it is direct.
    struct Case { double rate; float control; double preSeconds; int plainLeft, plainRight; };

    // At control 0.5 and 48 kHz the pre-delay is 0.091372 * 48000 = 4385 samples, so the left side
    // starts near 4385 + 289 = 4674 and the right near 4769.
    for (const auto c : { Case { 48000.0, 0.0f, 0.0, 289, 384 }, { 48000.0, 0.5f, 0.5 * 0.182744, 289, 384 },
                          Case { 48000.0, 1.0f, 0.5 * 0.99896, 289, 384 }, { 44100.0, 0.5f, 0.5 * 0.182744, 266, 353 } })
    {
        SCOPED_TRACE (juce::String (c.control) + " at " + juce::String (c.rate));
        auto reverb = makeNode<Reverb> (c.rate, 512, { { "fx_rev_pre", c.control }, { "fx_rev_mix", 1.0f } });

        // 0.6 seconds leave room for the latest arrival, 23975 + 384 = 24359 of 28800 samples.
        auto buffer = impulse ((int) (c.rate * 0.6), 0, 1.0f, 1.0f);
        run (*reverb, buffer, 512);

        const auto pre = (int) (c.preSeconds * c.rate);
        // One sample of slack, as the seconds in the table are rounded and the cut to whole
        // samples may fall either way.
        EXPECT_NEAR (firstNonZeroAfterStart (buffer, 0), pre + c.plainLeft, 1);
        EXPECT_NEAR (firstNonZeroAfterStart (buffer, 1), pre + c.plainRight, 1);
        // The pre-delay is common to both sides and drops out, so the difference has to be exact:
        // 289 - 384 = -95 at 48 kHz.
        EXPECT_EQ (firstNonZeroAfterStart (buffer, 0) - firstNonZeroAfterStart (buffer, 1), c.plainLeft - c.plainRight);
        EXPECT_EQ (reverb->getPlateInput().preDelayLine.getDelay(), (int) (expSkew20 (c.control) * 0.5f * (float) c.rate));
    }
}

TEST (ReverbImpulse, EitherInputReverberatesOnBothOutputs)
{
    // The plate is fed half the sum of both inputs: a right-only source sounds as a left-only one.
    auto makeOutput = [] (float left, float right)
    {
        // A new node for each call, so no tail from the first source reaches the second.
        auto reverb = makeNode<Reverb> (48000.0, 256, { { "fx_rev_mix", 1.0f } });
        auto buffer = impulse (24000, 0, left, right);
        run (*reverb, buffer, 256);
        return buffer;
    };

    const auto fromLeft = makeOutput (1.0f, 0.0f);
    const auto fromRight = makeOutput (0.0f, 1.0f);

    for (int channel = 0; channel < 2; ++channel)
    {
        // Two silent outputs would also compare equal, so there must be energy first. The samples
        // can then match exactly, because half of 1 + 0 and half of 0 + 1 are the same number.
        EXPECT_GT (SignalMeasure::energy (fromRight, channel, 1, 24000), 1.0e-3) << channel;
        for (int i = 1; i < 24000; ++i)
            ASSERT_EQ (fromRight.getSample (channel, i), fromLeft.getSample (channel, i)) << channel << ", " << i;
    }
}

TEST (ReverbMix, WetGainScalesTheWetSignal)
{
    auto plain = makeNode<Reverb> (48000.0, 256, { { "fx_rev_mix", 1.0f } });
    auto loud = makeNode<Reverb> (48000.0, 256, { { "fx_rev_mix", 1.0f }, { "fx_rev_gain", 1.0f } });

    auto a = impulse (12000, 0, 1.0f, 1.0f), b = a;
    run (*plain, a, 256);
    run (*loud, b, 256);

    // Full gain makes the wet signal three times that of the node left at its default. Sample 1000
    // lies well past the first wet sample at 289, and a stride of 37 spreads the checks over the
    // tail. The tolerance has a fixed part for samples near zero and a relative one for rounding.
    for (int i = 1000; i < 12000; i += 37)
        EXPECT_NEAR (b.getSample (0, i), 3.0f * a.getSample (0, i), 1.0e-6f + 1.0e-5f * std::abs (a.getSample (0, i)));
}

TEST (ReverbTails, StayBoundedAtFullDecayAndRingOn)
{
    auto reverb = makeNode<Reverb> (48000.0, 512, { { "fx_rev_dec", 1.0f }, { "fx_rev_mix", 1.0f } });
    EXPECT_NEAR (Reverb::decayForControl (1.0f), 0.999f, 1.0e-6f);

    auto buffer = qvtest::WavFixtures::makeNoise (10.0, 48000.0, 31, 2, 0.5f);
    // One second of noise stays and nine seconds of silence follow, so what is measured from
    // second 1 on is the tail.
    for (int channel = 0; channel < 2; ++channel)
        buffer.clear (channel, 48000, buffer.getNumSamples() - 48000);

    run (*reverb, buffer, 512);

    const auto second = [&] (int s) { return buffer.getRMSLevel (0, s * 48000, 48000); };
    EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
    EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 2.0f);
    EXPECT_LT (second (9), second (1)) << "decays";
    // Decay alone would also pass with a tail that dies at once; four seconds later a tenth of the
    // level must remain.
    EXPECT_GT (second (5), 0.1f * second (1)) << "rings for a long time";
}

TEST (ReverbTails, DampingSetsTheTankCutoff)
{
    struct Case { double rate; float control; float cutoff; };

    // The cutoff is 200 + 10800 * damping, held to half the sample rate: 11000 Hz becomes 8000 at
    // 16 kHz. Control 0.5 gives a damping of about 0.261 and so roughly 3019 Hz.
    for (const auto c : { Case { 48000.0, 1.0f, 200.0f }, { 48000.0, 0.0f, 11000.0f }, { 16000.0, 0.0f, 8000.0f },
                          Case { 48000.0, 0.5f, 200.0f + 10800.0f * Reverb::dampingForControl (0.5f) } })
    {
        SCOPED_TRACE (juce::String (c.control) + " at " + juce::String (c.rate));
        auto reverb = makeNode<Reverb> (c.rate, 256, { { "fx_rev_damp", c.control } });
        // The fast exponential leaves control 0 at 0.99996 of the range, 0.4 Hz short of the top.
        EXPECT_NEAR (reverb->getPlateTank().dampingFilter.cutoff, c.cutoff, 0.5f);
    }
}

TEST (ReverbPreDelay, ChangesApplyAtTheNextBlockWithoutGlide)
{
    auto reverb = makeNode<Reverb> (48000.0, 256);
    EXPECT_EQ (reverb->getPlateInput().preDelayLine.getDelay(), 0);

    setControl (*reverb, "fx_rev_pre", 0.5f);
    // A single block of 256 samples has to be enough; a glide towards the 4385 samples expected
    // would still be on its way.
    settle (*reverb, 256, 256);
    EXPECT_EQ (reverb->getPlateInput().preDelayLine.getDelay(), (int) (expSkew20 (0.5f) * 0.5f * 48000.0f));
}

TEST (ReverbPreDelay, ALaterPreDelayStartsFromSilence)
{
    // Noise goes into the one-second ring, then the pre-delay goes to 0 while the short tank dies
    // away. Switched on again, the ring must give silence, not the noise it held before.
    auto reverb = makeNode<Reverb> (48000.0, 480, { { "fx_rev_pre", 1.0f }, { "fx_rev_dec", 0.0f }, { "fx_rev_mix", 1.0f } });

    // 14400 samples are fewer than the pre-delay of 23975, so the noise is still inside the ring
    // when the control goes to 0.
    auto noise = qvtest::WavFixtures::makeNoise (0.3, 48000.0, 37, 2, 0.5f);
    run (*reverb, noise, 480);

    setControl (*reverb, "fx_rev_pre", 0.0f);
    // One and a half seconds of silence let the tank fade, so that sound heard later can't be its
    // tail.
    settle (*reverb, 72000, 480);

    setControl (*reverb, "fx_rev_pre", 1.0f);
    // One second is longer than the pre-delay, so noise left within its reach would come out in
    // this buffer.
    juce::AudioBuffer<float> after (2, 48000);
    after.clear();
    run (*reverb, after, 480);

    EXPECT_LT (after.getMagnitude (0, after.getNumSamples()), 1.0e-5f);
}
