// qvtrenzo-bench: real-time factor of the instrument at 48 kHz stereo, heap operations inside
// processBlock, and the time to load a two-minute sample. Prints one table.
#include "harness/AllocationCounter.h"
#include "harness/HomeSandbox.h"
#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double warmUpSeconds = 1.0;
constexpr double defaultTimedSeconds = 20.0;
constexpr int numSlices = 8;

using Settings = std::vector<std::pair<juce::String, float>>;
using qvtest::MessagePump;
using qvtest::ProcessorRig;

/** The bench's sample: a stereo file of decaying tones and noise hits, one every 250 ms, so that
    the onset analysis has real work and every slice sounds. */
juce::AudioBuffer<float> makeSample (double seconds, double rate)
{
    const auto length = (int) (seconds * rate);
    const auto hitLength = (int) (0.25 * rate);
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (1234);

    for (int t = 0; t < length; ++t)
    {
        const auto hit = t / hitLength;
        const auto age = (double) (t % hitLength) / rate;
        const auto frequency = 110.0 * std::pow (2.0, (hit % 24) / 12.0);
        const auto envelope = std::exp (-age * 12.0);
        const auto tone = std::sin (juce::MathConstants<double>::twoPi * frequency * age);
        const auto noise = (random.nextDouble() * 2.0 - 1.0) * std::exp (-age * 60.0);

        buffer.setSample (0, t, (float) (0.5 * envelope * tone + 0.3 * noise));
        buffer.setSample (1, t, (float) (0.5 * envelope * std::sin (juce::MathConstants<double>::twoPi * frequency * 1.01 * age)
                                         + 0.3 * noise));
    }

    return buffer;
}

/** CPU time of the calling thread, in seconds. */
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

// Every effect on and working hard, the limiter on; slices on every step so that eight long
// notes overlap all the time.
const Settings heavySettings {
    { "fx_eq_onoff", 1.0f }, { "fx_eq_logain", 0.8f }, { "fx_eq_midgain", 0.3f }, { "fx_eq_higain", 0.7f },
    { "fx_comp_onoff", 1.0f }, { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 0.6f }, { "fx_comp_gain", 0.5f },
    { "fx_lofi_onoff", 1.0f }, { "fx_lofi_mode", 0.3333f }, { "fx_lofi_bit", 0.5f },
    { "fx_drive_onoff", 1.0f }, { "fx_drive_drive", 0.7f },
    { "fx_comb_onoff", 1.0f }, { "fx_comb_fb", 1.0f }, { "fx_comb_wid", 1.0f }, { "fx_comb_dep", 1.0f },
    { "fx_delay_onoff", 1.0f }, { "fx_delay_fb", 1.0f }, { "fx_delay_fbx", 1.0f }, { "fx_delay_timelsync", 1.0f },
    { "fx_rev_onoff", 1.0f }, { "fx_rev_dec", 1.0f }, { "fx_rev_pre", 0.3f },
    { "out_limit", 1.0f },
};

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

// Plays with the transport running; the warm-up is neither timed nor counted.
Run play (ProcessorRig& rig, int blockSize, double timedSeconds)
{
    auto& host = rig.host();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);

    const auto playBlock = [&]
    {
        buffer.clear();
        midi.clear();
        host.processOneBlock (buffer, midi);
    };

    rig.playHead().setPlaying (true);

    const auto warmUpBlocks = (int) std::ceil (warmUpSeconds * sampleRate / blockSize);
    const auto blocks = (int) std::ceil (timedSeconds * sampleRate / blockSize);

    for (int b = 0; b < warmUpBlocks; ++b)
        playBlock();

    Run run;
    double voices = 0.0;
    host.resetAllocationCounts();
    host.setCountAllocations (true);
    const auto start = threadCpuSeconds();

    for (int b = 0; b < blocks; ++b)
    {
        playBlock();
        voices += countVoices (rig.processor());
    }

    run.cpuSeconds = threadCpuSeconds() - start;
    host.setCountAllocations (false);
    run.heapOperations = host.getAllocationCount() + host.getDeallocationCount();
    run.audioSeconds = (double) blocks * blockSize / sampleRate;
    run.averageVoices = voices / juce::jmax (1, blocks);
    return run;
}

struct Row
{
    const char* name;
    int blockSize;
    Run run;
    bool loaded;
};

enum class Setting { defaults, voices, heavy };

const char* nameOf (Setting setting)
{
    return setting == Setting::defaults ? "defaults" : setting == Setting::voices ? "voices" : "heavy";
}

Row measure (Setting setting, int blockSize, const juce::File& sample, double timedSeconds)
{
    ProcessorRig rig (sampleRate, blockSize);

    const auto times = loadSample (rig, sample);
    placeSlicesOnEveryStep (rig);

    // Polyphonic, so that every step's note keeps sounding over the next ones.
    if (setting != Setting::defaults)
        rig.processor().setMonoMode (false);

    if (setting == Setting::heavy)
        rig.setAll (heavySettings);

    // Let parameter hand-overs and timers settle before the transport starts.
    MessagePump::pumpUntil ([&rig, blockSize] { rig.host().render (blockSize); return false; }, 200);

    return { nameOf (setting), blockSize, play (rig, blockSize, timedSeconds), times.loaded };
}

void printUsage()
{
    std::printf ("usage: qvtrenzo-bench [--seconds N] [--only defaults|voices|heavy] [--block 64|512] [--no-load-timing]\n");
}
} // namespace

int main (int argc, char** argv)
{
    // Options narrow the run down, for profiling one setting.
    double timedSeconds = defaultTimedSeconds;
    juce::String only;
    int onlyBlock = 0;
    bool timeLoading = true;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--seconds" && i + 1 < argc)        timedSeconds = juce::jmax (1.0, juce::String (argv[++i]).getDoubleValue());
        else if (arg == "--only" && i + 1 < argc)      only = argv[++i];
        else if (arg == "--block" && i + 1 < argc)     onlyBlock = juce::String (argv[++i]).getIntValue();
        else if (arg == "--no-load-timing")            timeLoading = false;
        else { printUsage(); return arg == "--help" ? 0 : 1; }
    }

    // Everything the processor writes to the user's folders goes to a temporary home instead.
    qvtest::HomeSandbox home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    qvtest::WavFixtures fixtures;
    juce::File sampleFile;

    try
    {
        sampleFile = fixtures.writeBuffer ("bench-120s-44k1-stereo", makeSample (120.0, 44100.0), 44100.0, 24);
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "%s\n", e.what());
        return 1;
    }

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
                rows.push_back (measure (setting, blockSize, sampleFile, timedSeconds));

    std::printf ("qvtrenzo-bench: 48 kHz stereo, one thread, %.0f s timed after %.0f s warm-up%s\n\n",
                 timedSeconds, warmUpSeconds, qvtest::AllocationCounter::countsMalloc() ? "" : " (malloc not counted)");
    std::printf ("%-10s %6s %14s %10s %14s %8s\n", "setting", "block", "real-time x", "voices", "heap ops", "target");

    bool allMet = true;

    for (const auto& row : rows)
    {
        const auto factor = row.run.audioSeconds / juce::jmax (row.run.cpuSeconds, 1.0e-9);
        const auto isHeavy = juce::String (row.name) == "heavy";
        const auto target = isHeavy ? (row.blockSize >= 512 ? 100.0 : 50.0) : 0.0;
        const auto met = factor >= target && row.run.heapOperations == 0 && row.loaded;
        allMet = allMet && met;

        std::printf ("%-10s %6d %14.1f %10.2f %14zu %8s%s\n", row.name, row.blockSize, factor, row.run.averageVoices,
                     row.run.heapOperations, target > 0.0 ? (met ? "met" : "MISSED") : (met ? "-" : "MISSED"),
                     row.loaded ? "" : "  (no sample loaded)");
    }

    if (timeLoading)
    {
        const auto loadMet = loadTimes.loaded && loadTimes.loadSeconds <= 2.0;
        allMet = allMet && loadMet;

        std::printf ("\nload, resample 44.1 -> 48 kHz and analyse a 120 s stereo sample: %.3f s (%s); voices ready after %.3f s\n",
                     loadTimes.loadSeconds, loadMet ? "met, target 2 s" : "MISSED, target 2 s", loadTimes.readySeconds);
    }

    return allMet ? 0 : 2;
}
