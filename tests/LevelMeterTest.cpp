#include "core/QvtrenzoAudioProcessor.h"
#include "harness/AudioThread.h"
#include "harness/ComponentSnapshot.h"
#include "harness/HostSimulator.h"
#include "harness/MessagePump.h"
#include "harness/WavFixtures.h"
#include "laf/QvLevelMeterUnit.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
const juce::Colour unlit (0xff423f3f);

/** Meters over the processor's feeds, fed as the instrument feeds them: files played through the
    browser's preview reach the output unchanged. The test thread stands in for the "Meter Thread"
    (analyse) and for the meters' 30 ms tick (tick), so every step happens when the test says. */
struct MeterRig
{
    explicit MeterRig (int blockSize = 512)
    {
        host.prepare (rate, blockSize);
        processor.getValueTreeState().state.getChildWithName ("uistate").setProperty ("prevvol", 1.0, nullptr);
        openMeters();
    }

    /** New meters over the feeds, as the next editor makes them; the old ones go first. */
    void openMeters()
    {
        for (size_t c = 0; c < meters.size(); ++c)
        {
            meters[c].reset();
            meters[c] = std::make_unique<QvMeter> (processor.meterFeeds[c]);
        }
    }

    QvMeter& left() { return *meters[0]; }
    QvMeter& right() { return *meters[1]; }

    /** Starts the buffer as a 32-bit float file in the preview, from the next block. */
    void startPreview (const juce::AudioBuffer<float>& buffer)
    {
        processor.preview.requestPreview (files.writeBuffer ("take" + juce::String (++takes), buffer, rate, 32));
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([this] { return processor.preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));
    }

    void playAnalysingEachBlock (int numSamples)
    {
        host.render (numSamples, {}, [this] (int, int) { analyse(); });
    }

    void analyse()
    {
        for (auto& meter : meters)
            meter->useTimeSlice();
    }

    int tick()
    {
        left().timerCallback();
        return left().getLitSegments();
    }

    QvtrenzoAudioProcessor processor;
    std::array<std::unique_ptr<QvMeter>, 2> meters;
    qvtest::HostSimulator host { processor };
    qvtest::WavFixtures files;
    int takes = 0;
};

juce::AudioBuffer<float> constant (float value, int length = 4800)
{
    juce::AudioBuffer<float> b (1, length);
    for (int i = 0; i < length; ++i)
        b.setSample (0, i, value);
    return b;
}

juce::AudioBuffer<float> sine (float amplitude, bool negativeOnly = false)
{
    auto b = qvtest::WavFixtures::makeSine (1000.0, 0.1, rate, 1, amplitude);
    if (negativeOnly)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, -std::abs (b.getSample (0, i)));
    return b;
}

/** Segment i (1 = bottom) of a 40 x 141 meter is 10 rows high; its middle row is 145 - 10 i. */
juce::Colour segmentColour (const qvtest::ComponentSnapshot& shot, int segment)
{
    return shot.at (20, 145 - 10 * segment);
}

int paintedSegments (const qvtest::ComponentSnapshot& shot)
{
    int painted = 0;
    for (int i = 1; i <= 14; ++i)
        if (segmentColour (shot, i) != unlit)
            ++painted;
    return painted;
}
} // namespace

//==============================================================================
TEST (LevelMeter, PeaksThroughTheProcessorLightTheirSegments)
{
    struct Case { const char* what; juce::AudioBuffer<float> signal; int lit, painted; };
    const Case cases[] = {
        { "peak 1.0", sine (1.0f), 12, 12 },
        { "peak 2.0", sine (2.0f), 14, 14 },
        { "+9 dB", sine (std::pow (10.0f, 9.0f / 20.0f)), 15, 14 },
        { "-1.0 only", sine (1.0f, true), 12, 12 },
        { "silence", constant (0.0f), 0, 0 },
    };

    for (const auto& c : cases)
    {
        MeterRig rig;
        rig.left().setSize (40, 141);
        rig.startPreview (c.signal);
        // A meter thread that keeps up: every block is analysed.
        rig.playAnalysingEachBlock (c.signal.getNumSamples() + 512);

        EXPECT_EQ (rig.right().getPeak(), rig.left().getPeak()) << c.what << ": both channels";
        EXPECT_EQ (rig.tick(), c.lit) << c.what;

        const qvtest::ComponentSnapshot shot (rig.left());
        EXPECT_EQ (paintedSegments (shot), c.painted) << c.what;
        EXPECT_EQ (shot.at (0, 70), juce::Colour (0xff000000)) << "the outline";
    }
}

TEST (LevelMeter, ZoneColoursFollowTheBaseColour)
{
    struct Case { juce::Colour base, bottom, middle, top; };
    const Case cases[] = {
        { juce::Colour (0xff2cb4ad), juce::Colour (0xff1c746f), juce::Colour (0xff3fbab4), juce::Colour (0xff94d9d5) },
        { juce::Colour (0xffe1e1d6), juce::Colour (0xff91918a), juce::Colour (0xffe3e3d9), juce::Colour (0xffefefea) },
    };

    MeterRig rig;
    rig.left().setSize (40, 141);
    rig.startPreview (sine (2.0f));
    rig.playAnalysingEachBlock (5312);
    ASSERT_EQ (rig.tick(), 14);

    for (const auto& c : cases)
    {
        rig.left().setMeterColour (c.base);
        const qvtest::ComponentSnapshot shot (rig.left());
        for (int i : { 1, 10 })
            EXPECT_EQ (segmentColour (shot, i), c.bottom) << i;
        for (int i : { 11, 12 })
            EXPECT_EQ (segmentColour (shot, i), c.middle) << i;
        for (int i : { 13, 14 })
            EXPECT_EQ (segmentColour (shot, i), c.top) << i;
    }
}

TEST (LevelMeter, APeakInABlockReplacedBeforeTheAnalysisIsStillShown)
{
    // Blocks of 16 come every third of a millisecond, far faster than the 5 ms slice: most of
    // them are replaced unread. The one sample at full scale sits in such a block.
    MeterRig rig (16);
    auto signal = constant (0.0f, 2048);
    signal.setSample (0, 100, 1.0f);
    rig.startPreview (signal);
    rig.host.render (2048);

    // Later slices see only silence; the hold window closes after 128 analysed values.
    for (int slice = 0; slice < 8; ++slice)
    {
        rig.analyse();
        rig.host.render (16);
    }

    EXPECT_EQ (rig.tick(), 12);
}

TEST (LevelMeter, APeakIsPublishedWhenItsHoldWindowCloses)
{
    MeterRig rig (64);
    rig.startPreview (constant (0.5f));

    rig.host.render (64);
    rig.analyse();
    EXPECT_EQ (rig.tick(), 0) << "64 values: the window is still open";

    rig.host.render (64);
    rig.analyse();
    EXPECT_EQ (rig.tick(), 10) << "-6 dB at the 128th value";
}

TEST (LevelMeter, APeakPastTheFeedsSlotInALongHostBlockIsStillShown)
{
    // A host block of 1024 is one chunk, twice what a feed's slot holds; the full-scale sample
    // sits in the half that doesn't fit.
    MeterRig rig (1024);
    auto signal = constant (0.0f, 2048);
    signal.setSample (0, 700, 1.0f);
    rig.startPreview (signal);
    rig.playAnalysingEachBlock (2048);

    EXPECT_EQ (rig.tick(), 12);
}

TEST (LevelMeter, AMeterOpenedLaterShowsNothingPlayedBeforeIt)
{
    // Full scale plays while no meter reads (the editor closed), then silence.
    MeterRig rig;
    rig.startPreview (constant (1.0f));
    rig.host.render (4800 + 2048);

    rig.openMeters();
    rig.playAnalysingEachBlock (2048);
    EXPECT_EQ (rig.tick(), 0);
}

TEST (LevelMeter, OneMeterAtATimeReadsAFeed)
{
    MeterRig rig;
    QvMeter second (rig.processor.meterFeeds[0]);
    EXPECT_TRUE (rig.left().isReadingFeed());
    EXPECT_FALSE (second.isReadingFeed());

    rig.startPreview (sine (1.0f));
    rig.host.render (4800 + 512, {}, [&] (int, int)
    {
        second.useTimeSlice();
        rig.analyse();
    });

    EXPECT_EQ (rig.tick(), 12) << "the second meter took no block from the first";
    second.timerCallback();
    EXPECT_EQ (second.getLitSegments(), 0);
}

TEST (LevelMeter, AfterTheSignalStopsTheLevelFallsOneSegmentAtATime)
{
    MeterRig rig;
    rig.startPreview (sine (1.0f));
    rig.playAnalysingEachBlock (5312);

    std::vector<int> shown { rig.tick() };
    ASSERT_EQ (shown.front(), 12);

    while (shown.back() > 0 && shown.size() < 1000)
        shown.push_back (rig.tick());

    ASSERT_EQ (shown.back(), 0);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_TRUE (shown[i] == shown[i - 1] || shown[i] == shown[i - 1] - 1) << "tick " << i;
}

//==============================================================================
TEST (LevelMeterUnit, PlacesBothMetersAndGivesThemTheLightColour)
{
    struct Case { int width; juce::Rectangle<int> left, right; };
    const Case cases[] = {
        { 102, { 1, 1, 47, 98 }, { 54, 1, 47, 98 } },
        { 2, { 1, 1, 0, 98 }, { 1, 1, 0, 98 } },
        { 0, { 1, 1, 0, 98 }, { 1, 1, 0, 98 } },
    };

    QvtrenzoAudioProcessor processor;
    QvLevelMeterUnit unit (processor.meterFeeds[0], processor.meterFeeds[1]);
    EXPECT_EQ (unit.getMeter (0).getParentComponent(), &unit);
    EXPECT_EQ (unit.getMeter (1).getBottomColour(), juce::Colour (0xff91918a)) << "palette slot 0";

    for (const auto& c : cases)
    {
        unit.setSize (c.width, 100);
        EXPECT_EQ (unit.getMeter (0).getBounds(), c.left) << c.width;
        EXPECT_EQ (unit.getMeter (1).getBounds(), c.right) << c.width;
    }
}

TEST (LevelMeterLifetime, TheThreadStopsWithItsUnitAndANewUnitReadsTheSameFeeds)
{
    QvtrenzoAudioProcessor processor;
    qvtest::HostSimulator host (processor);
    host.prepare (rate, 256);
    processor.getValueTreeState().state.getChildWithName ("uistate").setProperty ("prevvol", 1.0, nullptr);
    qvtest::WavFixtures files;
    processor.preview.requestPreview (files.writeBuffer ("long", constant (0.5f, 48000 * 30), rate, 32));
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor.preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));

    qvtest::AudioThread audio (host);
    audio.start();
    auto& feed = processor.meterFeeds[0];

    for (int round = 0; round < 3; ++round)
    {
        auto unit = std::make_unique<QvLevelMeterUnit> (processor.meterFeeds[0], processor.meterFeeds[1]);
        auto& meter = unit->getMeter (0);
        ASSERT_TRUE (meter.isReadingFeed()) << "round " << round << ": the unit before let go of the feed";
        unit->setSize (60, 160);
        EXPECT_EQ (unit->getMeterThread().getThreadName(), "Meter Thread");
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return meter.getPeak() >= 0.49f; }, qvtest::MessagePump::eventBoundMs))
            << "round " << round << ": the unit's thread analyses the playing audio";

        const auto start = juce::Time::getMillisecondCounterHiRes();
        unit.reset();
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
        EXPECT_FALSE (feed.hasReader());

        // Without a unit nothing reads: the blocks pushed now are overwritten unread.
        feed.takeMissedPeak();
        ASSERT_TRUE (audio.waitForBlocks (20));
        EXPECT_GE (feed.takeMissedPeak(), 0.49f);
    }

    audio.stop();
}
