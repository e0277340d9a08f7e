/*
 * Checks where the onset detector places attacks, how it ranks them and what it keeps between
 * analyses. The tests build silent buffers, write single-sample clicks or a burst into them, run
 * an analysis and read back the list of onsets. Expected positions come from a grid of 1024-sample
 * frames rather than from the click's exact sample. Later tests reuse one detector to tell a
 * replaced result from a kept one, and the last reads the list while another thread analyses.
 */
#include "engine/sample/OnsetDetector.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
juce::AudioBuffer<float> silence (int numSamples, int numChannels = 1)
{
    juce::AudioBuffer<float> b (numChannels, numSamples);
    b.clear();
    return b;
}

void click (juce::AudioBuffer<float>& b, int at, float amplitude = 1.0f)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        b.setSample (ch, at, amplitude);
}

// The detector lists onsets by strength, so they are sorted by time here to compare with positions
// written in playing order.
std::vector<int> positionsOf (const std::vector<OnsetDetector::Onset>& onsets)
{
    std::vector<int> p;
    for (const auto& o : onsets)
        p.push_back (o.position);
    std::sort (p.begin(), p.end());
    return p;
}

// The block only refers to the buffer's samples, so the buffer has to outlive the analysis.
std::vector<OnsetDetector::Onset> analyse (OnsetDetector& detector, juce::AudioBuffer<float>& b, double rate = 48000.0)
{
    detector.analyse (juce::dsp::AudioBlock<float> (b), rate);
    return detector.getOnsets();
}

// Where the detector places an attack inside frame k of 1024 samples.
int framePosition (int sample) { return sample < 1024 ? 0 : 50 + 1024 * (sample / 1024); }
} // namespace

TEST (OnsetDetector, ASingleClickLiesAtItsFrame)
{
    OnsetDetector detector;
    auto b = silence (48000);
    click (b, 10000);

    const auto onsets = analyse (detector, b);
    ASSERT_EQ (onsets.size(), 1u);
    // Sample 10000 lies in frame 9, as 10000 / 1024 rounds down to 9, and 50 + 9 * 1024 = 9266.
    EXPECT_EQ (onsets[0].position, 9266);
    EXPECT_GT (onsets[0].strength, 0.0f);
    EXPECT_DOUBLE_EQ (detector.getAnalysedLength(), 48000.0);
    EXPECT_TRUE (detector.isAnalysisDone());
}

TEST (OnsetDetector, ClickTrainsGiveOneOnsetPerClick)
{
    struct Case { const char* what; double rate; int first, interval, length; };

    const Case cases[] = {
        { "every 100 ms at 48 kHz", 48000.0, 2400, 4800, 48000 },
        { "every 50 ms at 44.1 kHz", 44100.0, 3000, 2205, 44100 },
        { "from the first sample", 48000.0, 0, 6000, 40000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OnsetDetector detector;
        auto b = silence (c.length);
        std::vector<int> expected;

        // The shortest interval, 2205 samples, is still more than two frames, so no two clicks
        // share a frame and each one should give its own onset.
        for (int at = c.first; at < c.length; at += c.interval)
        {
            click (b, at, 0.9f);
            expected.push_back (framePosition (at));
        }

        // The position is worked out in single precision: about 50 + 1024 k, now and then one less.
        const auto found = positionsOf (analyse (detector, b, c.rate));
        ASSERT_EQ (found.size(), expected.size());

        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR (found[i], expected[i], 1) << i;
    }
}

TEST (OnsetDetector, AttacksCloserThanThirtyMillisecondsKeepTheEarlier)
{
    OnsetDetector detector;
    auto b = silence (48000);
    click (b, 10000);
    // Sample 10960 lies in frame 10, so the two clicks are not merged by sharing a frame. Only the
    // minimum distance between onsets can remove the second.
    click (b, 10000 + 960);  // 20 ms later, in the next frame

    EXPECT_EQ (positionsOf (analyse (detector, b)), std::vector<int> { 9266 });
}

TEST (OnsetDetector, ResultIsOrderedStrongestFirst)
{
    OnsetDetector detector;
    auto b = silence (48000);
    // The loudest click is neither first nor last in time, so a list left in time order would fail
    // the checks below.
    click (b, 5000, 0.3f);
    click (b, 20000, 1.0f);
    click (b, 35000, 0.6f);

    const auto onsets = analyse (detector, b);
    ASSERT_EQ (onsets.size(), 3u);
    EXPECT_NEAR (onsets[0].position, framePosition (20000), 1);
    EXPECT_NEAR (onsets[1].position, framePosition (35000), 1);
    EXPECT_NEAR (onsets[2].position, framePosition (5000), 1);
    EXPECT_GT (onsets[0].strength, onsets[1].strength);
    EXPECT_GT (onsets[1].strength, onsets[2].strength);
}

TEST (OnsetDetector, StereoAnalysesTheMixOfBothChannels)
{
    OnsetDetector monoDetector, stereoDetector;
    auto mono = silence (30000, 1);
    auto stereo = silence (30000, 2);
    click (mono, 12000);
    click (stereo, 12000);

    const auto m = analyse (monoDetector, mono);
    const auto s = analyse (stereoDetector, stereo);
    ASSERT_EQ (m.size(), 1u);
    ASSERT_EQ (s.size(), 1u);
    EXPECT_EQ (s[0].position, m[0].position);
    // The same click in both channels comes out stronger than in mono by the square root of 2, not
    // by 2. This pins the scaling of the mix as well as its position.
    EXPECT_NEAR (s[0].strength / m[0].strength, 1.414f, 1e-3f);
}

TEST (OnsetDetector, LoudAttacksMoveBackToAQuietSample)
{
    // A square burst starting 10 samples into frame 9 is still loud at 9266, where the frame puts
    // it; the search walks back to the silence just before the burst.
    OnsetDetector detector;
    auto b = silence (48000);

    // The burst flips sign every 6 samples but its level never drops below 0.8. A search that
    // stopped at a sign change would end near 9262, while one that looks for a quiet sample goes
    // on to 9225.
    for (int i = 9226; i < 20000; ++i)
        b.setSample (0, i, ((i - 9226) / 6) % 2 == 0 ? 0.8f : -0.8f);

    const auto onsets = analyse (detector, b);
    // The count is left open because the burst lasts to sample 20000 and may give further onsets;
    // only the earliest is checked.
    ASSERT_FALSE (onsets.empty());
    EXPECT_EQ (positionsOf (onsets).front(), 9225);
}

TEST (OnsetDetector, ShortSamples)
{
    struct Case { const char* what; int length, clickAt; std::vector<int> expected; };

    const Case cases[] = {
        { "one frame has nothing to compare with", 1024, 100, {} },
        { "a few samples", 3, 1, {} },
        { "exactly two frames", 2048, 100, { 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OnsetDetector detector;
        // Fills the detector with one onset first, so the cases that expect an empty list show
        // that a short sample clears the old result instead of leaving it.
        auto earlier = silence (48000);
        click (earlier, 10000);
        ASSERT_EQ (analyse (detector, earlier).size(), 1u);

        auto b = silence (c.length);
        click (b, c.clickAt);
        const auto onsets = analyse (detector, b);

        EXPECT_EQ (positionsOf (onsets), c.expected);
        EXPECT_DOUBLE_EQ (detector.getAnalysedLength(), (double) c.length);
        // Very short input must not leave an infinite or NaN strength, which would also upset
        // ordering by strength.
        for (const auto& o : onsets)
            EXPECT_TRUE (std::isfinite (o.strength));
    }
}

TEST (OnsetDetector, AnEmptySampleKeepsThePreviousOnsets)
{
    OnsetDetector detector;
    auto b = silence (48000);
    click (b, 10000);
    analyse (detector, b);

    juce::AudioBuffer<float> empty (1, 0);
    detector.analyse (juce::dsp::AudioBlock<float> (empty), 48000.0);

    // Unlike a short sample, an empty one leaves the list alone while the length drops to 0, so
    // the two no longer describe the same sample.
    EXPECT_EQ (positionsOf (detector.getOnsets()), std::vector<int> { 9266 });
    EXPECT_DOUBLE_EQ (detector.getAnalysedLength(), 0.0);
}

TEST (OnsetDetector, SilenceHasNoOnsets)
{
    OnsetDetector detector;
    auto quiet = silence (48000, 2);
    EXPECT_TRUE (analyse (detector, quiet).empty());
}

TEST (OnsetDetector, AReaderSeesAWholeResultWhileALoadAnalyses)
{
    // A prepare analyses on the host's thread while the message thread may read the list.
    OnsetDetector detector;
    auto one = silence (24000);
    // The buffers give one onset and two, with no position in common, so a list mixing both
    // results matches neither accepted form.
    auto two = silence (24000);
    click (one, 10000);
    click (two, 5000);
    click (two, 15000);

    std::atomic<bool> done { false };
    std::thread loader ([&]
    {
        for (int i = 0; i < 60; ++i)
            detector.analyse (juce::dsp::AudioBlock<float> (i % 2 == 0 ? one : two), 48000.0);

        done = true;
    });

    auto isWhole = [] (const std::vector<int>& p)
    {
        // Empty is accepted because the reader may get in before the first analysis has finished.
        // The pair is expected near 4146 and 14386.
        return p.empty() || p == std::vector<int> { 9266 }
               || (p.size() == 2u && std::abs (p[0] - framePosition (5000)) <= 1 && std::abs (p[1] - framePosition (15000)) <= 1);
    };

    bool allWhole = true;

    // Stops at the first bad list, or when the loader has finished its 60 analyses.
    while (! done.load() && allWhole)
        allWhole = isWhole (positionsOf (detector.getOnsets()));

    // Join before leaving the test: the loader uses the detector and buffers by reference, and
    // destroying a thread that is still joinable ends the program.
    loader.join();
    EXPECT_TRUE (allWhole) << "a list read half-written";
}
