/*
 * Renders a sixteen-step sequence through a processor rig and judges the engine by the samples
 * that come out. The test file gives each slice its own steady level, so a single output sample
 * tells which slice is sounding. The shared fixture writes that file and starts the playhead but
 * loads nothing: each test loads a sound itself, and loading finishes only while the message
 * thread is being pumped. Tests that need a known position rewind before rendering, then compare
 * attack times, levels, pitch or voice positions with values worked out from the step length.
 */
#include "harness/AudioThread.h"
#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"
#include "harness/SignalMeasure.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <cmath>

using qvtest::ProcessorRig;
using qvtest::SignalMeasure;
using qvtest::WavFixtures;

namespace
{
constexpr double rate = 48000.0;
constexpr int samplesPerStep = 6000;   // a sixteenth at 120 bpm and 48 kHz
constexpr int outputDelay = 48;        // the limiter's look-ahead, always there
// Comes to about 0.992, because 64/127 lies just above one half. Expected levels are multiplied by
// it, so slice 0 is heard at about 0.0496 instead of 0.05.
constexpr float defaultGain = 1.0f - 2.0f * (64.0f / 127.0f - 0.5f);

/** One second in 16 equal slices, slice k a steady level of (k + 1) / 20. */
juce::AudioBuffer<float> makeSteps()
{
    juce::AudioBuffer<float> b (1, 48000);
    // The integer division makes the steps: sample 7000 gives 7000 / 3000 = 2, so its level is 3 /
    // 20 = 0.15. Levels run from 0.05 to 0.80, none of them 0, so silence can't be mistaken for a
    // slice.
    for (int i = 0; i < 48000; ++i)
        b.setSample (0, i, (float) (i / 3000 + 1) / 20.0f);
    return b;
}

/** Each step plays its own slice of makeSteps(). */
struct StepsFixture : public ::testing::Test
{
    void SetUp() override
    {
        rig = std::make_unique<ProcessorRig> (rate, 512);
        // Written here but not loaded, so that a test can also look at the engine while it has no
        // sound.
        file = fixtures.writeBuffer ("steps", makeSteps(), rate, 32);
        // Sixteen equal slices are 3000 samples each, which puts every cut exactly on a change of
        // level in the file.
        rig->setEqualSlices (16);

        for (int step = 0; step < 16; ++step)
            rig->setStep ("grid_slicestep", step, (float) step);

        rig->playHead().setPlaying (true);
    }

    /** Stops, lets the notes end, and plays again from the top. */
    void rewind()
    {
        rig->playHead().setPlaying (false);
        // The notes have to end while the transport is stopped; otherwise their tails would run
        // into the next take and disturb its attacks and levels.
        rig->host().render (4096);
        rig->playHead().setPositionPpq (0.0);
        rig->playHead().setPlaying (true);
    }

    /** The step that sounds at `at`: which slice's level, after the gain, is heard there. */
    int sliceHeardAt (const juce::AudioBuffer<float>& out, int at)
    {
        const auto level = out.getSample (0, at) / defaultGain;
        // Undoes (k + 1) / 20: a level of 0.2 gives 4, hence slice 3. Rounding absorbs small
        // errors, and silence gives -1, which matches no slice.
        return juce::roundToInt (level * 20.0f) - 1;
    }

    // Members are destroyed in reverse order, so the rig goes before the fixtures that wrote its
    // files.
    WavFixtures fixtures;
    juce::File file;
    std::unique_ptr<ProcessorRig> rig;
};
} // namespace

TEST_F (StepsFixture, SilentUntilTheSoundHasBeenHandedOver)
{
    auto& engine = rig->engine();

    // Nothing loaded: the chain has nothing to build and the engine stays silent.
    rig->playHead().setPlaying (true);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ (rig->host().render (512).getMagnitude (0, 512), 0.0f);
        // Messages are dispatched here too, so the silence comes from the missing sound and not
        // from an idle message thread.
        qvtest::MessagePump::dispatchPending();
    }
    EXPECT_EQ (engine.getNumVoices(), 0);
    EXPECT_FALSE (engine.isSoundReady());

    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! engine.isLoaderThreadRunning(); }, qvtest::MessagePump::eventBoundMs));
    engine.loadSample (file.getFullPathName());

    // Without the message thread the hand-over cannot run: every block stays silent.
    EXPECT_EQ (rig->host().render (48000).getMagnitude (0, 48000), 0.0f);
    EXPECT_FALSE (engine.isSoundReady());

    ASSERT_TRUE (rig->waitUntilReady());
    EXPECT_EQ (engine.getNumVoices(), 8);
    // This length holds at least three whole steps wherever the playhead stands. Even the quietest
    // run, steps 0 to 2, reaches 0.15 times the gain, about 0.149.
    EXPECT_GT (rig->play (24000).getMagnitude (0, 24000), 0.1f);

    // A prepare silences it again until the chain has rebuilt sound and voices.
    rig->host().prepare (rate, 1024);
    EXPECT_FALSE (engine.isSoundReady());
    EXPECT_EQ (rig->play (24000).getMagnitude (0, 24000), 0.0f);
    ASSERT_TRUE (rig->waitUntilReady());
    EXPECT_GT (rig->play (24000).getMagnitude (0, 24000), 0.1f);
}

TEST_F (StepsFixture, ANewSampleTakesOverWhileTheAudioThreadPlays)
{
    // The same slices three times as loud; every step plays slice 0.
    auto louder = makeSteps();
    // Slice 0 rises from 0.05 to 0.15, far more than the 0.001 tolerance used below. The upper
    // slices pass 1.0, but they are not played here.
    louder.applyGain (3.0f);
    const auto loudFile = fixtures.writeBuffer ("louder", louder, rate, 32);

    ASSERT_TRUE (rig->load (file));
    rig->playSliceOnEveryStep (0);
    rig->playHead().setPlaying (true);

    auto& engine = rig->engine();
    qvtest::AudioThread audio (rig->host());
    audio.start();

    // Steps sound for half their length, so a block is either silent or at the slice's level.
    const auto heard = [&] (float level) { return std::abs (audio.getLastPeak() - level * defaultGain) < 1.0e-3f; };
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return heard (0.05f); }, qvtest::MessagePump::eventBoundMs));

    // Neighbouring entries differ in level, so the sound left from the previous round can't
    // satisfy the wait for the next one.
    for (const auto& [next, level] : { std::pair { loudFile, 0.15f }, std::pair { file, 0.05f }, std::pair { loudFile, 0.15f } })
    {
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! engine.isLoaderThreadRunning(); }, qvtest::MessagePump::eventBoundMs));
        engine.loadSample (next.getFullPathName());
        // Readiness alone doesn't show which sound is playing, so the peak must match as well. The
        // peak is polled because a block between two notes is silent.
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return engine.isSoundReady() && heard (level); }, qvtest::MessagePump::eventBoundMs))
            << next.getFileName();
    }

    audio.stop();
    EXPECT_EQ (engine.getNumVoices(), 8);
}

TEST_F (StepsFixture, SlicesSoundOnTheStepGrid)
{
    ASSERT_TRUE (rig->load (file));

    // With 512-sample blocks, step 1 begins 368 samples into the twelfth block (6000 = 11 * 512 +
    // 368), so even the fixed pattern needs starts placed inside a block.
    const std::vector<std::vector<int>> blockPatterns = { {}, { 512, 100, 37, 300, 1, 511 } };

    for (const auto& blocks : blockPatterns)
    {
        SCOPED_TRACE (blocks.empty() ? "fixed blocks" : "uneven blocks");
        rewind();
        rig->host().setBlockSizes (blocks);

        const auto out = rig->play (2 * 16 * samplesPerStep);
        const auto attacks = SignalMeasure::attacks (out);

        ASSERT_EQ (attacks.size(), 32u);
        // The first attack sets the reference. It may be found a few samples after the look-ahead
        // because the fade-in starts from zero, but every later step must keep exactly the same
        // offset.
        const auto delay = attacks[0];
        EXPECT_GE (delay, outputDelay);
        EXPECT_LE (delay, outputDelay + 4);

        for (int k = 0; k < 32; ++k)
        {
            EXPECT_EQ (attacks[(size_t) k], k * samplesPerStep + delay) << "step " << k;
            // 1000 samples after the attack the 168-sample fade-in is over and the 3000-sample
            // slice is still sounding.
            EXPECT_EQ (sliceHeardAt (out, attacks[(size_t) k] + 1000), k % 16) << "step " << k;
        }
    }
}

TEST_F (StepsFixture, DefaultGainAndLevel)
{
    ASSERT_TRUE (rig->load (file));
    // Step 0 keeps its default as the reference. Step 1 should reach 2 * 0.10 * 0.992, about
    // 0.198, and step 2 should reach 0.5 * 0.15 * 0.992, about 0.074.
    rig->setStep ("grid_volstep", 1, 2.0f);
    rig->setStep ("grid_volstep", 2, 0.5f);

    const auto out = rig->play (3 * samplesPerStep);
    const auto slice = [] (int k) { return (float) (k + 1) / 20.0f; };

    EXPECT_NEAR (out.getSample (0, 1000), slice (0) * defaultGain, 1e-5f);
    EXPECT_NEAR (out.getSample (1, 1000), slice (0) * defaultGain, 1e-5f) << "mono samples play on both sides";
    EXPECT_NEAR (out.getSample (0, samplesPerStep + 1000), 2.0f * slice (1) * defaultGain, 1e-5f);
    EXPECT_NEAR (out.getSample (0, 2 * samplesPerStep + 1000), 0.5f * slice (2) * defaultGain, 1e-5f);

    // The fade-in covers 168 samples at 48 kHz.
    const auto start = outputDelay;
    EXPECT_EQ (out.getSample (0, start - 1), 0.0f);
    // Halfway through the fade the level should be half of the slice's. The tolerance is wider
    // here because the level is still moving.
    EXPECT_NEAR (out.getSample (0, start + 84), 0.5f * slice (0) * defaultGain, 0.02f * slice (0));
    EXPECT_NEAR (out.getSample (0, start + 169), slice (0) * defaultGain, 1e-5f);
}

TEST_F (StepsFixture, ReverseIsAudible)
{
    // One slice over a rising ramp: forwards the level climbs, backwards it falls.
    juce::AudioBuffer<float> ramp (1, 48000);
    for (int i = 0; i < 48000; ++i)
        ramp.setSample (0, i, 0.5f * (float) i / 48000.0f);

    const auto rampFile = fixtures.writeBuffer ("ramp", ramp, rate, 32);
    ASSERT_TRUE (rig->load (rampFile));
    // A single slice starting at 0 covers the whole second, so it outlasts the step and both
    // measuring points fall within the note.
    rig->setSlices ({ 0.0 });

    for (int step = 0; step < 16; ++step)
        rig->setStep ("grid_slicestep", step, 0.0f);

    for (bool reversed : { false, true })
    {
        rewind();
        rig->setStep ("grid_revstep", 0, reversed ? 1.0f : 0.0f);

        const auto out = rig->play (samplesPerStep);
        const auto early = out.getSample (0, 1000), later = out.getSample (0, 5000);
        // At normal speed the ramp moves by 4000 / 48000 * 0.5, about 0.04, between the two
        // points, well clear of this limit.
        EXPECT_GT (std::abs (early - later), 0.01f);
        EXPECT_EQ (later < early, reversed) << (reversed ? "reversed" : "forwards");
        // Rules out silence: a note that had ended before the later point would read 0 there and
        // pass for a reversed one.
        EXPECT_GT (juce::jmin (early, later), 0.0f);
    }
}

TEST_F (StepsFixture, PitchSetsThePlaybackRate)
{
    const auto sine = fixtures.writeSine ("sine", 500.0, 1.0, rate, 1, 0.5f, 32);
    ASSERT_TRUE (rig->load (sine));
    rig->setSlices ({ 0.0 });

    struct Case { int pitch; double hz; };
    // Pitch 48 plays at the original rate, and each semitone multiplies it by 2^(1/12). Pitch 55
    // is seven semitones up, about 749 Hz.
    const Case cases[] = { { 48, 500.0 }, { 60, 1000.0 }, { 36, 250.0 }, { 55, 500.0 * std::pow (2.0, 7.0 / 12.0) } };

    for (const auto& c : cases)
    {
        for (int step = 0; step < 16; ++step)
        {
            rig->setStep ("grid_slicestep", step, 0.0f);
            rig->setStep ("grid_pitchstep", step, (float) c.pitch);
        }

        rewind();

        const auto out = rig->play (samplesPerStep);
        // The window leaves out the fade-in and the end of the step. At 250 Hz it still holds
        // about 26 periods.
        EXPECT_NEAR (SignalMeasure::frequency (out, 500, 5500, rate), c.hz, c.hz * 0.01) << "pitch " << c.pitch;
    }
}

TEST_F (StepsFixture, TheLoopJumpStartsTheSequenceAgain)
{
    ASSERT_TRUE (rig->load (file));
    auto& head = rig->playHead();
    head.setLoopPpq (0.0, 2.0);   // eight steps
    head.setLooping (true);

    // The loop end falls on a block boundary, as with hosts that split their blocks there.
    rig->host().setBlockSizes ({ 500 });

    const auto loopLength = 8 * samplesPerStep;
    const auto out = rig->play (4 * loopLength);
    const auto attacks = SignalMeasure::attacks (out);

    ASSERT_EQ (attacks.size(), 32u);

    for (int loop = 0; loop < 4; ++loop)
    {
        for (int k = 0; k < 8; ++k)
        {
            const auto at = attacks[(size_t) (loop * 8 + k)];
            EXPECT_NEAR (at, loop * loopLength + k * samplesPerStep + outputDelay, 4) << "loop " << loop << " step " << k;
            // Compared with k alone, so slice 8 sounding after the first pass, as it would without
            // the jump, fails.
            EXPECT_EQ (sliceHeardAt (out, at + 1000), k) << "loop " << loop << " step " << k;
        }
    }
}

TEST_F (StepsFixture, StopAndLoopOffNeverFreezeTheSequence)
{
    ASSERT_TRUE (rig->load (file));
    auto& head = rig->playHead();

    // Loop armed near its end, then switched off before the jump: the sequence plays on.
    head.setLoopPpq (0.0, 4.0);
    head.setLooping (true);
    // Stops 700 samples short of the loop end at 96000, so the loop is still armed but has not
    // jumped.
    rig->play (16 * samplesPerStep - 700);
    head.setLooping (false);
    auto out = rig->play (8 * samplesPerStep);
    auto attacks = SignalMeasure::attacks (out);
    // Eight step starts fall into this stretch, the first after 700 samples; the check leaves room
    // for one to be missed.
    EXPECT_GE (attacks.size(), 7u) << "steps after the loop was switched off";

    // Stopped: the notes fade out and nothing new starts; playing again resumes.
    head.setPlaying (false);
    out = rig->host().render (24000);
    EXPECT_EQ (out.getMagnitude (0, 12000, 12000), 0.0f);
    EXPECT_TRUE (SignalMeasure::attacks (out).size() <= 1u);

    head.setPositionPpq (0.0);
    head.setPlaying (true);
    out = rig->play (16 * samplesPerStep);
    attacks = SignalMeasure::attacks (out);
    ASSERT_EQ (attacks.size(), 16u);
    EXPECT_NEAR (attacks[0], outputDelay, 4);
}

TEST_F (StepsFixture, VoicePositionsFollowTheNotes)
{
    auto& engine = rig->engine();
    for (auto& p : engine.voicePositions)
        EXPECT_EQ (p.load(), 0.0f);

    ASSERT_TRUE (rig->load (file));

    // Step 4 plays slice 4, which starts at a quarter of the sample.
    rig->play (4 * samplesPerStep + 2000);
    int playing = 0;
    for (auto& p : engine.voicePositions)
    {
        const auto v = p.load();
        if (v > 0.0f)
        {
            ++playing;
            EXPECT_GT (v, 0.25f);
            EXPECT_LT (v, 0.25f + 1.0f / 16.0f);
        }
    }
    // Exactly one entry may be above 0, so the voices of the earlier steps must have cleared
    // theirs.
    EXPECT_EQ (playing, 1);

    // Stopped: the fade-out still shows the position, then every entry is 0.
    rig->playHead().setPlaying (false);
    // A short block lets the position be read while the note is still fading out.
    rig->host().setBlockSizes ({ 64 });
    rig->host().render (64);
    EXPECT_GT (*std::max_element (engine.voicePositions.begin(), engine.voicePositions.end(),
                                  [] (auto& a, auto& b) { return a.load() < b.load(); }), 0.0f);
    rig->host().render (4096);
    for (auto& p : engine.voicePositions)
        EXPECT_EQ (p.load(), 0.0f);
}

TEST_F (StepsFixture, RandomStepsLeaveNoVoiceSounding)
{
    ASSERT_TRUE (rig->load (file));
    // The fixed seed makes every run use the same settings, so a failure can be repeated.
    juce::Random random (4711);
    const char* rows[] = { "grid_slicestep", "grid_sdivstep", "grid_wavestep", "grid_revstep", "grid_pitchstep",
                           "grid_probstep", "grid_atkstep", "grid_decstep", "grid_volstep" };
    // Paired with rows by index. The first five rows get whole numbers including the upper bound,
    // the rest fractions. Slice values reach 35 although only 16 slices exist.
    const float ranges[] = { 35.0f, 7.0f, 51.0f, 1.0f, 96.0f, 1.0f, 1.0f, 1.0f, 2.0f };
    rig->host().setBlockSizes ({ 512, 77, 300 });

    for (int bar = 0; bar < 8; ++bar)
    {
        for (int row = 0; row < 9; ++row)
            for (int step = 0; step < 16; ++step)
                rig->setStep (rows[row], step, row == 0 || row == 1 || row == 2 || row == 4 || row == 3
                                                   ? (float) random.nextInt ((int) ranges[row] + 1)
                                                   : random.nextFloat() * ranges[row]);

        const auto out = rig->play (16 * samplesPerStep);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i)));
    }

    rig->playHead().setPlaying (false);
    // The first 12000 samples are left for the notes to fade; after that, both the audio and the
    // voice positions must be exactly 0.
    const auto tail = rig->host().render (24000);
    EXPECT_EQ (tail.getMagnitude (0, 12000, 12000), 0.0f);
    for (auto& p : rig->engine().voicePositions)
        EXPECT_EQ (p.load(), 0.0f);
}

TEST_F (StepsFixture, PlayingNeitherAllocatesNorFrees)
{
    ASSERT_TRUE (rig->load (file));
    // Plays a little before counting starts, so that work done only on the first blocks is left
    // out.
    rig->play (4096);

    auto& host = rig->host();
    host.resetAllocationCounts();
    host.setCountAllocations (true);
    // Ten seconds are 80 steps, or five bars, so many note starts and ends are counted.
    rig->play (10 * 48000);
    host.setCountAllocations (false);

    EXPECT_EQ (host.getAllocationCount() + host.getDeallocationCount(), 0u);
}
