#include "core/QvSafeXmlReader.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvFileBrowser.h"
#include "editor/QvTrenzo_MainPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/sample/OnsetDetector.h"
#include "engine/sample/SampleLoader.h"
#include "harness/AllocationCounter.h"
#include "harness/CountingAudioFormat.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessThreads.h"
#include "harness/ProcessorRig.h"
#include "harness/StarvedCore.h"
#include "harness/WavFixtures.h"
#include "patterns/QvPelmark_MainPanel.h"
#include "presets/QvPresetArchive.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using qvtest::ProcessThreads;

namespace
{
// A bound no machine comes near: a wait that reaches it has hung.
constexpr int hungMs = 60000;

// The plug-in's own threads, by the names they run under.
const juce::StringArray ourThreads { "Sample Loader", "Sample Preview", "audio file preview", "Meter Thread", "thumb cache" };

// JUCE's timer thread comes with the first timer and stays for the process's lifetime.
int threadsBesidesJuceTimer()
{
    return ProcessThreads::names().size() - ProcessThreads::countNamed ({ "JUCE Timer" });
}

// Nearly as long as a sample may be: a decode of it at 192 kHz is still running when the instance
// goes, for longer than a second on a starved core.
juce::File longSample (qvtest::WavFixtures& fixtures)
{
    return fixtures.writeNoise ("long", 119.0, 44100.0, 3, 1, 0.5f, 16);
}

juce::File largeFolder (const juce::File& parent, int numFiles)
{
    auto folder = parent.getChildFile ("many");
    folder.createDirectory();

    for (int i = 0; i < numFiles; ++i)
        folder.getChildFile ("take" + juce::String (i) + ".wav").create();

    return folder;
}

/** One instance as a host runs it at 192 kHz, its editor open (the meter thread running) with the
    browser scanning `folder`, and the preview decoding `sample` when it is deleted. Afterwards no
    thread of ours runs, and the process has no more threads than before (the browser's thread has
    a name too long for the kernel to keep). */
void deleteWhileEverythingRuns (const juce::File& sample, const juce::File& folder)
{
    const auto threadsBefore = threadsBesidesJuceTimer();
    auto rig = std::make_unique<qvtest::ProcessorRig> (192000.0, 512);
    auto& processor = rig->processor();
    processor.lastDirValue = folder.getFullPathName();
    processor.autoPreview = false;

    auto editor = std::make_unique<qvtest::OpenedEditor> (processor);
    ASSERT_NE (*editor, nullptr);
    (*editor)->createFileBrowserPanel();
    auto* browser = (*editor)->getFileBrowser();
    ASSERT_NE (browser, nullptr);

    processor.preview.requestPreview (sample);

    // The preview thread takes the request as it starts decoding; the browser has listed a file.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&]
    {
        return ! processor.preview.isLoadRequested() && browser->getDirectoryList().getNumFiles() > 0;
    }, hungMs));

    rig->play (2048);

    editor.reset();
    rig.reset();

    // JUCE says a thread has ended a moment before the system lets it go; one left running never does.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&]
    {
        return ProcessThreads::countNamed (ourThreads) == 0 && threadsBesidesJuceTimer() <= threadsBefore;
    }, hungMs)) << ProcessThreads::names().joinIntoString (", ");
}
} // namespace

//==============================================================================
namespace
{
void deleteInstancesWhileEverythingRuns (bool starved)
{
    qvtest::WavFixtures fixtures;
    const auto sample = longSample (fixtures);
    const auto folder = largeFolder (fixtures.getFolder(), 5000);

    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([] { return ProcessThreads::countNamed (ourThreads) == 0; }, hungMs));

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<qvtest::StarvedCore> core (starved ? new qvtest::StarvedCore() : nullptr);
        deleteWhileEverythingRuns (sample, folder);
    }
}
} // namespace

// Deleting an instance waits for each of its threads, which see the request to end wherever they
// are: in a decode, a folder scan or a meter slice. None is ever killed (which aborts the host),
// none is left running.
TEST (SampleThreadLifetime, DeletingInstancesMidDecodeMidScanWithTheMeterRunningEndsEveryThread)
{
    deleteInstancesWhileEverythingRuns (false);
}

// The same with the process sharing one core with a busy thread.
TEST (SampleThreadLifetime, DeletingInstancesOnAStarvedCoreEndsEveryThread)
{
    deleteInstancesWhileEverythingRuns (true);
}

// Instances made and deleted at once on a starved core: the loader's first, empty run may not
// have begun when the instance goes, and is waited for.
TEST (SampleThreadLifetime, InstancesDeletedAtOnceOnAStarvedCoreLeaveNoThread)
{
    qvtest::StarvedCore starved;

    for (int round = 0; round < 20; ++round)
    {
        auto processor = std::make_unique<QvtrenzoAudioProcessor>();
        processor.reset();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([] { return ProcessThreads::countNamed (ourThreads) == 0; }, hungMs))
            << "round " << round << ": " << ProcessThreads::names().joinIntoString (", ");
    }
}

// A load on a host's thread (a prepare) is given up within a piece once the loader is abandoned,
// and abandoning waits for it.
TEST (SampleThreadLifetime, AnAbandonedLoadGivesUpMidDecodeAndIsWaitedFor)
{
    qvtest::WavFixtures fixtures;
    const auto sample = longSample (fixtures);

    juce::AudioFormatManager formats;
    auto* wav = new qvtest::CountingAudioFormat (std::make_unique<juce::WavAudioFormat>());
    formats.registerFormat (wav, true);

    qvtest::ProcessorRig rig (192000.0, 512);
    OnsetDetector detector;
    SampleLoader loader (formats, detector, rig.engine());
    loader.setSpec ({ 192000.0, 512, 2 });

    std::atomic<bool> loaded { true };
    std::thread host ([&] { loaded = loader.load (sample.getFullPathName()); });

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) hungMs;
    while (wav->getFramesRequested() == 0 && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::yield();

    EXPECT_GT (wav->getFramesRequested(), 0);
    loader.abandonLoads();
    host.join();

    EXPECT_FALSE (loaded.load());
    EXPECT_LT (wav->getFramesRequested(), 119 * 44100);
    EXPECT_EQ (loader.copyBuffer().getNumSamples(), 0);
    EXPECT_FALSE (loader.load (sample.getFullPathName())) << "an abandoned loader loads nothing more";
}

//==============================================================================
namespace
{
/** Opens the FIFO's writing end if a reader is still stuck in its open after the bound, so that
    a test which would hang fails instead. */
class FifoWatchdog
{
public:
    explicit FifoWatchdog (juce::File fifoToRelease)
        : fifo (std::move (fifoToRelease)),
          watcher ([this]
          {
              std::unique_lock<std::mutex> lock (mutex);

              while (! done)
              {
                  // Once one open has hung, the test has failed: later ones are let go at once.
                  const auto bound = std::chrono::milliseconds (released ? 50 : hungMs);

                  if (wake.wait_for (lock, bound) == std::cv_status::timeout && ! done)
                  {
                      released = true;
                      const auto fd = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0)
                          ::close (fd);
                  }
              }
          })
    {
    }

    ~FifoWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        wake.notify_all();
        watcher.join();
    }

    bool hadToRelease() const { return released.load(); }

private:
    juce::File fifo;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> released { false };
    std::thread watcher;
};

juce::File makeSparse (const juce::File& file, juce::int64 size)
{
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0644);

    if (fd >= 0)
    {
        [[maybe_unused]] const auto truncated = ::ftruncate (fd, (off_t) size);
        ::close (fd);
    }

    return file;
}

juce::File makeLink (const juce::File& link, const char* target)
{
    [[maybe_unused]] const auto linked = ::symlink (target, link.getFullPathName().toRawUTF8());
    return link;
}
} // namespace

// Paths that name no regular file, or files that hold nothing a decoder can find, through every
// way a file comes in: the state, a load from the browser or a drop, the preview, the waveform
// view's check, the groove import and the preset readers. Each is refused like an unreadable file
// at once: the message thread reads a bounded amount and never blocks in an open.
TEST (OddSamplePaths, RefusedAtOnceFromEveryWayIn)
{
    qvtest::WavFixtures fixtures;
    const auto folder = fixtures.getFolder();
    const auto at = [&] (const char* name) { return folder.getChildFile (name); };

    const auto fifo = at ("z.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    at ("folder.wav").createDirectory();
    at ("empty.wav").create();

    constexpr juce::int64 twoGigabytes = (juce::int64) 2 << 30;

    struct Case { const char* what; juce::File file; };
    const Case cases[] = {
        { "a FIFO named .wav", fifo },
        { "/dev/zero behind a .wav name", makeLink (at ("zero.wav"), "/dev/zero") },
        { "/dev/urandom behind a .wav name", makeLink (at ("urandom.wav"), "/dev/urandom") },
        { "a folder named .wav", at ("folder.wav") },
        { "an empty file", at ("empty.wav") },
        { "2 GB of zeros named .flac", makeSparse (at ("zeros.flac"), twoGigabytes) },
        { "2 GB of zeros named .wav", makeSparse (at ("zeros.wav"), twoGigabytes) },
        { "2 GB of zeros named .mid", makeSparse (at ("zeros.mid"), twoGigabytes) },
    };

    qvtest::ProcessorRig rig (48000.0, 256);
    auto& processor = rig.processor();
    const auto good = fixtures.writeSine ("good", 440.0, 1.0, 48000.0, 1, 0.5f);
    ASSERT_TRUE (rig.load (good));

    qvtest::OpenedEditor editor (processor);
    ASSERT_NE (editor, nullptr);
    auto* groovePage = editor->getMainPanel().getGroovePage();
    ASSERT_NE (groovePage, nullptr);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    // Enough for a decision's bounded reads, far below reading any of these files whole.
    constexpr juce::int64 boundedBytes = 64 << 20;
    const auto goodLength = rig.engine().getLoader().copyBuffer().getNumSamples();

    FifoWatchdog watchdog (fifo);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto path = c.file.getFullPathName();

        const auto readBefore = ProcessThreads::bytesReadByThisThread();

        // The state's sample path, as a restore applies it.
        juce::XmlElement state ("QVTRENZO");
        state.setAttribute ("samplepath", path);
        processor.loadStateFromXml (&state);
        processor.reapplySamplePath();
        EXPECT_EQ (rig.engine().getLoader().copyBuffer().getNumSamples(), goodLength);

        // A load from the browser, a drop or the missing-sample window.
        processor.setSamplePath (path);
        EXPECT_EQ (rig.engine().getLoader().copyBuffer().getNumSamples(), goodLength);

        EXPECT_EQ (QvSamplePreview::decode (formats, c.file, 48000.0), nullptr);
        EXPECT_EQ (SampleLoader::openAcceptedReader (formats, path), nullptr);
        EXPECT_FALSE (groovePage->parseGrooveMidiFile (c.file));
        EXPECT_EQ (QvSafeXmlReader::readFile (c.file), nullptr);
        EXPECT_EQ (QvPresetArchive::read (c.file), nullptr);

        const auto readAfter = ProcessThreads::bytesReadByThisThread();
        if (readBefore >= 0)
        {
            EXPECT_LT (readAfter - readBefore, boundedBytes);
        }
    }

    EXPECT_FALSE (watchdog.hadToRelease()) << "an open of the FIFO blocked";
}

//==============================================================================
// A load holds the sample at the engine's rate and one piece of the file at a time: no buffer of
// the whole file at its own rate is ever allocated, whatever does the allocating.
TEST (SampleLoadAllocation, NoBufferOfTheWholeFileAtItsOwnRate)
{
    if (! qvtest::AllocationCounter::countsMalloc())
        GTEST_SKIP() << "the sanitizer's allocator is not counted";

    qvtest::WavFixtures fixtures;
    // Four times the engine's rate: the whole file in one channel is twice what the load keeps.
    const auto file = fixtures.writeNoise ("fast", 10.0, 192000.0, 9, 2, 0.5f);
    constexpr double engineRate = 48000.0;

    qvtest::ProcessorRig rig (engineRate, 256);
    // A load asked for while the loader's first, empty run lasts is dropped.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! rig.engine().isLoaderThreadRunning(); }, hungMs));
    std::size_t largest = 0;
    {
        qvtest::AllocationCounter::Scope scope;
        rig.engine().loadSample (file.getFullPathName());
        largest = scope.getLargestAllocation();
    }

    const auto loaded = rig.engine().getLoader().copyBuffer();
    ASSERT_EQ (loaded.getNumSamples(), (int) (10.0 * engineRate));

    const auto keptBytes = (std::size_t) loaded.getNumChannels() * (std::size_t) loaded.getNumSamples() * sizeof (float);
    const auto oneChannelOfTheFile = (std::size_t) (10.0 * 192000.0) * sizeof (float);
    EXPECT_LE (largest, keptBytes + 4096);
    EXPECT_LT (largest, oneChannelOfTheFile);
}
