// qvtrenzo-bench: real-time factor of the instrument at 48 kHz stereo, its cost against a bare JUCE
// instrument timed interleaved with it, heap operations inside processBlock, and the time to load a
// two-minute sample, and the editor's first paint and message-thread load. Prints one table.
#include "QvBenchEditor.h"
#include "QvBenchReference.h"
#include "QvNullCases.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "harness/AllocationCounter.h"
#include "harness/DenseGrooveMidi.h"
#include "harness/HomeSandbox.h"
#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "harness/X11AtomPreloader.h"
#include "patterns/QvPelmark_MainPanel.h"
#include "presets/QvPresetMenuHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double warmUpSeconds = 1.0;
constexpr double defaultTimedSeconds = 20.0;   // of ours, and as much of the reference
constexpr int defaultRounds = 5;
constexpr int defaultEditorRuns = 7;
constexpr double defaultEditorSeconds = 5.0;
constexpr int numSlices = 8;

using qvtest::MessagePump;
using qvtest::ProcessorRig;

/** CPU time of the calling thread, in seconds. */
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

// Eight slices, played in turn by the sixteen steps.
void placeSlicesOnEveryStep (ProcessorRig& rig)
{
    rig.setEqualSlices (numSlices);

    for (int step = 0; step < qv::numSteps; ++step)
        rig.setStep (qv::stepRowIdPrefixes[qv::sliceRow], step, (float) (step % numSlices));
}

int countVoices (QvtrenzoAudioProcessor& processor)
{
    int sounding = 0;

    if (auto* engine = processor.getEngine())
        for (const auto& position : engine->voicePositions)
            sounding += position.load (std::memory_order_relaxed) > 0.0f ? 1 : 0;

    return sounding;
}

struct LoadTimes
{
    bool loaded = false;
    double loadSeconds = 0.0;     // read, resample and analyse, on the message thread
    double readySeconds = 0.0;    // until the voices are built and the engine sounds
};

LoadTimes loadSample (ProcessorRig& rig, const juce::File& file)
{
    LoadTimes times;
    auto& engine = rig.engine();

    if (! MessagePump::pumpUntil ([&engine] { return ! engine.isLoaderThreadRunning(); }, 5000))
        return times;

    const auto start = std::chrono::steady_clock::now();
    engine.loadSample (file.getFullPathName());
    const auto loaded = std::chrono::steady_clock::now();

    times.loaded = rig.waitUntilReady (10000);
    const auto ready = std::chrono::steady_clock::now();

    times.loadSeconds = std::chrono::duration<double> (loaded - start).count();
    times.readySeconds = std::chrono::duration<double> (ready - start).count();
    return times;
}

struct Run
{
    double audioSeconds = 0.0;
    double cpuSeconds = 0.0;
    std::size_t heapOperations = 0;    // inside processBlock
    double averageVoices = 0.0;        // slice voices sounding, averaged over the blocks
};

/** Times `blocks` calls of `playBlock`, which renders one block and returns the voices sounding. */
template <typename PlayBlock>
Run timeBlocks (int blocks, int blockSize, PlayBlock&& playBlock)
{
    Run run;
    double voices = 0.0;
    const auto start = threadCpuSeconds();

    for (int b = 0; b < blocks; ++b)
        voices += playBlock();

    run.cpuSeconds = threadCpuSeconds() - start;
    run.audioSeconds = (double) blocks * blockSize / sampleRate;
    run.averageVoices = voices / juce::jmax (1, blocks);
    return run;
}

/** The quicker of two runs of the same length: load from elsewhere on a shared machine only ever
    slows a run down, so the minimum is the nearest to the code's own cost. */
Run quicker (const Run& a, const Run& b)
{
    return a.cpuSeconds > 0.0 && a.cpuSeconds <= b.cpuSeconds ? a : b;
}

struct Row
{
    const char* name;
    int blockSize;
    Run run;                 // the quickest round of ours; heap operations summed over every round
    Run reference;           // the quickest round of the reference instrument
    bool loaded;
};

enum class Setting { defaults, voices, heavy };

const char* nameOf (Setting setting)
{
    return setting == Setting::defaults ? "defaults" : setting == Setting::voices ? "voices" : "heavy";
}

// Ours and the reference take turns, round by round, on the same thread, so that load on a shared
// machine falls on both alike. The warm-up is neither timed nor counted.
Row measure (Setting setting, int blockSize, const juce::File& sample, double timedSeconds, int rounds, bool withReference)
{
    ProcessorRig rig (sampleRate, blockSize);

    const auto times = loadSample (rig, sample);
    placeSlicesOnEveryStep (rig);

    // Polyphonic, so that every step's note keeps sounding over the next ones.
    if (setting != Setting::defaults)
        rig.processor().setMonoMode (false);

    if (setting == Setting::heavy)
        rig.setAll (QvNullCases::heavySettings());

    // Let parameter hand-overs and timers settle before the transport starts.
    MessagePump::pumpUntil ([&rig, blockSize] { rig.host().render (blockSize); return false; }, 200);

    QvBenchReference reference (sample, numSlices, sampleRate);

    auto& host = rig.host();
    juce::AudioBuffer<float> buffer (2, blockSize), referenceBuffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);

    const auto playOurs = [&]
    {
        buffer.clear();
        midi.clear();
        host.processOneBlock (buffer, midi);
        return countVoices (rig.processor());
    };

    const auto playReference = [&]
    {
        reference.renderBlock (referenceBuffer);
        return reference.countVoices();
    };

    rig.playHead().setPlaying (true);

    const auto warmUpBlocks = (int) std::ceil (warmUpSeconds * sampleRate / blockSize);
    timeBlocks (warmUpBlocks, blockSize, playOurs);
    if (withReference)
        timeBlocks (warmUpBlocks, blockSize, playReference);

    const auto blocksPerRound = (int) std::ceil (timedSeconds / rounds * sampleRate / blockSize);
    Row row { nameOf (setting), blockSize, {}, {}, times.loaded };
    std::size_t heapOperations = 0;

    for (int r = 0; r < rounds; ++r)
    {
        host.resetAllocationCounts();
        host.setCountAllocations (true);
        const auto ours = timeBlocks (blocksPerRound, blockSize, playOurs);
        host.setCountAllocations (false);
        heapOperations += host.getAllocationCount() + host.getDeallocationCount();

        row.run = r == 0 ? ours : quicker (row.run, ours);

        if (withReference)
        {
            const auto theirs = timeBlocks (blocksPerRound, blockSize, playReference);
            row.reference = r == 0 ? theirs : quicker (row.reference, theirs);
        }
    }

    row.run.heapOperations = heapOperations;
    row.loaded = row.loaded && reference.isLoaded();
    return row;
}

struct GrooveImportTime
{
    double seconds = 0.0;
    int noteOns = 0;
    bool read = false;
};

// The groove page's MIDI import of a file at the size cap, nearly all of it note-ons never released.
GrooveImportTime timeGrooveImport (const juce::File& folder)
{
    const auto groove = qvtest::DenseGrooveMidi::write (folder.getChildFile ("bench-groove.mid"),
                                                        QvPresetMenuHandler::maxPresetFileBytes);
    QvtrenzoAudioProcessor processor;
    QvPelmark_MainPanel page (processor.getValueTreeState(), {});

    const auto start = std::chrono::steady_clock::now();
    const auto read = page.parseGrooveMidiFile (groove.file);
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    return { seconds, groove.numNoteOns, read && page.getImportOffsets() == groove.offsets };
}

void printUsage()
{
    std::printf ("usage: qvtrenzo-bench [--seconds N] [--rounds N] [--only defaults|voices|heavy|editor] [--block 64|512] [--no-load-timing] [--no-reference]\n"
                 "                      [--editor-runs N] [--editor-seconds N]\n");
}
} // namespace

int main (int argc, char** argv)
{
    // Options narrow the run down, for profiling one setting.
    double timedSeconds = defaultTimedSeconds;
    int rounds = defaultRounds;
    juce::String only;
    int onlyBlock = 0;
    bool timeLoading = true;
    bool withReference = true;
    int editorRuns = defaultEditorRuns;
    double editorSeconds = defaultEditorSeconds;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--seconds" && i + 1 < argc)        timedSeconds = juce::jmax (1.0, juce::String (argv[++i]).getDoubleValue());
        else if (arg == "--rounds" && i + 1 < argc)    rounds = juce::jlimit (1, 100, juce::String (argv[++i]).getIntValue());
        else if (arg == "--only" && i + 1 < argc)      only = argv[++i];
        else if (arg == "--block" && i + 1 < argc)     onlyBlock = juce::String (argv[++i]).getIntValue();
        else if (arg == "--no-load-timing")            timeLoading = false;
        else if (arg == "--no-reference")              withReference = false;
        else if (arg == "--editor-runs" && i + 1 < argc)    editorRuns = juce::jlimit (1, 100, juce::String (argv[++i]).getIntValue());
        else if (arg == "--editor-seconds" && i + 1 < argc) editorSeconds = juce::jlimit (1.0, 600.0, juce::String (argv[++i]).getDoubleValue());
        else { printUsage(); return arg == "--help" ? 0 : 1; }
    }

    // Everything the processor writes to the user's folders goes to a temporary home instead.
    qvtest::HomeSandbox home;
    // Under a bare X server (xvfb-run) the editor's window needs these atoms.
    qvtest::X11AtomPreloader atoms;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    qvtest::WavFixtures fixtures;
    juce::File sampleFile;

    try
    {
        sampleFile = fixtures.writeBuffer ("bench-120s-44k1-stereo", QvNullCases::makeToneSample (120.0, 44100.0), 44100.0, 24);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }

    const auto timeEditor = only.isEmpty() || only == "editor";
    if (only == "editor")
        timeLoading = false;

    // Load timing on a processor of its own, prepared as a host would before the user loads.
    LoadTimes loadTimes;
    if (timeLoading)
    {
        ProcessorRig rig (sampleRate, 512);
        loadTimes = loadSample (rig, sampleFile);
    }

    std::vector<Row> rows;
    for (const auto setting : { Setting::defaults, Setting::voices, Setting::heavy })
        for (const auto blockSize : { 64, 512 })
            if ((only.isEmpty() || only == nameOf (setting)) && (onlyBlock == 0 || onlyBlock == blockSize))
                rows.push_back (measure (setting, blockSize, sampleFile, timedSeconds, rounds, withReference));

    if (! rows.empty())
    {
        std::printf ("qvtrenzo-bench: 48 kHz stereo, one thread, %.0f s timed in %d rounds after %.0f s warm-up, each round\n"
                     "interleaved with the reference (8 juce::SamplerVoices + juce::Reverb); the quickest round counts%s\n\n",
                     timedSeconds, rounds, warmUpSeconds, qvtest::AllocationCounter::countsMalloc() ? "" : " (malloc not counted)");
        std::printf ("%-10s %6s %12s %12s %10s %8s %8s %10s %8s\n", "setting", "block", "real-time x", "reference x",
                     "cost/ref", "voices", "ref voc", "heap ops", "target");
    }

    bool allMet = true;

    for (const auto& row : rows)
    {
        const auto factor = row.run.audioSeconds / juce::jmax (row.run.cpuSeconds, 1.0e-9);
        const auto referenceFactor = row.reference.audioSeconds / juce::jmax (row.reference.cpuSeconds, 1.0e-9);
        // Without the reference (for profiling) the cost is shown as 0 and not judged.
        const auto cost = withReference ? referenceFactor / juce::jmax (factor, 1.0e-9) : 0.0;
        const auto isHeavy = juce::String (row.name) == "heavy";
        const auto target = isHeavy ? (row.blockSize >= 512 ? 250.0 : 150.0) : 0.0;
        const auto met = factor >= target && (! isHeavy || cost <= 1.0) && row.run.heapOperations == 0 && row.loaded;
        allMet = allMet && met;

        std::printf ("%-10s %6d %12.1f %12.1f %10.2f %8.2f %8.2f %10zu %8s%s\n", row.name, row.blockSize, factor,
                     referenceFactor, cost, row.run.averageVoices, row.reference.averageVoices, row.run.heapOperations,
                     isHeavy ? (met ? "met" : "MISSED") : (met ? "-" : "MISSED"), row.loaded ? "" : "  (no sample loaded)");
    }

    if (std::any_of (rows.begin(), rows.end(), [] (const Row& r) { return juce::String (r.name) == "heavy"; }))
        std::printf ("\nheavy targets: >= 250x at 512, >= 150x at 64, cost/ref <= 1.00 at both\n");

    if (timeLoading)
    {
        const auto loadMet = loadTimes.loaded && loadTimes.loadSeconds <= 2.0;
        allMet = allMet && loadMet;

        std::printf ("\nload, resample 44.1 -> 48 kHz and analyse a 120 s stereo sample: %.3f s (%s); voices ready after %.3f s\n",
                     loadTimes.loadSeconds, loadMet ? "met, target 2 s" : "MISSED, target 2 s", loadTimes.readySeconds);

        const auto groove = timeGrooveImport (fixtures.getFolder());
        const auto grooveMet = groove.read && groove.seconds <= 0.5;
        allMet = allMet && grooveMet;
        std::printf ("groove import of a 1 MiB MIDI file (%d note-ons, none released): %.1f ms (%s, target 500 ms)%s\n",
                     groove.noteOns, 1000.0 * groove.seconds, grooveMet ? "met" : "MISSED",
                     groove.read ? "" : "  (wrong offsets)");
    }

    if (timeEditor)
    {
        const auto paint = QvBenchEditor::timeFirstPaint (sampleFile, editorRuns);
        const auto load = QvBenchEditor::measureMessageLoad (sampleFile, editorSeconds);
        const auto paintMet = paint.loaded && paint.runs > 0 && paint.minimumMs <= QvBenchEditor::firstPaintTargetMs;
        const auto loadMet = load.loaded && load.openPercent <= QvBenchEditor::messageLoadTargetPercent;
        allMet = allMet && paintMet && loadMet;

        std::printf ("\neditor at 1176 x 738, the bench sample loaded in %d slices:\n", numSlices);
        std::printf ("  first complete paint after creating it, %d runs: minimum %.1f ms, median %.1f ms, first %.1f ms (%s, target %.0f ms)%s\n",
                     paint.runs, paint.minimumMs, paint.medianMs, paint.firstMs, paintMet ? "met" : "MISSED",
                     QvBenchEditor::firstPaintTargetMs, paint.loaded ? "" : "  (no sample loaded)");
        std::printf ("  (the waveform, read on its own thread and drawn as it comes, is complete after %.0f ms, median)\n",
                     paint.waveformMedianMs);
        std::printf ("  message thread while playing, %.0f s each: %.2f %% of a core with the editor open, %.2f %% closed (%s, target %.0f %%)%s\n",
                     load.seconds, load.openPercent, load.closedPercent, loadMet ? "met" : "MISSED",
                     QvBenchEditor::messageLoadTargetPercent, load.loaded ? "" : "  (no sample loaded)");
        std::printf ("  mode: %s\n", load.onDesktop ? "on a display, real paints counted"
                                                      : "no display, timers and updates only (no paints)");
    }

    return allMet ? 0 : 2;
}
