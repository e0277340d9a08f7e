/*
 * Tests the test harness itself, so that a failure elsewhere can be blamed on the plug-in code.
 * The fake transport, allocation counter, message pump, WAV fixtures and home sandbox are first
 * checked one by one, partly from case tables. HostSimulator then combines several of them: after
 * prepare it splits a render into blocks, hands the MIDI events to the processor at their offsets,
 * moves the play head on and can count heap use inside processBlock, while ProbeProcessor records
 * what arrived. The mouse and gesture helpers come last. The pump has to run on the message
 * thread, and the sandbox must be active before its test starts.
 */
#include "harness/AllocationCounter.h"
#include "harness/FakePlayHead.h"
#include "harness/GestureCounter.h"
#include "harness/HomeSandbox.h"
#include "harness/HostSimulator.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/ProbeProcessor.h"
#include "harness/ScopedShiftHeld.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using qvtest::AllocationCounter;
using qvtest::FakePlayHead;

//==============================================================================
namespace
{
// One run of the play head: set up, moved through `blocks`, then compared. Positions and loop
// points are in quarter notes and block lengths in samples. The sample position follows from ppq *
// 60 / bpm * sampleRate, so 1.5 quarters at 120 bpm and 48 kHz are 36000 samples.
struct TransportCase
{
    const char* name;
    double bpm;
    double sampleRate;
    int numerator;
    bool playing;
    bool looping;
    double loopStart, loopEnd;
    double startPpq;
    std::vector<int> blocks;
    double expectedPpq;
    juce::int64 expectedSamples;
    // The start of the bar that holds the final position, in quarters: 6.0 in four-four lies in
    // the bar from 4.0, and 7.0 in three-four in the bar from 6.0.
    double expectedBarStart;
};

// At 120 bpm and 48 kHz a quarter lasts 24000 samples. In the overshoot case 96000 + 12000 samples
// make 4.5 quarters, and the loop of 4 takes that back to 0.5, or sample 12000. The small blocks
// add up to 480000 samples, exactly 20 loops of one quarter, so a rounding error left at each wrap
// would show. A start at 10.0, already beyond the loop end of 4.0, isn't pulled back.
const std::vector<TransportCase> transportCases {
    { "one second at 120", 120.0, 48000.0, 4, true, false, 0.0, 4.0, 0.0, { 48000 }, 2.0, 48000, 0.0 },
    { "in blocks at 90", 90.0, 44100.0, 4, true, false, 0.0, 4.0, 0.0, { 512, 44100 * 4 - 512 }, 6.0, 44100 * 4, 4.0 },
    { "stopped stays put", 120.0, 48000.0, 4, false, false, 0.0, 4.0, 1.5, { 48000 }, 1.5, 36000, 0.0 },
    { "wraps keeping overshoot", 120.0, 48000.0, 4, true, true, 0.0, 4.0, 0.0, { 96000, 12000 }, 0.5, 12000, 0.0 },
    { "block ending on loop end wraps", 120.0, 48000.0, 4, true, true, 0.0, 4.0, 0.0, { 48000, 48000 }, 0.0, 0, 0.0 },
    { "wraps to a loop start past zero", 120.0, 48000.0, 4, true, true, 4.0, 8.0, 7.5, { 24000 }, 4.5, 108000, 4.0 },
    { "many loops in small blocks", 120.0, 48000.0, 4, true, true, 0.0, 1.0, 0.0, std::vector<int> (1000, 480), 0.0, 0, 0.0 },
    { "past the loop end plays on", 120.0, 48000.0, 4, true, true, 0.0, 4.0, 10.0, { 24000 }, 11.0, 264000, 8.0 },
    { "loop off ignores loop end", 120.0, 48000.0, 4, true, false, 0.0, 4.0, 3.5, { 12000 }, 4.0, 96000, 4.0 },
    { "three-four bars", 120.0, 48000.0, 3, true, false, 0.0, 4.0, 0.0, { 24000 * 7 }, 7.0, 168000, 6.0 },
};
} // namespace

TEST (FakePlayHead, ReportsPositionAfterAdvancing)
{
    for (const auto& c : transportCases)
    {
        SCOPED_TRACE (c.name);
        // A new head for each case, so no loop or tempo carries over from the one before.
        FakePlayHead head;
        head.setSampleRate (c.sampleRate);
        head.setBpm (c.bpm);
        head.setTimeSignature (c.numerator, 4);
        head.setLoopPpq (c.loopStart, c.loopEnd);
        head.setLooping (c.looping);
        head.setPositionPpq (c.startPpq);
        head.setPlaying (c.playing);

        for (auto block : c.blocks)
            head.advance (block);

        const auto position = head.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_NEAR (*position->getPpqPosition(), c.expectedPpq, 1e-9);
        EXPECT_EQ (*position->getTimeInSamples(), c.expectedSamples);
        EXPECT_NEAR (*position->getTimeInSeconds(), (double) c.expectedSamples / c.sampleRate, 1e-9);
        // Position and time agree like this only because each case keeps one tempo throughout.
        // After a tempo change they part, as the next test shows.
        EXPECT_NEAR (*position->getPpqPosition(), *position->getTimeInSeconds() * c.bpm / 60.0, 1e-9);
        EXPECT_DOUBLE_EQ (*position->getPpqPositionOfLastBarStart(), c.expectedBarStart);
        EXPECT_DOUBLE_EQ (*position->getBpm(), c.bpm);
        EXPECT_EQ (position->getTimeSignature()->numerator, c.numerator);
        EXPECT_EQ (position->getIsPlaying(), c.playing);
        EXPECT_EQ (position->getIsLooping(), c.looping);
        EXPECT_DOUBLE_EQ (position->getLoopPoints()->ppqStart, c.loopStart);
        EXPECT_DOUBLE_EQ (position->getLoopPoints()->ppqEnd, c.loopEnd);
    }
}

TEST (FakePlayHead, TempoChangeKeepsQuarterNotePositionContinuous)
{
    FakePlayHead head;
    head.setSampleRate (48000.0);
    head.setBpm (120.0);
    head.setPlaying (true);
    head.advance (48000); // 2 quarters

    // Only the speed from here on may change. If the position were recomputed from the 48000
    // samples played so far, it would jump from 2.0 to 1.0.
    head.setBpm (60.0);
    EXPECT_DOUBLE_EQ (head.getPpqPosition(), 2.0);

    head.advance (48000); // 1 more at the slower tempo
    EXPECT_DOUBLE_EQ (head.getPpqPosition(), 3.0);
    // Counts the samples really played, 48000 + 48000. Working back from 3 quarters at 60 bpm
    // would give 144000.
    EXPECT_EQ (head.getTimeInSamples(), 96000);
}

TEST (FakePlayHead, HostWithoutPositionReportsNothing)
{
    FakePlayHead head;
    // Stands for a host that hands over no transport data: the result is an empty optional, which
    // callers must test before reading it.
    head.setProvidesPosition (false);
    EXPECT_FALSE (head.getPosition().hasValue());
}

//==============================================================================
namespace
{
// Stores through a volatile pointer keep the optimiser from removing an allocation it can see through.
void* volatile allocationSink = nullptr;

// An alignment of 64 is above what plain operator new guarantees on common platforms, so C++17
// sends these objects through the aligned overloads of new and delete.
struct alignas (64) OverAligned
{
    float data[16];
};

struct AllocationCase
{
    const char* name;
    std::function<void()> action;
    // True where the memory comes from the malloc family and not from operator new. Such a case
    // can only be counted where malloc itself is counted.
    bool needsMallocCounting;
};

// Every action both allocates and frees, because the test asks for at least one of each. The first
// entry must make exactly one allocation, since the nested scope test relies on that. JUCE's
// AudioBuffer and Array take their memory from malloc, which is why they are marked true, while
// juce::String uses operator new. The size given to aligned_alloc is a multiple of its alignment,
// as the C standard asks.
const std::vector<AllocationCase> allocationCases {
    { "new", [] { auto* p = new int (1); allocationSink = p; delete p; }, false },
    { "new[]", [] { auto* p = new int[16]; allocationSink = p; delete[] p; }, false },
    { "nothrow new", [] { auto* p = new (std::nothrow) int (1); allocationSink = p; delete p; }, false },
    { "aligned new", [] { auto* p = new OverAligned(); allocationSink = p; delete p; }, false },
    { "aligned new[]", [] { auto* p = new OverAligned[4]; allocationSink = p; delete[] p; }, false },
    { "std::vector growth", [] { std::vector<int> v; v.push_back (1); allocationSink = v.data(); }, false },
    { "juce::String building", [] { juce::String s ("a long enough string to need heap storage"); s << 42; allocationSink = s.getCharPointer().getAddress(); }, false },
    { "malloc", [] { auto* p = std::malloc (32); allocationSink = p; std::free (p); }, true },
    { "calloc", [] { auto* p = std::calloc (4, 8); allocationSink = p; std::free (p); }, true },
    { "realloc", [] { auto* p = std::realloc (nullptr, 8); allocationSink = p; std::free (p); }, true },
    { "aligned_alloc", [] { auto* p = std::aligned_alloc (64, 128); allocationSink = p; std::free (p); }, true },
    { "posix_memalign", [] { void* p = nullptr; if (posix_memalign (&p, 64, 128) == 0) { allocationSink = p; std::free (p); } }, true },
    { "juce::AudioBuffer resize", [] { juce::AudioBuffer<float> b; b.setSize (2, 4096); allocationSink = b.getWritePointer (0); }, true },
    { "juce::Array add", [] { juce::Array<int> a; a.add (1); allocationSink = a.data(); }, true },
};
} // namespace

TEST (AllocationCounter, CountsEveryKindOfHeapUseInsideAScope)
{
    for (const auto& c : allocationCases)
    {
        SCOPED_TRACE (c.name);

        if (c.needsMallocCounting && ! AllocationCounter::countsMalloc())
            continue;

        // Opened after the trace and the check above, so that their own heap use stays out of the
        // count.
        AllocationCounter::Scope scope;
        c.action();
        // At least one and not exactly one, because building a string or growing a container may
        // allocate more than once.
        EXPECT_GE (scope.getNumAllocations(), 1u);
        EXPECT_GE (scope.getNumDeallocations(), 1u);
    }
}

TEST (AllocationCounter, IgnoresHeapUseOutsideAScope)
{
    // A running total for this thread. It must stand still without a scope, also for the malloc
    // cases, so none is skipped here.
    const auto before = AllocationCounter::getThreadAllocations();

    for (const auto& c : allocationCases)
        c.action();

    EXPECT_EQ (AllocationCounter::getThreadAllocations(), before);
}

TEST (AllocationCounter, CountsNothingWhenTheScopeOnlyReadsAndWritesExistingMemory)
{
    // Allocated before the scope opens; inside it only the existing samples are touched.
    juce::AudioBuffer<float> buffer (2, 512);
    AllocationCounter::Scope scope;
    buffer.clear();
    buffer.applyGain (0.5f);
    EXPECT_EQ (scope.getNumHeapOperations(), 0u);
}

TEST (AllocationCounter, IgnoresOtherThreads)
{
    AllocationCounter::Scope scope;
    std::atomic<bool> go { false };

    // Starting the thread allocates here; what it allocates itself must not show up.
    std::thread other ([&] {
        // Holds the thread back until the baseline below has been read, so that its 100
        // allocations fall between the two readings.
        while (! go)
            std::this_thread::yield();

        for (int i = 0; i < 100; ++i)
        {
            auto* p = new int (i);
            allocationSink = p;
            delete p;
        }
    });

    // Read after the thread has started, so what its creation allocated on this side is already
    // part of the baseline.
    const auto afterStart = scope.getNumAllocations();
    go = true;
    other.join();

    EXPECT_EQ (scope.getNumAllocations(), afterStart);
}

TEST (AllocationCounter, NestedScopesEachCountTheirOwnPart)
{
    const auto& allocateOnce = allocationCases.front().action;
    AllocationCounter::Scope outer;
    allocateOnce();
    std::size_t innerCount = 0;
    {
        AllocationCounter::Scope inner;
        allocateOnce();
        // Copied into a variable that outlives the inner scope, and both counts are compared only
        // after they have been read.
        innerCount = inner.getNumAllocations();
    }
    const auto outerCount = outer.getNumAllocations();
    EXPECT_EQ (innerCount, 1u);
    // The outer scope sees its own allocation and the one made inside the inner scope: 1 + 1 = 2.
    EXPECT_EQ (outerCount, 2u);
}

//==============================================================================
namespace
{
// JUCE runs timer callbacks on the message thread, the same one that pumps here, so a plain int is
// enough for the count.
class CountingTimer : public juce::Timer
{
public:
    void timerCallback() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST (MessagePump, RunsTimerCallbacks)
{
    CountingTimer timer;
    timer.startTimer (5);
    // The bound is a ceiling for a slow machine. Three calls at 5 ms normally need about 15 ms.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return timer.calls >= 3; }, qvtest::MessagePump::eventBoundMs));
    timer.stopTimer();
}

TEST (MessagePump, RunsAsyncCallsAndStopsAtTheDeadline)
{
    bool called = false;
    // The lambda refers to a local, so the pump has to run it before this test returns.
    juce::MessageManager::callAsync ([&] { called = true; });
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return called; }, qvtest::MessagePump::eventBoundMs));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (qvtest::MessagePump::pumpUntil ([] { return false; }, 30));
    // Only the lower limit is checked, since a loaded machine may return well after 30 ms.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 30.0);
}

TEST (MessagePump, PumpsPastEveryTimerStartedBeforeWithAShorterInterval)
{
    // However late the loop runs, the timers come in the order they fall due.
    struct OneShot : juce::Timer
    {
        // Stops itself, so the 1 ms timer fires once and doesn't keep the queue busy while the
        // longer ones wait.
        void timerCallback() override { stopTimer(); fired = true; }
        bool fired = false;
    };
    // JUCE keeps the address of a running timer. Holding them by pointer keeps those addresses
    // valid when the vector grows.
    std::vector<std::unique_ptr<OneShot>> timers;
    for (int interval : { 1, 40, 120 })
    {
        timers.push_back (std::make_unique<OneShot>());
        timers.back()->startTimer (interval);
    }
    // After 150 ms all three timers are overdue at once, and the pump still has to let each of
    // them run before it returns.
    std::this_thread::sleep_for (std::chrono::milliseconds (150)); // a busy message thread

    // 120 equals the longest interval above, so a timer with the same interval that was started
    // earlier counts as passed too.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (120));
    for (auto& t : timers)
        EXPECT_TRUE (t->fired);
}

TEST (MessagePump, RefusesToRunOffTheMessageThread)
{
    bool threw = false;
    std::thread other ([&] {
        // Caught inside the thread, because an exception that leaves a thread function ends the
        // whole program. The join makes the plain bool readable afterwards.
        try { qvtest::MessagePump::dispatchPending(); }
        catch (const std::logic_error&) { threw = true; }
    });
    other.join();
    EXPECT_TRUE (threw);
}

//==============================================================================
namespace
{
// Pairs a file writer with a generator for the samples that should come back. Both must be given
// matching arguments, or the comparison fails for reasons unrelated to the file.
struct WavCase
{
    const char* name;
    std::function<juce::File (const qvtest::WavFixtures&)> write;
    std::function<juce::AudioBuffer<float>()> expected;
    double sampleRate;
    // Largest difference allowed for one sample. One 16-bit step is about 3.1e-5 and one 24-bit
    // step about 1.2e-7, so 1.0e-4 and 1.0e-6 leave room for rounding. Float files and silence
    // must come back exactly.
    float tolerance;
};

// Some names carry the .wav ending and some don't, and both kinds must end up with it. Several
// `expected` lambdas leave out arguments that the writer spells out, so changing a generator's
// defaults can break a case. The last one checks more than two channels, a length that is no round
// number and a name with a folder in it.
const std::vector<WavCase> wavCases {
    { "sine mono 24-bit",
      [] (const auto& f) { return f.writeSine ("sine", 440.0, 0.5, 44100.0); },
      [] { return qvtest::WavFixtures::makeSine (440.0, 0.5, 44100.0); }, 44100.0, 1.0e-6f },
    { "sine stereo 16-bit at 96k",
      [] (const auto& f) { return f.writeSine ("sine96.wav", 1000.0, 0.25, 96000.0, 2, 0.9f, 16); },
      [] { return qvtest::WavFixtures::makeSine (1000.0, 0.25, 96000.0, 2, 0.9f); }, 96000.0, 1.0e-4f },
    { "click train float",
      [] (const auto& f) { return f.writeClickTrain ("clicks", 1000, 0.3, 48000.0, 2, 1.0f, 32); },
      [] { return qvtest::WavFixtures::makeClickTrain (1000, 0.3, 48000.0, 2); }, 48000.0, 0.0f },
    { "silence",
      [] (const auto& f) { return f.writeSilence ("quiet", 0.1, 22050.0, 2); },
      [] { juce::AudioBuffer<float> b (2, 2205); b.clear(); return b; }, 22050.0, 0.0f },
    { "noise float",
      [] (const auto& f) { return f.writeNoise ("noise", 0.2, 44100.0, 1234, 1, 0.5f, 32); },
      [] { return qvtest::WavFixtures::makeNoise (0.2, 44100.0, 1234); }, 44100.0, 0.0f },
    { "odd buffer in a subfolder",
      [] (const auto& f) { juce::AudioBuffer<float> b (3, 7); for (int ch = 0; ch < 3; ++ch) for (int i = 0; i < 7; ++i) b.setSample (ch, i, 0.1f * (float) (ch - i)); return f.writeBuffer ("sub/odd", b, 8000.0, 32); },
      [] { juce::AudioBuffer<float> b (3, 7); for (int ch = 0; ch < 3; ++ch) for (int i = 0; i < 7; ++i) b.setSample (ch, i, 0.1f * (float) (ch - i)); return b; }, 8000.0, 0.0f },
};

// Returns null when no format recognises the file, which the broken file test relies on. The
// caller owns the reader, and it stays usable after the local format manager is gone because it
// holds its own stream.
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
}
} // namespace

TEST (WavFixtures, RoundTripThroughTheFormatManager)
{
    // One folder serves all cases, so their file names must differ.
    qvtest::WavFixtures fixtures;

    for (const auto& c : wavCases)
    {
        SCOPED_TRACE (c.name);
        const auto file = c.write (fixtures);
        const auto expected = c.expected();

        EXPECT_TRUE (file.isAChildOf (fixtures.getFolder()));
        EXPECT_TRUE (file.hasFileExtension ("wav"));

        auto reader = openReader (file);
        // Everything below goes through the reader, so a null one ends the test here.
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->getFormatName(), "WAV file");
        EXPECT_EQ (reader->sampleRate, c.sampleRate);
        EXPECT_EQ ((int) reader->numChannels, expected.getNumChannels());
        EXPECT_EQ (reader->lengthInSamples, expected.getNumSamples());

        juce::AudioBuffer<float> loaded (expected.getNumChannels(), expected.getNumSamples());
        ASSERT_TRUE (reader->read (&loaded, 0, loaded.getNumSamples(), 0, true, true));

        // Keeps the largest error over all channels and samples, which gives one assertion per
        // file instead of thousands.
        float worst = 0.0f;
        for (int ch = 0; ch < expected.getNumChannels(); ++ch)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                worst = juce::jmax (worst, std::abs (loaded.getSample (ch, i) - expected.getSample (ch, i)));

        EXPECT_LE (worst, c.tolerance);
    }
}

TEST (WavFixtures, GeneratorsHaveTheRequestedShape)
{
    const auto clicks = qvtest::WavFixtures::makeClickTrain (100, 0.01, 44100.0); // 441 samples
    // In 441 samples the clicks fall on 0, 100, 200, 300 and 400, and all others must be exactly
    // zero.
    for (int i = 0; i < clicks.getNumSamples(); ++i)
        EXPECT_EQ (clicks.getSample (0, i), i % 100 == 0 ? 1.0f : 0.0f) << "sample " << i;

    const auto sine = qvtest::WavFixtures::makeSine (1000.0, 1.0, 48000.0, 1, 0.5f);
    EXPECT_NEAR (sine.getMagnitude (0, 0, sine.getNumSamples()), 0.5f, 1.0e-3f);
    EXPECT_NEAR (sine.getSample (0, 12), 0.5f, 1.0e-6f); // a quarter period of 48 samples

    // The first two share seed 7 and must match sample for sample; the third has seed 8.
    const auto a = qvtest::WavFixtures::makeNoise (0.01, 44100.0, 7);
    const auto b = qvtest::WavFixtures::makeNoise (0.01, 44100.0, 7);
    const auto c = qvtest::WavFixtures::makeNoise (0.01, 44100.0, 8);
    int same = 0, differentSeed = 0;
    for (int i = 0; i < a.getNumSamples(); ++i)
    {
        same += a.getSample (0, i) == b.getSample (0, i) ? 1 : 0;
        differentSeed += a.getSample (0, i) == c.getSample (0, i) ? 1 : 0;
    }
    EXPECT_EQ (same, a.getNumSamples());
    // Not zero, because two different sequences may agree on a sample by chance.
    EXPECT_LT (differentSeed, 5);
    EXPECT_LE (a.getMagnitude (0, 0, a.getNumSamples()), 0.5f);
}

TEST (WavFixtures, BrokenFilesAreBroken)
{
    qvtest::WavFixtures fixtures;

    EXPECT_EQ (openReader (fixtures.writeNonAudio ("text.wav")), nullptr);
    // 20 bytes are fewer than the 44 of the smallest usual WAV header, so no reader can be made
    // from it.
    EXPECT_EQ (openReader (fixtures.writeTruncated ("header-only", 20)), nullptr);

    // A cut data chunk still opens, but its header promises more samples than the file holds.
    const auto cut = fixtures.writeTruncated ("cut", 10000, 1.0, 44100.0);
    EXPECT_EQ (cut.getSize(), 10000);
    auto reader = openReader (cut);
    ASSERT_NE (reader, nullptr);
    EXPECT_GT (reader->lengthInSamples * 4, (juce::int64) cut.getSize());
}

TEST (WavFixtures, FolderIsRemovedWithTheFixtures)
{
    // A juce::File is only a path, so it can outlive the fixtures and be asked whether the folder
    // is still there.
    juce::File folder;
    {
        qvtest::WavFixtures fixtures;
        folder = fixtures.getFolder();
        fixtures.writeSilence ("x", 0.01, 44100.0);
        EXPECT_TRUE (folder.isDirectory());
    }
    EXPECT_FALSE (folder.exists());
}

//==============================================================================
TEST (HomeSandbox, EveryPerUserLocationResolvesInsideTheSandbox)
{
    const auto* sandbox = qvtest::HomeSandbox::getActive();
    // Must stop the test when no sandbox is active, as the next line follows the pointer.
    ASSERT_NE (sandbox, nullptr);
    const auto home = sandbox->getHome();
    ASSERT_TRUE (home.isDirectory());

    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userHomeDirectory), home);
    EXPECT_EQ (juce::File ("~"), home);

    for (auto location : { juce::File::userApplicationDataDirectory, juce::File::userDocumentsDirectory,
                           juce::File::userMusicDirectory, juce::File::tempDirectory })
        EXPECT_TRUE (juce::File::getSpecialLocation (location).isAChildOf (home)) << (int) location;

    juce::PropertiesFile::Options options;
    options.applicationName = "QV-Trenzo";
    options.filenameSuffix = ".settings";
    // Settings are tried with a folder given and then without one, where JUCE chooses the folder
    // itself. Both paths have to stay below the sandbox.
    options.folderName = ".config/QV-Trenzo";
    EXPECT_TRUE (options.getDefaultFile().isAChildOf (home));

    options.folderName = {};
    EXPECT_TRUE (options.getDefaultFile().isAChildOf (home));

    // Read straight from the environment because code other than JUCE may use these variables. The
    // folders must already exist, so that such code can write there at once.
    for (auto* variable : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR" })
    {
        const auto* value = std::getenv (variable);
        ASSERT_NE (value, nullptr) << variable;
        EXPECT_TRUE (juce::File (value).isAChildOf (home)) << variable;
        EXPECT_TRUE (juce::File (value).isDirectory()) << variable;
    }
}

//==============================================================================
namespace
{
// The times count from the start of the render and not from a block, so the host has to turn them
// into offsets within blocks.
juce::MidiBuffer noteOnsAt (std::initializer_list<int> samples)
{
    juce::MidiBuffer events;
    for (auto s : samples)
        events.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), s);
    return events;
}
} // namespace

TEST (HostSimulator, PlacesEventsAtTheirAbsoluteSampleAcrossBlocks)
{
    // The empty pattern sets no sizes of its own, 1 gives the smallest possible block, the mixed
    // one puts block edges at uneven places and 64 is the prepared maximum.
    const std::vector<std::vector<int>> patterns { {}, { 1 }, { 7, 60, 33 }, { 64 } };
    // Chosen around the edges of 64-sample blocks (63, 64, 65 and 127, 128), plus the first and
    // last sample of the render.
    const std::initializer_list<int> eventTimes { 0, 63, 64, 65, 127, 128, 500, 999 };

    for (const auto& pattern : patterns)
    {
        SCOPED_TRACE (testing::PrintToString (pattern));
        qvtest::ProbeProcessor probe;
        qvtest::HostSimulator host (probe);
        host.prepare (48000.0, 64);
        host.setBlockSizes (pattern);

        const auto events = noteOnsAt (eventTimes);
        // An event at the end of the render belongs to the next one, and must be dropped here.
        auto withLate = events;
        withLate.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 1000);

        std::vector<std::pair<int, int>> observed;
        const auto output = host.render (1000, withLate, [&] (int start, int length) { observed.push_back ({ start, length }); });
        ASSERT_EQ (output.getNumChannels(), 2);
        ASSERT_EQ (output.getNumSamples(), 1000);

        // The probe answers an event with a positive sample, so the index in the output shows
        // where the event arrived. An offset taken from the wrong block would move the mark.
        std::vector<int> marked;
        for (int i = 0; i < output.getNumSamples(); ++i)
            if (output.getSample (0, i) > 0.0f)
                marked.push_back (i);

        EXPECT_EQ (marked, std::vector<int> (eventTimes));

        int total = 0;
        for (const auto& block : probe.getBlocks())
        {
            EXPECT_GE (block.numSamples, 1);
            EXPECT_LE (block.numSamples, 64);
            total += block.numSamples;
        }
        // With none empty and none above 64, the lengths must still add up to 1000, so the last
        // block is cut to what remains.
        EXPECT_EQ (total, 1000);
        EXPECT_EQ (host.getSamplesRendered(), 1000);

        // The observer sees every block once, in order, where it falls in the render.
        ASSERT_EQ (observed.size(), probe.getBlocks().size());
        // `start` adds up the lengths seen so far. The step reads the length at the current `b`
        // before moving `b` on, and the size check above keeps both lists in range.
        for (size_t b = 0, start = 0; b < observed.size(); start += (size_t) observed[b++].second)
        {
            EXPECT_EQ (observed[b].first, (int) start);
            EXPECT_EQ (observed[b].second, probe.getBlocks()[b].numSamples);
        }
    }
}

TEST (HostSimulator, AdvancesThePlayHeadBetweenBlocks)
{
    qvtest::ProbeProcessor probe;
    qvtest::HostSimulator host (probe);
    host.prepare (48000.0, 480);
    host.getPlayHead().setBpm (120.0);
    host.getPlayHead().setPlaying (true);

    host.render (4800);

    const auto& blocks = probe.getBlocks();
    ASSERT_EQ (blocks.size(), 10u);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_TRUE (blocks[i].hasPosition);
        EXPECT_TRUE (blocks[i].isPlaying);
        // Block i sees the time at which it begins, so the play head moves on after a block was
        // processed and not before.
        EXPECT_EQ (blocks[i].timeInSamples, (juce::int64) i * 480);
        EXPECT_NEAR (blocks[i].ppq, 0.02 * (double) i, 1e-12); // 480 samples at 120 bpm, 48 kHz
    }
    // The head moves after the last block too, leaving it at 10 * 480, ready for a following
    // render.
    EXPECT_EQ (host.getPlayHead().getTimeInSamples(), 4800);
}

TEST (HostSimulator, CountsAllocationsInsideProcessBlockOnly)
{
    qvtest::ProbeProcessor probe;
    qvtest::HostSimulator host (probe);
    host.prepare (44100.0, 256);
    host.setCountAllocations (true);

    host.render (2560, noteOnsAt ({ 10, 300, 2000 }));
    // The host has to build an output buffer and split the events by block, and none of that may
    // count.
    EXPECT_EQ (host.getAllocationCount(), 0u);
    EXPECT_EQ (host.getDeallocationCount(), 0u);

    probe.setAllocatesInProcess (true);
    host.render (2560);
    // 2560 samples in blocks of 256 are 10 blocks, with one allocation and one release in each.
    // The earlier render added nothing, so the running total is 10.
    EXPECT_EQ (host.getAllocationCount(), 10u);
    EXPECT_EQ (host.getDeallocationCount(), 10u);

    host.resetAllocationCounts();
    // The probe goes on allocating, so a count of zero shows that counting is really off.
    host.setCountAllocations (false);
    host.render (256);
    EXPECT_EQ (host.getAllocationCount(), 0u);
}

TEST (HostSimulator, PrepareConfiguresTheProcessor)
{
    qvtest::ProbeProcessor probe;
    {
        qvtest::HostSimulator host (probe);
        host.prepare (96000.0, 128);
        EXPECT_EQ (probe.getSampleRate(), 96000.0);
        EXPECT_EQ (probe.getBlockSize(), 128);
        EXPECT_EQ (probe.getTotalNumOutputChannels(), 2);
        EXPECT_EQ (probe.getPlayHead(), &host.getPlayHead());
        EXPECT_EQ (host.getPlayHead().getSampleRate(), 96000.0);
        EXPECT_EQ (probe.getNumPrepareCalls(), 1);

        // One sample more than the prepared maximum of 128, which a processor is entitled to take
        // as its upper limit.
        EXPECT_THROW (host.setBlockSizes ({ 129 }), std::invalid_argument);
    }
    // The play head belongs to the host. Had the host not detached it, the processor would be left
    // with a dangling pointer.
    EXPECT_EQ (probe.getPlayHead(), nullptr);
}

TEST (HostSimulator, RenderingBeforePrepareIsAnError)
{
    qvtest::ProbeProcessor probe;
    qvtest::HostSimulator host (probe);
    EXPECT_THROW (host.render (10), std::logic_error);
}

//==============================================================================
namespace
{
/** Records the current modifiers as each handler sees them. */
struct ModifierProbe : juce::Component
{
    // Stores the global modifiers next to those in the event, because the two differ when a button
    // is released.
    void mouseDown (const juce::MouseEvent& e) override  { seen.push_back ({ "down", juce::ModifierKeys::currentModifiers, e.mods }); }
    void mouseDrag (const juce::MouseEvent& e) override  { seen.push_back ({ "drag", juce::ModifierKeys::currentModifiers, e.mods }); }
    void mouseUp (const juce::MouseEvent& e) override    { seen.push_back ({ "up", juce::ModifierKeys::currentModifiers, e.mods }); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { seen.push_back ({ "double", juce::ModifierKeys::currentModifiers, e.mods }); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override
    {
        seen.push_back ({ "wheel", juce::ModifierKeys::currentModifiers, e.mods });
    }

    struct Seen
    {
        juce::String handler;
        juce::ModifierKeys current, event;
    };
    std::vector<Seen> seen;
};
} // namespace

TEST (MouseKit, HandlersSeeTheEventsButtonsAndHeldKeysAsTheCurrentModifiersWhichComeBackAfter)
{
    ModifierProbe probe;
    probe.setSize (100, 20);
    // currentModifiers is a static shared by the whole process, so a helper that left it changed
    // would affect later tests.
    const auto before = juce::ModifierKeys::currentModifiers;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    {
        // Shift is held only for the right-button gesture. The double click and the wheel come
        // after the scope and must see it released.
        qvtest::ScopedShiftHeld shift;
        qvtest::MouseEvents::press (probe, { 5.0f, 5.0f }, right);
        qvtest::MouseEvents::dragPath (probe, { { 6.0f, 5.0f } }, right);
        qvtest::MouseEvents::release (probe, { 6.0f, 5.0f }, right);
        EXPECT_TRUE (juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown()) << "no window: the current modifiers answer";
    }
    qvtest::MouseEvents::doubleClick (probe, { 5.0f, 5.0f });
    qvtest::MouseEvents::wheel (probe, { 5.0f, 5.0f }, 0.1f);

    EXPECT_EQ (juce::ModifierKeys::currentModifiers, before);
    // Three from the right-button gesture, five from the double click (down, up, down, up, double)
    // and one from the wheel.
    ASSERT_EQ (probe.seen.size(), 9u);
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& s = probe.seen[i];
        EXPECT_TRUE (s.current.isShiftDown() && s.event.isShiftDown()) << s.handler;
        EXPECT_EQ (s.current.isRightButtonDown(), s.handler != "up") << s.handler << ": a release lets the button go";
        EXPECT_TRUE (s.event.isRightButtonDown()) << s.handler << ": the event names its button";
    }

    const char* order[] = { "down", "up", "down", "up", "double", "wheel" };
    for (size_t i = 0; i < 6; ++i)
    {
        const auto& s = probe.seen[i + 3];
        EXPECT_EQ (s.handler, order[i]);
        EXPECT_FALSE (s.current.isShiftDown() || s.event.isShiftDown()) << s.handler;
    }
    // Entry 7 is the fifth event after the first three, the double click itself.
    EXPECT_TRUE (probe.seen[7].event.isLeftButtonDown()) << "the double click names its button";
}

TEST (MouseKit, TheGestureCounterCountsEachParametersGesturesAndChanges)
{
    qvtest::ProbeProcessor processor;
    // The processor takes ownership of both parameters. Their index follows the order in which
    // they are added: "p" is 0 and "q" is 1.
    processor.addParameter (new juce::AudioParameterFloat ("p", "P", 0.0f, 1.0f, 0.0f));
    processor.addParameter (new juce::AudioParameterFloat ("q", "Q", 0.0f, 1.0f, 0.0f));
    qvtest::GestureCounter counter (processor);
    auto* parameter = processor.getParameters()[0];
    ASSERT_NE (parameter, nullptr);

    parameter->beginChangeGesture();
    // Two changes inside one gesture must count as two, while the begin and the end count once
    // each.
    parameter->setValueNotifyingHost (0.25f);
    parameter->setValueNotifyingHost (0.5f);
    parameter->endChangeGesture();

    EXPECT_EQ (counter.getBegins (0), 1);
    EXPECT_EQ (counter.getEnds (0), 1);
    EXPECT_EQ (counter.getChanges (0), 2);
    // The second parameter wasn't touched, so a count here would mean that the indices are mixed
    // up.
    EXPECT_EQ (counter.getBegins (1), 0);
    counter.reset();
    // A reset leaves no entries at all, not a list of zeros.
    EXPECT_TRUE (counter.getAllBegins().empty());
}
