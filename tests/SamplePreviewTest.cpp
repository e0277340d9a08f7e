/*
 * Tests the short sample preview, from the request for a file to the samples it renders. A request
 * is loaded in the background while the test pumps messages, after which the preview counts as
 * playing until its blocks have been rendered to the end. The tests compare the rendered samples
 * with the file's length and level, and check that a file which cannot be played leaves the
 * running preview alone. The last test renders through the whole processor and counts heap
 * operations.
 */
#include "core/QvSamplePreview.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "harness/AllocationCounter.h"
#include "harness/MessagePump.h"
#include "harness/WavFixtures.h"
#include <gtest/gtest.h>

namespace
{
struct PreviewFixture : public ::testing::Test
{
    void SetUp() override
    {
        formats.registerBasicFormats();
        preview = std::make_unique<QvSamplePreview> (formats);
        preview->setSampleRate (44100.0);
    }

    bool waitUntilPlaying()
    {
        return qvtest::MessagePump::pumpUntil ([this] { return preview->isPlaying(); }, qvtest::MessagePump::eventBoundMs);
    }

    /** Renders until the preview stops; returns what it played. */
    juce::AudioBuffer<float> renderAll (int blockSize = 512)
    {
        // The result is a whole number of blocks, so its tail can be silence after the end of the
        // file. The block is not cleared between rounds: the preview itself has to fill that tail
        // with zeros, or old samples would count as played. The guard ends the loop if the preview
        // never stops.
        juce::AudioBuffer<float> all (2, 0);
        juce::AudioBuffer<float> block (2, blockSize);

        for (int guard = 0; preview->isPlaying() && guard < 100000; ++guard)
        {
            preview->renderPreview (block);
            const auto start = all.getNumSamples();
            all.setSize (2, start + blockSize, true);
            for (int c = 0; c < 2; ++c)
                all.copyFrom (c, start, block, c, 0, blockSize);
        }

        return all;
    }

    // Gives -1 for a silent channel, so adding one yields a length of 0.
    static int lastNonZero (const juce::AudioBuffer<float>& b, int channel)
    {
        for (int i = b.getNumSamples() - 1; i >= 0; --i)
            if (b.getSample (channel, i) != 0.0f)
                return i;
        return -1;
    }

    juce::AudioFormatManager formats;
    qvtest::WavFixtures fixtures;
    // Declared last and so destroyed first, before the format manager it was built with.
    std::unique_ptr<QvSamplePreview> preview;
};
} // namespace

TEST_F (PreviewFixture, MonoHalfRateFilePlaysOnBothChannelsAtTwiceTheLength)
{
    auto buffer = qvtest::WavFixtures::makeSine (441.0, 0.5, 22050.0, 1, 0.5f);
    const auto file = fixtures.writeBuffer ("mono", buffer, 22050.0, 32);

    preview->requestPreview (file);
    ASSERT_TRUE (waitUntilPlaying());
    const auto played = renderAll();

    const auto length = lastNonZero (played, 0) + 1;
    // Half a second at 22050 Hz is 11025 samples, which last 22050 samples at 44100 Hz. The margin
    // of 4 allows for the resampler's edges.
    EXPECT_NEAR (length, 2 * buffer.getNumSamples(), 4);
    EXPECT_EQ (lastNonZero (played, 1), lastNonZero (played, 0));
    EXPECT_NEAR (played.getMagnitude (0, 0, length), 0.5f, 0.01f);
}

TEST_F (PreviewFixture, VolumeCurveAndHostileVolumes)
{
    struct Case { double volume; float expectedGain; };
    // Volumes outside 0 to 1 are pulled to the nearer end, and NaN counts as full volume. Half
    // volume is not half gain: 0.5 * 0.5743 puts the constant signal at about 0.287.
    const Case cases[] = {
        { 1.0, 1.0f }, { 0.5, 0.5743f }, { 0.0, 0.0f }, { 7.0, 1.0f }, { -2.0, 0.0f },
        { std::numeric_limits<double>::quiet_NaN(), 1.0f }, { std::numeric_limits<double>::infinity(), 1.0f },
    };

    // With a constant signal, any one sample shows the gain. At 4410 samples it is far longer than
    // the block that gets measured.
    juce::AudioBuffer<float> dc (1, 4410);
    for (int i = 0; i < dc.getNumSamples(); ++i)
        dc.setSample (0, i, 0.5f);
    const auto file = fixtures.writeBuffer ("dc", dc, 44100.0, 32);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.volume);
        preview->setVolume (c.volume);
        preview->requestPreview (file);
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return preview->isPlaying(); }, qvtest::MessagePump::eventBoundMs));

        juce::AudioBuffer<float> block (2, 256);
        preview->renderPreview (block);
        EXPECT_NEAR (block.getSample (0, 100), 0.5f * c.expectedGain, 1.0e-3f);
        EXPECT_TRUE (std::isfinite (block.getSample (1, 100)));
        // Plays the preview out, otherwise the next round's wait would be met at once by this one
        // still playing.
        renderAll();
    }
}

TEST_F (PreviewFixture, UnplayableFilesConsumeTheRequestAndKeepTheOldPreview)
{
    // The test renders five blocks of 512, or 2560 of these 44100 samples, so the preview cannot
    // simply run out and stop during the test.
    const auto good = fixtures.writeSine ("good", 440.0, 1.0, 44100.0, 2);
    preview->requestPreview (good);
    ASSERT_TRUE (waitUntilPlaying());
    juce::AudioBuffer<float> block (2, 512);
    preview->renderPreview (block);

    const std::vector<juce::File> bad = {
        fixtures.writeSilence ("long", 120.01, 8000.0, 1),
        fixtures.writeTruncated ("truncated", 20),
        fixtures.writeNonAudio ("notes.wav"),
        juce::File ("/nonexistent/nothing.wav"),
    };

    for (const auto& file : bad)
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        preview->requestPreview (file);
        // Waiting for isPlaying would prove nothing, since the old preview is still playing. The
        // cleared request shows that the file has been dealt with.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([this] { return ! preview->isLoadRequested(); }, qvtest::MessagePump::eventBoundMs));
        EXPECT_TRUE (preview->isPlaying()) << "the old preview goes on";
        preview->renderPreview (block);
        EXPECT_GT (block.getMagnitude (0, 0, 512), 0.1f);
    }

    // The limit includes its end: 120 s passes, while the 120.01 s file above is refused. The low
    // rate keeps these long files small.
    const auto atLimit = fixtures.writeSilence ("limit", 120.0, 8000.0, 1);
    EXPECT_NE (QvSamplePreview::decode (formats, atLimit, 8000.0), nullptr) << "exactly 120 s is still a preview";
}

TEST_F (PreviewFixture, ThroughTheProcessorThePreviewReplacesTheInstrumentWithoutAllocating)
{
    QvtrenzoAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    processor.preview.requestPreview (fixtures.writeSine ("through", 440.0, 1.0, 44100.0, 1));
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor.preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    std::size_t heapOperations = 0;

    // Twenty blocks are 10240 samples, less than the one-second file, so the preview plays through
    // the whole loop.
    for (int i = 0; i < 20; ++i)
    {
        // A new scope for each block, opened after the buffers exist, so only the processing is
        // counted.
        qvtest::AllocationCounter::Scope scope;
        processor.processBlock (buffer, midi);
        heapOperations += scope.getNumHeapOperations();
        // Measures the second channel, which a mono file must reach as well.
        peak = juce::jmax (peak, buffer.getMagnitude (1, 0, 512));
    }

    EXPECT_NEAR (peak, 0.5f, 0.02f);
    EXPECT_EQ (heapOperations, 0u);
}
