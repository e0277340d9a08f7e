/*
 * Measures a stereo delay effect through its sound: clicks and noise go through a node, and the
 * repeats' time, level, side and filtering are compared with formulas written out in the tests.
 * makeDelay applies the settings and the tempo, prepares the node and runs it until its level has
 * settled, so that a test's first sample meets a steady state. Times are checked both as the node
 * reports them and where the echoes appear in the audio. Expected values of the feedback path come
 * from separate one-pole filters run alongside.
 */
#include "FxNodeTestSupport.h"

#include "engine/fx/QvFxNode_Delay.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "harness/WavFixtures.h"

using namespace qvfxtest;

namespace
{
using Delay = QvFxNode_Delay;

constexpr double rate = 48000.0;
constexpr int blockSize = 480;

// Preparing dips the written level to 0.7 (a time was set) and lets it come back over twice the
// ramp length in blocks; the tests measure echoes after that.
constexpr int settleSamples = 48 * blockSize;

float wetAtFullMix() { return juce::dsp::FastMathApproximations::sin (1.5707964f); }

// A node at full wet with a small feedback, its times set, settled.
std::unique_ptr<Delay> makeDelay (const Settings& settings, float tempo = 120.0f)
{
    auto delay = std::make_unique<Delay>();

    // The parameters start from their defaults, then full wet and the lowest feedback are laid
    // over them, then the caller's settings. A later value wins, so a test may give fx_delay_mix
    // or fx_delay_fb again.
    for (auto* parameter : delay->getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    for (const auto& [id, value] : Settings { { "fx_delay_mix", 1.0f }, { "fx_delay_fb", 0.0f } })
        setControl (*delay, id, value);

    for (const auto& [id, value] : settings)
        setControl (*delay, id, value);

    // Tempo and controls are in place before preparing, so that prepareToPlay already sees the
    // final values.
    delay->setTempo (tempo);
    delay->setPlayConfigDetails (2, 2, rate, blockSize);
    delay->prepareToPlay (rate, blockSize);
    // 48 blocks of 480 samples, 0.48 s, are spent here before the test gets the node.
    settle (*delay, settleSamples, blockSize);
    return delay;
}

// The control value that selects a synced note value, snapped as the node receives it.
float controlForSyncIndex (int k)
{
    // Takes the middle of one of 22 equal steps and rounds it to hundredths: k = 7 gives 7.5 / 22
    // = 0.3409, so 0.34, and 0.34 x 22 = 7.48 falls back on 7. Rounding moves the value by at most
    // 0.005, well inside half a step of 0.0227.
    return std::round ((k + 0.5f) / 22.0f * 100.0f) / 100.0f;
}
} // namespace

TEST (DelayTimes, SyncTableHoldsItsNoteValues)
{
    // K = length in seconds x tempo; the triplets are 0.999 x 2/3 of the plain values.
    const float expected[22] { 1.875f, 2.4975f, 2.8125f, 3.75f, 4.995f, 5.625f, 7.5f, 9.99f, 11.25f, 15.0f, 19.98f,
                               22.5f, 30.0f, 39.96f, 45.0f, 60.0f, 79.92f, 90.0f, 120.0f, 159.84f, 180.0f, 240.0f };

    // Dividing a factor by the tempo gives seconds: 15 at 120 BPM is 0.125 s, and its triplet is
    // 0.999 x 2/3 x 15 = 9.99. The table has 22 entries, so numSyncValues must not exceed that.
    for (int k = 0; k < Delay::numSyncValues; ++k)
    {
        EXPECT_FLOAT_EQ (Delay::syncFactor (k), expected[k]) << k;
        EXPECT_EQ (Delay::syncIndexForControl (controlForSyncIndex (k)), k);
    }

    EXPECT_EQ (Delay::syncIndexForControl (0.35f), 7) << "the default is 1/16T";
    EXPECT_EQ (Delay::syncIndexForControl (0.0f), 0);
    EXPECT_EQ (Delay::syncIndexForControl (1.0f), 21);
}

TEST (DelayTimes, EchoesArriveAfterTheFreeAndSyncedTimes)
{
    struct Case { const char* label; float control; bool sync; float tempo; double seconds; double tolerance; };

    // The clamped cases would be longer than the limit of one second: 159.84 / 120 = 1.332 s and
    // 240 / 120 = 2 s. A tempo of 0 must end at one second as well.
    const std::vector<Case> cases {
        { "free 0", 0.0f, false, 120.0f, 0.03013, 1.0e-5 },
        { "free 0.35", 0.35f, false, 120.0f, 0.1024, 1.0e-4 },
        { "free 0.5", 0.5f, false, 120.0f, 0.1732, 2.0e-4 },
        { "free 1", 1.0f, false, 120.0f, 1.0, 1.0e-5 },
        { "1/16T default", 0.35f, true, 120.0f, 9.99 / 120.0, 1.0e-6 },
        { "1/128", 0.0f, true, 120.0f, 1.875 / 120.0, 1.0e-6 },
        { "1/64T", controlForSyncIndex (1), true, 120.0f, 2.4975 / 120.0, 1.0e-6 },
        { "1/4T", controlForSyncIndex (13), true, 120.0f, 39.96 / 120.0, 1.0e-6 },
        { "1/4D", controlForSyncIndex (17), true, 120.0f, 90.0 / 120.0, 1.0e-6 },
        { "1/1T at 240", controlForSyncIndex (19), true, 240.0f, 159.84 / 240.0, 1.0e-6 },
        { "1/1T at 120 clamps", controlForSyncIndex (19), true, 120.0f, 1.0, 1.0e-6 },
        { "1/1 clamps", 1.0f, true, 120.0f, 1.0, 1.0e-6 },
        { "1/16 at 97", controlForSyncIndex (9), true, 97.0f, 15.0 / 97.0, 1.0e-6 },
        { "no tempo", 0.35f, true, 0.0f, 1.0, 1.0e-6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto sync = c.sync ? 1.0f : 0.0f;
        auto delay = makeDelay ({ { "fx_delay_timel", c.control }, { "fx_delay_timer", c.control },
                                  { "fx_delay_timelsync", sync }, { "fx_delay_timersync", sync } }, c.tempo);

        EXPECT_NEAR (delay->getDelayTime (Delay::left), c.seconds, c.tolerance);
        EXPECT_NEAR (delay->getDelayTime (Delay::right), c.seconds, c.tolerance);

        // The place is worked out from the time the node reports, so this part checks that the
        // sound agrees with the read-out. The range ends before the second repeat at twice the
        // delay.
        const auto expected = (double) delay->getDelayTime (Delay::left) * rate;
        auto buffer = impulse ((int) (expected * 1.5) + 960, 0, 1.0f, 1.0f);
        run (*delay, buffer, blockSize);

        const auto start = (int) expected - 2, end = (int) (expected * 1.5) + 2;
        EXPECT_NEAR (SignalMeasure::centroid (buffer, 0, start, end), expected, 0.01);
        EXPECT_NEAR (SignalMeasure::centroid (buffer, 1, start, end), expected, 0.01);
        EXPECT_NEAR (SignalMeasure::sum (buffer, 0, 1, start), 0.0, 1.0e-6) << "nothing before the echo";
    }
}

TEST (DelayImpulse, FirstEchoCarriesTheWetGainAndMix)
{
    // 0.25 in, 3.9 out: 0.975 x gain x wet, while the dry part takes cos of the mix.
    struct Case { float gainControl, mixControl; double gain; };

    // The gain control follows 2.5 x control^1.1 + 1: 0.5 gives about 2.166. At mix 0.5 the first
    // echo then sums to 0.975 x 2.166 x 0.707, about 1.49.
    for (const auto c : { Case { 0.0f, 1.0f, 1.0 }, { 1.0f, 1.0f, 3.5 }, { 0.5f, 0.5f, 2.5 * std::pow (0.5, 1.1) + 1.0 },
                          Case { 0.0f, 0.3f, 1.0 } })
    {
        SCOPED_TRACE (juce::String (c.gainControl) + " / " + juce::String (c.mixControl));
        auto delay = makeDelay ({ { "fx_delay_gain", c.gainControl }, { "fx_delay_mix", c.mixControl } });

        auto buffer = impulse (9600, 0, 1.0f, 1.0f);
        run (*delay, buffer, blockSize);

        const auto a = c.mixControl * 1.5707964f;
        const auto wet = juce::dsp::FastMathApproximations::sin (a);
        const auto dry = juce::dsp::FastMathApproximations::cos (a);
        const auto at = (double) delay->getDelayTime (Delay::left) * rate;

        EXPECT_NEAR (buffer.getSample (0, 0), dry, 1.0e-6);
        // A few samples around the echo are summed because a fractional delay divides the click
        // between neighbours.
        EXPECT_NEAR (SignalMeasure::sum (buffer, 0, (int) at - 2, (int) at + 3), 0.975 * c.gain * wet, 1.0e-4);
    }
}

TEST (DelayImpulse, CrossFeedbackAlternatesTheRepeatsBetweenTheSides)
{
    // A left-only impulse: without cross-feedback every repeat stays left; with it they alternate.
    struct Case { float cross; bool pingPong; };

    for (const auto c : { Case { 0.0f, false }, { 1.0f, true } })
    {
        SCOPED_TRACE (c.cross);
        auto delay = makeDelay ({ { "fx_delay_timel", 0.0f }, { "fx_delay_timer", 0.0f }, { "fx_delay_fb", 0.8f },
                                  { "fx_delay_fbx", c.cross } });
        // The free time at 0 is 0.03013 s, 1446 whole samples. Dropping the fraction shifts the
        // sixth repeat by under two samples, which is nothing against windows of half a period.
        const auto period = (int) (delay->getDelayTime (Delay::left) * rate);

        auto buffer = impulse (period * 7, 0, 1.0f, 0.0f);
        run (*delay, buffer, blockSize);

        // Each window reaches a quarter period to both sides of its repeat: for the first, about
        // 1085 to 1808. In the alternating case the odd repeats are left, since the first one
        // comes out on the side the click entered.
        for (int repeat = 1; repeat <= 6; ++repeat)
        {
            const auto start = repeat * period - period / 4, end = start + period / 2;
            const auto left = SignalMeasure::energy (buffer, 0, start, end), right = SignalMeasure::energy (buffer, 1, start, end);
            const auto expectLeft = ! c.pingPong || repeat % 2 == 1;

            EXPECT_GT (expectLeft ? left : right, 1.0e-4) << "repeat " << repeat;
            // Only the feedback filters' slow tails may cross over.
            EXPECT_LT (expectLeft ? right : left, 1.0e-3 * (expectLeft ? left : right)) << "repeat " << repeat;
        }
    }
}

TEST (DelayImpulse, SecondRepeatIsTheFirstThroughTheFeedbackPath)
{
    // A one-second time is a whole number of samples, so a click's first repeat is one sample and
    // the second is that sample times f through the high-pass, the low-pass and the clipper.
    for (const auto control : { 0.2f, 0.5f, 0.8f, 1.0f })
    {
        SCOPED_TRACE (control);
        auto delay = makeDelay ({ { "fx_delay_timel", 1.0f }, { "fx_delay_timer", 1.0f }, { "fx_delay_fb", control } });
        ASSERT_EQ (delay->getDelayTime (Delay::left), 1.0f);

        // 98000 samples hold the click, the repeat at 48000 and the first 2000 samples of the one
        // at 96000.
        auto buffer = impulse (98000, 0, 1.0f, 0.0f);
        run (*delay, buffer, blockSize);

        const auto wet = 3.9f * wetAtFullMix();
        EXPECT_NEAR (buffer.getSample (0, 48000), 0.25f * wet, 1.0e-6f);

        // f maps the feedback control: 1 gives 1.05 and 0.5 about 0.575, so the second repeat
        // starts from 0.25 x 0.575 = 0.144 before filtering.
        const auto f = 1.04f * std::pow (control, 0.88f) + 0.01f;
        QvOnePoleFilter highPass (20.0f), lowPass (15000.0f);
        highPass.prepare (rate);
        lowPass.prepare (rate);

        for (int i = 0; i < 2000; ++i)
        {
            const auto x = i == 0 ? f * 0.25f : 0.0f;
            const auto y = lowPass.processSample (0, highPass.processHighPass (0, x));
            // y / (1 + |y|) is the clipper; it stays below 1 in size whatever f is, which gives
            // the tail tests their bound.
            ASSERT_NEAR (buffer.getSample (0, 96000 + i), wet * y / (1.0f + std::abs (y)), 1.0e-6f) << i;
        }
    }
}

TEST (DelayTails, StayBoundedAtFullFeedbackWithCrossFeed)
{
    // f = 1.05, yet the clipper keeps every written value within |input| + 1.
    auto delay = makeDelay ({ { "fx_delay_fb", 1.0f }, { "fx_delay_fbx", 1.0f }, { "fx_delay_timel", 0.1f },
                              { "fx_delay_timer", 0.3f } });

    auto buffer = qvtest::WavFixtures::makeNoise (6.0, rate, 13, 2, 1.0f);
    // Noise for two seconds, then four of silence, so that the last second holds repeats alone.
    for (int channel = 0; channel < 2; ++channel)
        buffer.clear (channel, 96000, buffer.getNumSamples() - 96000);

    run (*delay, buffer, blockSize);

    // Written values stay within 0.25 x 1 + 1, and the output gain of 3.9 makes that 4.875.
    const auto bound = (0.25f + 1.0f) * 3.9f * wetAtFullMix() + 1.0e-3f;
    EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
    EXPECT_LE (buffer.getMagnitude (0, 0, buffer.getNumSamples()), bound);
    EXPECT_LE (buffer.getMagnitude (1, 0, buffer.getNumSamples()), bound);
    EXPECT_GT (buffer.getRMSLevel (0, buffer.getNumSamples() - 48000, 48000), 0.05f) << "above 1 the repeats sustain";
}

TEST (DelayTimes, ChangesGlideUpWithinAboutOneHundredAndDownWithinAboutThreeHundredFiftyMilliseconds)
{
    struct Case { float from, to; double timeConstant; };

    for (const auto c : { Case { 0.0f, 1.0f, 0.1 }, { 1.0f, 0.35f, 0.35 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        auto delay = makeDelay ({ { "fx_delay_timel", c.from } });
        const auto before = (double) delay->getDelayTime (Delay::left);

        setControl (*delay, "fx_delay_timel", c.to);
        // One time constant is run: 4800 or 16800 samples, both whole blocks of 480.
        const auto samples = (int) (c.timeConstant * rate);
        settle (*delay, samples, blockSize);

        const auto after = (double) delay->getDelayTime (Delay::left);
        // getDelayTime gives the target at once, while getDelayInt follows in a glide. Going up,
        // 0.03013 + 0.96987 x 0.632 = 0.643 s, about 30876 samples.
        const auto expected = (before + (after - before) * (1.0 - std::pow (1.0 - 1.0 / samples, samples))) * rate;
        EXPECT_NEAR (delay->getDelayInt (Delay::left), expected, 2.0);
    }
}

TEST (DelayTimes, ATempoChangeMovesOnlyTheSyncedSides)
{
    auto delay = makeDelay ({ { "fx_delay_timelsync", 1.0f }, { "fx_delay_timel", 0.35f }, { "fx_delay_timer", 0.35f } });
    const auto freeRight = delay->getDelayTime (Delay::right);

    // No block is run after the change: the reported time has to follow the tempo at once.
    delay->setTempo (100.0f);
    EXPECT_FLOAT_EQ (delay->getDelayTime (Delay::left), 9.99f / 100.0f);
    EXPECT_EQ (delay->getDelayTime (Delay::right), freeRight);
}

TEST (DelayFilters, StoredFilterSettingsApplyFromTheFirstBlock)
{
    // Low-pass at 0 (150 Hz): the first repeat of a click is already smeared flat; fully open it
    // keeps a sharp peak.
    struct Case { float lowPass; bool smeared; };

    for (const auto c : { Case { 0.0f, true }, { 1.0f, false } })
    {
        SCOPED_TRACE (c.lowPass);
        auto delay = makeDelay ({ { "fx_delay_lp", c.lowPass }, { "fx_delay_fb", 0.5f }, { "fx_delay_timel", 0.0f } });
        const auto period = (int) (delay->getDelayTime (Delay::left) * rate);

        // A click of 0.1 keeps the clipper nearly linear, so the ratio of the peaks shows the
        // filter rather than saturation.
        auto buffer = impulse (period * 3, 0, 0.1f, 0.1f);
        run (*delay, buffer, blockSize);

        const auto firstPeak = buffer.getMagnitude (0, period - 2, period / 2);
        const auto secondPeak = buffer.getMagnitude (0, 2 * period - 2, period / 2);
        // The first echo has not been through the feedback filters, the second has; a second peak
        // below 5 % of the first counts as smeared.
        EXPECT_EQ (secondPeak < 0.05f * firstPeak, c.smeared) << secondPeak / firstPeak;
    }
}

TEST (DelayTails, ClearingKeepsTheTimes)
{
    auto delay = makeDelay ({ { "fx_delay_fb", 1.0f }, { "fx_delay_timel", 0.2f } });

    auto buffer = qvtest::WavFixtures::makeNoise (0.3, rate, 19, 2, 0.5f);
    run (*delay, buffer, blockSize);
    const auto time = delay->getDelayTime (Delay::left);

    delay->clearTails();
    // Ten more blocks are run so that a time lost on the next block would show too.
    settle (*delay, 4800, blockSize);
    EXPECT_EQ (delay->getDelayTime (Delay::left), time);
}

TEST (DelayFilters, CutoffsAtHalfTheRateStayStable)
{
    // At 22.05 kHz (and 16 kHz) the low-pass fully open sits at half the rate; the repeats stay
    // bounded and finite.
    for (const auto lowRate : { 22050.0, 16000.0 })
    {
        SCOPED_TRACE (lowRate);
        // This node does not come from makeDelay, so full wet has to be asked for here.
        auto delay = makeNode<Delay> (lowRate, 256, { { "fx_delay_lp", 1.0f }, { "fx_delay_fb", 1.0f }, { "fx_delay_mix", 1.0f } });

        auto buffer = qvtest::WavFixtures::makeNoise (3.0, lowRate, 61, 2, 1.0f);
        run (*delay, buffer, 256);

        EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
        EXPECT_LE (buffer.getMagnitude (0, 0, buffer.getNumSamples()), (0.25f + 1.0f) * 3.9f + 1.0e-3f);
    }
}
