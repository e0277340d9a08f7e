/*
 * Exercises a feed that hands meter values from a writer to an attached reader. Each test attaches
 * the reader, pushes before reading, then takes the newest block and checks what was written, what
 * stayed untouched and, in the first test, how an overwritten block survives as a peak.
 */
#include "engine/rt/QvMeterFeed.h"

#include <gtest/gtest.h>
#include <vector>

TEST (MeterFeed, TheNewestBlockWinsAndBlocksOverwrittenUnreadLeaveTheirPeak)
{
    QvMeterFeed feed;
    ASSERT_TRUE (feed.attachReader());
    std::vector<float> into ((size_t) QvMeterFeed::capacity, 9.0f);
    int count = -1;

    const float loud[] = { 0.1f, -0.9f, 0.3f };
    const float quiet[] = { 0.2f, -0.1f };
    feed.pushValues (loud, 3);
    feed.pushValues (quiet, 2);

    ASSERT_TRUE (feed.takeNewest (into.data(), count));
    EXPECT_EQ (count, 2);
    EXPECT_EQ (into[0], 0.2f);
    EXPECT_EQ (into[1], -0.1f);
    EXPECT_EQ (into[2], 9.0f) << "only the block's values are written";
    // The unread block leaves its largest magnitude, 0.9 from -0.9; the delivered block adds
    // nothing. Taking the peak resets it, hence 0 below.
    EXPECT_EQ (feed.takeMissedPeak(), 0.9f);

    EXPECT_FALSE (feed.takeNewest (into.data(), count)) << "nothing new";
    EXPECT_EQ (feed.takeMissedPeak(), 0.0f);
}

TEST (MeterFeed, ABlockOfManyChannelsKeepsTheSampleOfLargestMagnitude)
{
    struct Case { std::vector<float> samples; float expected; };
    const Case cases[] = {
        { { -0.5f }, -0.5f },
        { { -0.8f, 0.5f }, -0.8f },
        { { 0.5f, -0.5f }, -0.5f },            // equal magnitudes take the second channel
        { { -0.9f, 0.5f, 0.2f }, -0.9f },      // a held negative sample outweighs a smaller positive one
        { { 0.1f, -0.3f, 0.2f }, -0.3f },
    };

    for (const auto& c : cases)
    {
        QvMeterFeed feed;
        ASSERT_TRUE (feed.attachReader());
        std::vector<const float*> channels;
        for (const auto& sample : c.samples)
            channels.push_back (&sample);

        // Each channel holds one sample. For 0.1, -0.3, 0.2 the held value goes from 0.1 to -0.3,
        // and 0.2 is too small to replace it.
        feed.pushBlock (channels.data(), 1, (int) channels.size());

        std::vector<float> into ((size_t) QvMeterFeed::capacity);
        int count = 77;
        ASSERT_TRUE (feed.takeNewest (into.data(), count));
        EXPECT_EQ (into[0], c.expected) << c.samples.size() << " channels";
        EXPECT_EQ (count, 77) << "a block leaves the value count";
    }
}
