/*
 * Checks a modulated comb effect by what it does to sound: clicks and bursts go through a prepared
 * node, and the place, gain and filtering of the echoes are compared with figures worked out in
 * advance. Nodes come from makeNode with a list of control values, run processes a buffer in
 * place, and SignalMeasure reads the result. The sweep and glide tests read the node's own delay
 * and LFO phase instead. The impulse tests build on steadyWet, which keeps the LFO out of the
 * measured delay.
 */
#include "FxNodeTestSupport.h"

#include "engine/fx/QvFxNode_ModFX.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "harness/WavFixtures.h"

using namespace qvfxtest;

namespace
{
using Comb = QvFxNode_ModFX;

// Full wet, the LFO at its slowest and shallowest: right after preparing the phase sits at 0,
// where both windows are 0, so an impulse sees the base delay alone.
const Settings steadyWet { { "fx_comb_rate", 0.0f }, { "fx_comb_dep", 0.0f }, { "fx_comb_dw", 1.0f },
                           { "fx_comb_fb", 0.0f } };

// The first list is taken by value, so steadyWet itself stays as it is. The additions go last;
// with the pairs applied in order, a repeated id ends at the later value, which the feedback test
// relies on when it gives fx_comb_fb a second time.
Settings with (Settings settings, const Settings& more)
{
    settings.insert (settings.end(), more.begin(), more.end());
    return settings;
}

// Expected gains use JUCE's approximated sine of pi/2 instead of assuming exactly 1.
float wetAtFullMix() { return juce::dsp::FastMathApproximations::sin (1.5707964f); }

double currentDelay (const Comb& comb, int channel)
{
    return comb.getDelayInt (channel) + (double) comb.getDelayFrac (channel);
}

// A 1 kHz burst of 480 samples under a Hann window.
juce::AudioBuffer<float> burst (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    // 480 samples at 48 kHz are 10 ms, ten whole cycles. The window is 0 at i = 0 and 1 at i =
    // 240, so the burst starts and ends without a step. The length is fixed: numSamples must be at
    // least 480.
    for (int i = 0; i < 480; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / 480.0);
        const auto value = (float) (0.5 * window * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 48000.0));
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, value);
    }

    return buffer;
}
} // namespace

TEST (CombMapping, RateControlCoversFiftyMillihertzToTwentyHertz)
{
    struct Case { float control, hz; };

    // The points follow 0.05 x 400^control: 0.25 gives 0.05 x 4.472 = 0.2236. The first entry
    // names Case so that the list's type can be deduced.
    for (const auto c : { Case { 0.0f, 0.05f }, { 0.5f, 1.0f }, { 1.0f, 20.0f }, { 0.25f, 0.2236f } })
        EXPECT_NEAR (Comb::rateForControl (c.control), c.hz, c.hz * 1.0e-4f) << c.control;
}

TEST (CombFilters, OnePoleFollowsItsPrewarpedCoefficientAndStaysStableAtHalfTheRate)
{
    // g = tan(pi fc / fs) / (1 + tan(pi fc / fs)): 0.5 where fc = fs / 4.
    struct Case { double rate; float cutoff; float g; };

    for (const auto c : { Case { 48000.0, 12000.0f, 0.5f }, { 44100.0, 55.0f, 0.0039028f }, { 48000.0, 7000.0f, 0.33027f } })
    {
        QvOnePoleFilter filter (c.cutoff);
        filter.prepare (c.rate);
        EXPECT_NEAR (filter.g, c.g, 1.0e-4f) << c.cutoff;
    }

    // At half the rate the tangent would turn over and g exceed 1, leaving a state that rings at
    // Nyquist for good; the cutoff is held just below, and the state dies away.
    for (const auto rate : { 22050.0, 16000.0, 14000.0 })
    {
        SCOPED_TRACE (rate);
        QvOnePoleFilter filter ((float) rate * 0.5f);
        filter.prepare (rate);
        EXPECT_LT (filter.g, 1.0f);

        filter.processSample (0, 1.0f);
        for (int i = 0; i < 40000; ++i)
            filter.processSample (0, 0.0f);

        EXPECT_LT (std::abs (filter.state[0]), 1.0e-3f);
    }
}

TEST (CombImpulse, EchoSitsAtTheBaseDelay)
{
    // Base delay 0.15 ms + 14.85 ms x control; 7.575 ms at the default 0.5.
    struct Case { double rate; float control; double expectedSamples; };

    // 0.13 has no figure of its own: an expectedSamples of 0 means that the formula is used, here
    // (0.15 + 1.9305) x 48 = 99.864 samples.
    for (const auto c : { Case { 44100.0, 0.0f, 6.615 }, { 44100.0, 0.5f, 334.0575 }, { 48000.0, 0.5f, 363.6 },
                          Case { 48000.0, 1.0f, 720.0 }, { 96000.0, 0.25f, 370.8 }, { 48000.0, 0.13f, 0.0 } })
    {
        SCOPED_TRACE (juce::String (c.control) + " at " + juce::String (c.rate));
        const auto expected = c.expectedSamples > 0.0 ? c.expectedSamples
                                                      : (0.15 + 14.85 * c.control) * c.rate / 1000.0;
        auto comb = makeNode<Comb> (c.rate, 256, with (steadyWet, { { "fx_comb_del", c.control } }));

        auto buffer = impulse (4096, 0, 1.0f, 1.0f);
        run (*comb, buffer, 256);

        // The range stops at one and a half delays, before the second echo at two, since control 0
        // still leaves a feedback gain of 0.3. For 6.615 samples it is 4 up to 10, with the next
        // echo near 13.
        const auto start = (int) expected - 2, end = (int) (expected * 1.5) + 1;
        for (int channel = 0; channel < 2; ++channel)
        {
            // A delay between two samples spreads the click over its neighbours, so its place is
            // read as a centroid and its gain as a sum, not from one sample.
            EXPECT_NEAR (SignalMeasure::centroid (buffer, channel, start, end), expected, 0.01);
            EXPECT_NEAR (SignalMeasure::sum (buffer, channel, start, end), 1.3 * wetAtFullMix(), 1.0e-3) << "the wet gain of 1.3";
            EXPECT_NEAR (SignalMeasure::sum (buffer, channel, 1, start), 0.0, 1.0e-6) << "nothing before the echo";
        }

        EXPECT_GE (comb->getDelayInt (0), 1);
    }
}

TEST (CombImpulse, FeedbackRunsThroughTheFiltersWithItsGainAndSign)
{
    // Delay control 1 gives 720 samples at 48 kHz exactly. The second echo is the first one passed
    // through the 55 Hz high-pass and the 7 kHz low-pass, times feedback and polarity.
    struct Case { float feedbackControl, polarityControl; float gain; };

    // The gains follow 0.3 + 0.695 x sqrt(control): 0.25 gives 0.3 + 0.3475 = 0.6475, and 0.49
    // gives 0.7865. A polarity of 0.3 already turns the sign.
    for (const auto c : { Case { 0.0f, 0.0f, 0.3f }, { 0.25f, 0.0f, 0.6475f }, { 1.0f, 0.0f, 0.995f },
                          Case { 1.0f, 1.0f, -0.995f }, { 0.49f, 0.3f, -0.7865f } })
    {
        SCOPED_TRACE (juce::String (c.feedbackControl) + " / " + juce::String (c.polarityControl));
        auto comb = makeNode<Comb> (48000.0, 128, with (steadyWet, { { "fx_comb_del", 1.0f },
                                                                     { "fx_comb_fb", c.feedbackControl },
                                                                     { "fx_comb_fbp", c.polarityControl } }));
        // 2160 samples are three delays of 720: input, first echo and second echo. The burst is
        // shorter than one delay, so the three do not overlap, and the input is kept apart because
        // run overwrites the buffer.
        const auto input = burst (2160);
        auto buffer = input;
        run (*comb, buffer, 128);

        QvOnePoleFilter highPass (55.0f), lowPass (7000.0f);
        highPass.prepare (48000.0);
        lowPass.prepare (48000.0);

        const auto wet = 1.3f * wetAtFullMix();

        for (int i = 0; i < 720; ++i)
        {
            const auto x = input.getSample (0, i);
            const auto looped = lowPass.processSample (0, highPass.processHighPass (0, c.gain * x));
            ASSERT_NEAR (buffer.getSample (0, 720 + i), wet * x, 2.0e-5f) << "first echo at " << i;
            ASSERT_NEAR (buffer.getSample (0, 1440 + i), wet * looped, 1.0e-4f) << "second echo at " << i;
        }
    }
}

TEST (CombImpulse, FullWetPassesNothingOfTheInputUndelayed)
{
    auto wetOnly = makeNode<Comb> (48000.0, 256, with (steadyWet, { { "fx_comb_del", 0.5f } }));
    auto clicks = impulse (1024, 0, 1.0f, -1.0f);
    run (*wetOnly, clicks, 256);
    EXPECT_LT (std::abs (clicks.getSample (0, 0)), 1.0e-6f);
    EXPECT_LT (std::abs (clicks.getSample (1, 0)), 1.0e-6f);
}

TEST (CombLfo, SweepsAtItsRateWithItsDepthAndKeepsTheDelayAboveOneSample)
{
    // Defaults: 1 Hz, a peak excursion of 0.525 ms over the base of 7.575 ms. The 128-point table
    // reaches its peak between two points, 1.6 % below the window's true 1 (squared triangle).
    struct Case { float wave; double peakFactor; };

    for (const auto c : { Case { 0.0f, 0.9843 }, { 1.0f, 0.9998 } })
    {
        SCOPED_TRACE (c.wave);
        auto comb = makeNode<Comb> (48000.0, 16, { { "fx_comb_wave", c.wave } });
        const auto base = 363.6, peak = 0.525 * 48.0 * c.peakFactor;

        juce::AudioBuffer<float> buffer (2, 16);
        double largest = 0.0, smallest = 1.0e9;
        int largestAt = 0;

        // 3000 blocks of 16 samples make 48000, one second and so one cycle at 1 Hz. The delay is
        // read after each block, which places the peak to within 16 samples.
        for (int b = 0; b < 3000; ++b)
        {
            buffer.clear();
            run (*comb, buffer, 16);
            const auto d = currentDelay (*comb, 0);

            if (d > largest) { largest = d; largestAt = (b + 1) * 16; }
            smallest = juce::jmin (smallest, d);
        }

        EXPECT_NEAR (largest - base, peak, 0.05);
        EXPECT_NEAR (smallest, base, 0.05);
        EXPECT_NEAR (largestAt, 24000, 200) << "peak at half a cycle of 1 Hz";

        const auto phase = comb->getLfoPhase();
        // The phase wraps, so it may end just under 1 or just over 0; the distance to the nearer
        // end covers both.
        EXPECT_LT (juce::jmin (phase, 1.0f - phase), 5.0e-3f) << "one whole cycle per second";
    }

    // The shortest base with the deepest sweep: the whole-sample delay never falls below 1.
    auto shortest = makeNode<Comb> (44100.0, 32, { { "fx_comb_del", 0.0f }, { "fx_comb_dep", 1.0f }, { "fx_comb_rate", 1.0f } });
    juce::AudioBuffer<float> buffer (2, 32);
    buffer.clear();
    // 64000 samples at 20 Hz are about 29 cycles over a base of 6.615 samples.
    for (int b = 0; b < 2000; ++b)
    {
        run (*shortest, buffer, 32);
        ASSERT_GE (shortest->getDelayInt (0), 1);
        ASSERT_GE (shortest->getDelayInt (1), 1);
    }
}

TEST (CombLfo, WidthPutsTheRightChannelHalfACycleBehind)
{
    struct Case { float width; double rightExcursion; };

    for (const auto c : { Case { 0.0f, 0.0 }, { 1.0f, 0.525 * 48.0 * 0.9843 } })
    {
        SCOPED_TRACE (c.width);
        auto comb = makeNode<Comb> (48000.0, 16, { { "fx_comb_wid", c.width } });
        juce::AudioBuffer<float> buffer (2, 16);
        buffer.clear();
        // One block moves the phase by 16 / 48000, so the read-out is still at the start of the
        // cycle: the left window is near 0 while the right, half a cycle away, is at its peak of
        // about 24.8 samples.
        run (*comb, buffer, 16);

        EXPECT_NEAR (currentDelay (*comb, 0), 363.6, 0.05) << "left at phase 0";
        EXPECT_NEAR (currentDelay (*comb, 1) - 363.6, c.rightExcursion, 0.05);
    }
}

TEST (CombLfo, BaseDelayGlidesWithATwoHundredMillisecondTimeConstant)
{
    auto comb = makeNode<Comb> (48000.0, 96, with (steadyWet, { { "fx_comb_del", 0.5f } }));
    // Changed after preparing, so that the delay has to glide; a value set before would be the
    // starting point.
    setControl (*comb, "fx_comb_del", 1.0f);

    juce::AudioBuffer<float> buffer (2, 9600);
    buffer.clear();
    run (*comb, buffer, 96);

    // 363.6 towards 720 samples: 1 - e^-1 of the way after 200 ms.
    const auto expected = 363.6 + (720.0 - 363.6) * (1.0 - std::pow (1.0 - 1.0 / 9600.0, 9600.0));
    // 363.6 + 356.4 x 0.632 is about 588.9 samples.
    EXPECT_NEAR (currentDelay (*comb, 0), expected, 0.5);
}

TEST (CombTails, StayBoundedAtFullFeedbackAndDieAway)
{
    auto comb = makeNode<Comb> (48000.0, 256, { { "fx_comb_fb", 1.0f }, { "fx_comb_dw", 1.0f }, { "fx_comb_dep", 1.0f } });

    auto buffer = qvtest::WavFixtures::makeNoise (4.0, 48000.0, 7, 2, 1.0f);
    for (int channel = 0; channel < 2; ++channel)
        buffer.clear (channel, 96000, 96000);

    run (*comb, buffer, 256);

    EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
    EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 40.0f);
    EXPECT_LT (SignalMeasure::energy (buffer, 0, 168000, 192000), 1.0e-2 * SignalMeasure::energy (buffer, 0, 96000, 120000)) << "the tail dies away";
}

TEST (CombTails, ClearingLeavesTheSweepWhereItWas)
{
    for (const auto useReset : { false, true })
    {
        SCOPED_TRACE (useReset ? "reset" : "clearTails");
        auto comb = makeNode<Comb> (48000.0, 128, { { "fx_comb_fb", 1.0f }, { "fx_comb_dw", 1.0f } });

        auto buffer = qvtest::WavFixtures::makeNoise (0.1, 48000.0, 9, 2, 0.5f);
        run (*comb, buffer, 128);
        // 0.1 s at 1 Hz has moved the phase away from 0, so a clear that restarted the LFO would
        // be noticed.
        const auto phase = comb->getLfoPhase();

        if (useReset)
            comb->reset();
        else
            comb->clearTails();

        EXPECT_EQ (comb->getLfoPhase(), phase);
    }
}
