/*
 * Runs the output stage over known signals in blocks and compares the result with samples worked
 * out in advance. The OutputStage fixture writes its parameters first, prepares the stage second
 * and then processes a buffer in place, so each test starts from a settled state. Gain and width
 * act before the look-ahead delay and the level after it, which decides at which sample a change
 * is expected to show. Tests that compare with their input therefore keep a copy and read the
 * output one delay later.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainOutProc.h"
#include "harness/BlockRunner.h"
#include "harness/SignalMeasure.h"
#include "harness/WavFixtures.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using qvtest::BlockRunner;

const float ceilingGain = std::pow (10.0f, -0.005f); // -0.1 dB

// The output stage at the processor's defaults (width 1, 0 dB, level 1, limiter off), prepared.
struct OutputStage
{
    explicit OutputStage (double rate, int blockSizeToUse = 64,
                          std::initializer_list<std::pair<const char*, float>> settings = {})
        : sampleRate (rate), blockSize (blockSizeToUse)
    {
        // The first element names the pair type; the braced ones after it take that type.
        for (auto [id, value] : { std::pair { "out_width", 1.0f }, { "out_gain", 0.0f }, { "out_lev", 1.0f }, { "out_limit", 0.0f } })
            stage.setNodeParameterById (id, value);

        // These come after the defaults, so a setting with the same id wins. They must also come
        // before prepareToPlay, or a test would start with the stage still at its default values.
        for (auto [id, value] : settings)
            stage.setNodeParameterById (id, value);

        stage.prepareToPlay (rate, blockSize);
    }

    void processBlock (juce::dsp::AudioBlock<float>& block)
    {
        // A mono block has no second pointer. The null is never read, because the view below is
        // told the real channel count.
        float* channels[2] = { block.getChannelPointer (0),
                               block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr };
        // The view refers to the block's own samples without copying them, so whatever the stage
        // writes lands in the test's buffer.
        juce::AudioBuffer<float> view (channels, (int) block.getNumChannels(), (int) block.getNumSamples());
        stage.processBlock (view, midi);
    }

    // A negative length means up to the end of the buffer. Calling it twice with adjoining ranges
    // carries the stage's state over, which lets a test change a parameter between the two calls.
    void process (juce::AudioBuffer<float>& buffer, int start = 0, int length = -1)
    {
        BlockRunner::run (buffer, start, length < 0 ? buffer.getNumSamples() - start : length, blockSize,
                          [this] (juce::dsp::AudioBlock<float>& block) { processBlock (block); });
    }

    QvTrenzo_MainOutProc stage;
    juce::MidiBuffer midi;
    double sampleRate;
    int blockSize;
};
} // namespace

//==================================================================================================
TEST (OutputStage, DelaysByTheLookAheadAndIsOtherwiseExactAtDefaults)
{
    // The delay is one millisecond in whole samples: 44.1 gives 44 and 22.05 gives 22.
    struct Case { double rate; int delay; };

    for (const auto c : { Case { 44100.0, 44 }, { 48000.0, 48 }, { 96000.0, 96 }, { 192000.0, 192 }, { 22050.0, 22 } })
    {
        SCOPED_TRACE (c.rate);
        // At 192 kHz the delay of 192 is longer than a block of 100, so every sample has to
        // survive in the delay line past at least one block border.
        OutputStage out (c.rate, 100);
        EXPECT_EQ (out.stage.getLatencySamples(), c.delay);

        // Hotter than the ceiling: with the limiter off nothing may touch it.
        const auto input = qvtest::WavFixtures::makeNoise (0.05, c.rate, 7, 2, 1.5f);
        auto buffer = input;
        out.process (buffer);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The delay line starts empty, so exactly the first `delay` samples are zero.
            for (int i = 0; i < c.delay; ++i)
                ASSERT_EQ (buffer.getSample (channel, i), 0.0f) << i;

            // The comparison is exact, not near: at unity gain, width and level the stage may not
            // even round a sample. ASSERT stops at the first mismatch, so one shift does not
            // report thousands of failures.
            for (int i = c.delay; i < buffer.getNumSamples(); ++i)
                ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i - c.delay)) << i;
        }
    }
}

TEST (OutputStage, ProcessorReportsTheLookAheadAsLatency)
{
    QvtrenzoAudioProcessor processor;

    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), 48);

    // Preparing again at another rate has to replace the reported latency, not keep the 48 from
    // before.
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.getLatencySamples(), 44);
}

TEST (OutputStage, LimiterHoldsTheCeilingOnAHotSine)
{
    // Gain comes before the limiter, so every case reaches it above the ceiling: 0.9 at 12 dB
    // arrives as about 3.58, and the mildest case, 1.0 at 0 dB, still lies 0.1 dB over.
    struct Case { double rate, frequency; float gainDb, amplitude; };

    // 210 Hz at 44.1 kHz with 12 dB is where a held peak that timed out let sines through at
    // +0.28 dBFS; what remains above the ceiling is the attack's last 1 %.
    for (const auto c : { Case { 44100.0, 210.0, 12.0f, 1.0f }, { 44100.0, 171.0, 6.0f, 1.0f },
                          Case { 48000.0, 100.0, 12.0f, 0.9f }, { 48000.0, 1000.0, 12.0f, 0.9f },
                          Case { 48000.0, 5000.0, 6.0f, 1.0f }, { 48000.0, 997.0, 0.0f, 1.0f },
                          Case { 96000.0, 60.0, 12.0f, 1.0f }, { 96000.0, 2500.0, 12.0f, 1.0f } })
    {
        SCOPED_TRACE (juce::String (c.frequency) + " Hz at " + juce::String (c.rate));
        OutputStage out (c.rate, 256, { { "out_gain", c.gainDb }, { "out_limit", 1.0f } });

        auto buffer = qvtest::WavFixtures::makeSine (c.frequency, 0.5, c.rate, 2, c.amplitude);
        out.process (buffer);

        // Once the first peaks have passed, every peak sits at the ceiling.
        const auto start = (int) (c.rate * 0.05), length = buffer.getNumSamples() - start;
        // The first 50 ms are left out, 2205 samples at 44.1 kHz. The lower bound matters as much
        // as the upper one, since a limiter that turned the signal down too far would pass the
        // upper bound alone.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto peak = buffer.getMagnitude (channel, start, length);
            EXPECT_LE (peak, ceilingGain * 1.0005f);
            EXPECT_GE (peak, ceilingGain * 0.98f);
        }
    }
}

TEST (OutputStage, SingleSampleSpikeLandsAtTheCeilingAfterTheDelay)
{
    struct Case { double rate; int delay; };

    for (const auto c : { Case { 44100.0, 44 }, { 48000.0, 48 } })
    {
        SCOPED_TRACE (c.rate);
        // The limiter is the only setting changed, so the spike of 1.0 meets it at unity gain. The
        // gap to the ceiling is about 0.01145; one percent of that is 0.00011, which added to
        // 0.98855 gives the 0.98866 expected below.
        OutputStage out (c.rate, 64, { { "out_limit", 1.0f } });

        juce::AudioBuffer<float> buffer (2, 4096);
        buffer.clear();
        buffer.setSample (0, 1000, 1.0f);
        buffer.setSample (1, 1000, 1.0f);
        out.process (buffer);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The envelope has closed all but 1 % of its gap to the peak when the spike leaves.
            EXPECT_NEAR (buffer.getSample (channel, 1000 + c.delay), 0.98866f, 2.0e-5f);

            // With the spike wiped out, the whole channel must be exactly zero, so neither an
            // early copy nor a tail can hide in it.
            buffer.setSample (channel, 1000 + c.delay, 0.0f);
            EXPECT_EQ (buffer.getMagnitude (channel, 0, buffer.getNumSamples()), 0.0f) << "nothing but the spike";
        }
    }
}

TEST (OutputStage, WidthMixesMidAndSide)
{
    // Up to width 1 the own channel is weighted (1 + w) / 2 and the other (1 - w) / 2; above it
    // both are divided by (1 + w) / 2, so the own channel stays at 1. Width 0.5 turns 1 and 0.25
    // into 0.8125 and 0.4375; 1.99 gives about 0.917 and -0.081.
    struct Case { float width, left, right; };

    const auto k = (1.0f - 1.99f) / (1.0f + 1.99f); // -0.3311 at the widest setting
    const float l = 1.0f, r = 0.25f;

    for (const auto c : { Case { 0.0f, 0.625f, 0.625f },                      // mono: (L + R) / 2
                          Case { 1.0f, l, r },                                 // unchanged
                          Case { 0.5f, 0.75f * l + 0.25f * r, 0.75f * r + 0.25f * l },
                          Case { 1.99f, l + k * r, r + k * l },
                          Case { 2.0f, l + k * r, r + k * l } })             // clamped to 1.99
    {
        SCOPED_TRACE (c.width);
        OutputStage out (48000.0, 64, { { "out_width", c.width } });

        // Four blocks of a constant outlast the 48-sample delay, so the last sample read below is
        // a settled one.
        auto buffer = BlockRunner::constant (64 * 4, { l, r });
        out.process (buffer);

        EXPECT_NEAR (buffer.getSample (0, buffer.getNumSamples() - 1), c.left, 1.0e-6f);
        EXPECT_NEAR (buffer.getSample (1, buffer.getNumSamples() - 1), c.right, 1.0e-6f);
    }
}

TEST (OutputStage, MonoBufferSkipsWidthAndIsLimitedOnItsChannel)
{
    // Width 0 would average two channels. With a single channel there is nothing to mix, so the
    // samples must come out unchanged but for the delay.
    OutputStage out (48000.0, 128, { { "out_width", 0.0f } });

    const auto input = qvtest::WavFixtures::makeNoise (0.05, 48000.0, 3, 1, 0.5f);
    auto buffer = input;
    out.process (buffer);

    for (int i = 48; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i - 48)) << i;

    // The second stage checks that the limiter works without a right channel. Its first 960
    // samples, 20 ms, are left out while the limiter settles.
    OutputStage limited (48000.0, 128, { { "out_gain", 12.0f }, { "out_limit", 1.0f } });
    auto hot = qvtest::WavFixtures::makeSine (440.0, 0.5, 48000.0, 1, 0.9f);
    limited.process (hot);
    EXPECT_LE (hot.getMagnitude (0, 960, hot.getNumSamples() - 960), ceilingGain * 1.0005f);
    EXPECT_GE (hot.getMagnitude (0, 960, hot.getNumSamples() - 960), ceilingGain * 0.98f);
}

TEST (OutputStage, GainAndLevelSetTheOutputFactor)
{
    // The two controls add up in decibels, so 12 dB with level 0 gives 12 - 60 = -48 dB. The level
    // is not a plain factor: 0.5 would then read -6.02 dB, not -14.53.
    struct Case { float gainDb, level, expectedDb; };

    for (const auto c : { Case { 0.0f, 1.0f, 0.0f },
                          Case { 12.0f, 1.0f, 12.0f },
                          Case { 6.0f, 1.0f, 6.0f },
                          Case { 0.0f, 0.5f, -14.53f },
                          Case { 0.0f, 0.0f, -60.0f },                // -60 dB, not silence
                          Case { 12.0f, 0.0f, -48.0f } })
    {
        SCOPED_TRACE (juce::String (c.gainDb) + " dB, level " + juce::String (c.level));
        OutputStage out (44100.0, 64, { { "out_gain", c.gainDb }, { "out_lev", c.level } });

        auto buffer = BlockRunner::constant (1024, { 0.1f, -0.1f });
        out.process (buffer);

        for (int channel = 0; channel < 2; ++channel)
        {
            // Dividing by the input leaves the stage's own factor, and abs lets the negative right
            // channel share the check.
            const auto factor = std::abs (buffer.getSample (channel, 1023)) / 0.1f;
            EXPECT_NEAR (juce::Decibels::gainToDecibels (factor, -200.0f), c.expectedDb, 0.01f);
        }
    }
}

TEST (OutputStage, GainAndLevelRampPerSampleOverTenMilliseconds)
{
    // The gain acts before the look-ahead delay, the level after it.
    struct Case { double rate; const char* id; float from, to; int steps; bool beforeDelay; };

    // The step counts are one short of ten milliseconds, 440 against 441 samples and 479 against
    // 480.
    for (const auto c : { Case { 44100.0, "out_gain", 0.0f, 12.0f, 440, true },
                          Case { 48000.0, "out_gain", 0.0f, 12.0f, 479, true },
                          Case { 44100.0, "out_lev", 1.0f, 0.0f, 440, false },
                          Case { 48000.0, "out_lev", 1.0f, 0.0f, 479, false } })
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.rate));
        OutputStage out (c.rate, 64, { { c.id, c.from } });
        // A gain ramp has to travel through the delay before it can be seen. At 48 kHz it shows
        // from sample 1024 + 48 = 1072 and ends at 1072 + 479 - 1 = 1550; a level ramp shows from
        // 1024.
        const auto delay = c.beforeDelay ? out.stage.getLatencySamples() : 0;

        auto buffer = BlockRunner::constant (4096, { 0.25f, 0.25f });
        out.process (buffer, 0, 1024);
        // The change falls between two blocks, as 1024 is sixteen blocks of 64.
        out.stage.setNodeParameterById (c.id, c.to);
        out.process (buffer, 1024, 3072);

        // The first sample after the change carries the ramp's first step.
        const auto first = 1024 + delay;
        const auto final = buffer.getSample (0, 4095);
        EXPECT_NEAR (buffer.getSample (0, first + c.steps - 1), final, std::abs (final) * 1.0e-6f);
        // One sample earlier the value must still be more than half an average step away, so a
        // ramp that ended too soon fails here.
        EXPECT_GT (std::abs (buffer.getSample (0, first + c.steps - 2) - final), std::abs (final - 0.25f) / (float) c.steps * 0.5f);
        EXPECT_NE (buffer.getSample (0, first), buffer.getSample (0, first - 1)) << "the ramp starts at once";
    }
}

TEST (OutputStage, WidthRampsOneStepPerBlock)
{
    struct Case { double rate; int blocks; };

    // The counts equal 50 ms in blocks of 128, rounded to the nearest: 17.2 gives 17, 18.75 gives
    // 19 and 37.5 gives 38.
    for (const auto c : { Case { 44100.0, 17 }, { 48000.0, 19 }, { 96000.0, 38 } })
    {
        SCOPED_TRACE (c.rate);
        const int blockSize = 128; // longer than the delay, so a block's last sample entered in that block
        OutputStage out (c.rate, blockSize);

        auto buffer = BlockRunner::constant (blockSize * 60, { 1.0f, 0.0f });
        out.process (buffer, 0, blockSize * 4);
        out.stage.nodeParameterChanged (QvTrenzo_MainOutProc::widthParameter, 0.0f);
        out.process (buffer, blockSize * 4, blockSize * 56);

        // Left is 0.5 (1 + w) with w drawn once per block: 1 - (b + 1) / L in block b.
        const auto lastOf = [&] (int b) { return buffer.getSample (0, blockSize * (4 + b) + blockSize - 1); };

        // With 17 blocks, block 0 has w = 16/17, so its last left sample is 0.5 * (2 - 1/17),
        // about 0.9706.
        for (int b = 0; b < c.blocks; ++b)
            EXPECT_NEAR (lastOf (b), 0.5f * (2.0f - (float) (b + 1) / (float) c.blocks), 1.0e-5f) << b;

        // The last step must land on the target, and ten blocks later the width must still rest
        // there.
        EXPECT_FLOAT_EQ (lastOf (c.blocks - 1), 0.5f);
        EXPECT_FLOAT_EQ (lastOf (c.blocks + 10), 0.5f);
    }
}

TEST (OutputStage, ANonFiniteValueSilencesItsBlockAndTheNextBlockSoundsAgain)
{
    // What the last node hands over carries one bad value; the host must never see it, and the
    // stage must not keep it in its delay or envelope.
    constexpr int blockSize = 512, latency = 48, hitBlock = 3, numBlocks = 9;
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    struct Case { const char* what; float value; int position; int channel; float limiter; float width; };
    const Case cases[] = {
        { "NaN at a block's start", nan, 0, 0, 0.0f, 1.0f },
        { "+Inf mid-block", inf, 300, 1, 0.0f, 1.0f },
        { "-Inf on the last sample, leaving in the next block", -inf, blockSize - 1, 0, 0.0f, 1.0f },
        { "NaN through the limiter", nan, 300, 0, 1.0f, 1.0f },
        { "+Inf through the limiter at a block's end", inf, blockSize - 1, 1, 1.0f, 1.0f },
        { "-Inf across the channels by the width", -inf, 100, 0, 1.0f, 1.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The 0.5 sine stays below the ceiling, so the limiter has no reduction to rebuild after
        // the stage is cleared, and the two outputs can be compared sample by sample.
        const auto input = qvtest::WavFixtures::makeSine (220.0, (double) (numBlocks * blockSize) / 48000.0, 48000.0, 2, 0.5f);
        // Kept as a named local so that the array behind the list lives until both stages have
        // been built from it.
        const std::initializer_list<std::pair<const char*, float>> settings { { "out_limit", c.limiter }, { "out_width", c.width } };

        OutputStage clean (48000.0, blockSize, settings);
        auto expected = input;
        clean.process (expected);

        OutputStage hit (48000.0, blockSize, settings);
        auto output = input;
        // This one sample is the only difference between the two runs. Position 300 in block 3 is
        // frame 1836.
        output.setSample (c.channel, hitBlock * blockSize + c.position, c.value);
        hit.process (output);

        ASSERT_TRUE (qvtest::SignalMeasure::allFinite (output, 0, output.getNumSamples()));

        const auto blockEquals = [&] (int block, int from)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = block * blockSize + from; i < (block + 1) * blockSize; ++i)
                    if (std::abs (output.getSample (ch, i) - expected.getSample (ch, i)) > 1.0e-6f)
                        return false;
            return true;
        };

        for (int b = 0; b < hitBlock; ++b)
            EXPECT_TRUE (blockEquals (b, 0)) << "block " << b << " came before the bad value";

        // It surfaces in its own block, or in the next when it was still inside the look-ahead.
        int silent = hitBlock;
        // Finds the first block that is zero throughout. With the limiter off, a value at position
        // 511 leaves at 511 + 48 = 559, which is sample 47 of the next block.
        while (silent < numBlocks && output.getMagnitude (silent * blockSize, blockSize) > 0.0f)
            ++silent;

        ASSERT_LE (silent, hitBlock + 1) << "no block went silent";

        // Then the delay refills and the signal goes on as if nothing had happened.
        EXPECT_EQ (output.getMagnitude ((silent + 1) * blockSize, latency), 0.0f);
        // The silenced block also emptied the delay, so the reference is matched only from sample
        // 48 on.
        EXPECT_TRUE (blockEquals (silent + 1, latency));

        for (int b = silent + 2; b < numBlocks; ++b)
            EXPECT_TRUE (blockEquals (b, 0)) << "block " << b;
    }
}
