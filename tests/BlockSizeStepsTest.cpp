#include "harness/ProcessorRig.h"
#include "harness/ToneSliceSteps.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

using qvtest::ToneSliceSteps;

// Hosts hand over blocks of any size, and one block may hold several step starts and figure hits.
TEST (StepsAtAnyBlockSize, EveryStepSoundsItsSliceOnItsSample)
{
    const struct
    {
        const char* what;
        std::vector<int> blocks;
        double bpm;
        int direction;
    } cases[] = {
        { "blocks of 512", { 512 }, 120.0, 0 },
        { "blocks of 8192", { 8192 }, 120.0, 0 },
        { "blocks of 16384", { 16384 }, 120.0, 0 },
        { "blocks of 48000", { 48000 }, 120.0, 0 },
        { "blocks of changing size", { 8192, 1, 7000, 333, 12000 }, 120.0, 0 },
        { "blocks of 4096 at 240 bpm", { 4096 }, 240.0, 0 },
        { "ping-pong across the cycle's wrap in blocks of 48000", { 48000 }, 120.0, 2 },
    };

    constexpr int numSteps = 40;
    qvtest::WavFixtures fixtures;
    const auto sample = fixtures.writeBuffer ("tones", ToneSliceSteps::makeSample(), ToneSliceSteps::sampleRate, 32);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        qvtest::ProcessorRig rig (ToneSliceSteps::sampleRate, *std::max_element (c.blocks.begin(), c.blocks.end()), c.bpm);
        ASSERT_TRUE (rig.load (sample));
        ToneSliceSteps::configure (rig, c.direction);
        rig.setBlockSizes (c.blocks);

        const auto expected = ToneSliceSteps::expected (c.bpm, numSteps, c.direction);
        const auto length = (juce::int64) std::ceil (numSteps * ToneSliceSteps::sampleRate * 15.0 / c.bpm / 0.999999) - 1;

        rig.playHead().setPlaying (true);
        const auto output = rig.play (length);
        EXPECT_EQ (ToneSliceSteps::mismatches (expected, ToneSliceSteps::heard (output)), "");
    }
}
