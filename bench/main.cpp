// qvtrenzo-bench: real-time factor of the instrument at 48 kHz stereo, heap operations inside
// processBlock, and the time to load a two-minute sample. Prints one table.
#include "harness/AllocationCounter.h"
#include "BenchHost.h"
#include "BenchSample.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "grid/wave/SlicePointsState.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double warmUpSeconds = 1.0;
constexpr double defaultTimedSeconds = 20.0;
constexpr int numSlices = 8;

using Settings = std::vector<std::pair<const char*, float>>;

// Everything the processor writes to the user's folders goes to a temporary home instead.
struct TemporaryHome
{
    TemporaryHome()
    {
        const char* tmp = std::getenv ("TMPDIR");
        std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/qvtrenzo-bench-XXXXXX";

        if (::mkdtemp (pattern.data()) != nullptr)
        {
            root = pattern;
            ::setenv ("HOME", root.c_str(), 1);
            ::setenv ("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
            ::setenv ("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
        }
    }

    ~TemporaryHome()
    {
        if (! root.empty())
            juce::File (root).deleteRecursively();
    }

    juce::File folder() const { return root.empty() ? juce::File::getSpecialLocation (juce::File::tempDirectory) : juce::File (root); }

    std::string root;
};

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

void applySettings (QvtrenzoAudioProcessor& processor, const Settings& settings)
{
    const auto& table = processor.getParamTable();

    for (const auto& [id, value] : settings)
    {
        const auto index = table.indexOf (id);

        if (index < 0)
            std::fprintf (stderr, "unknown parameter %s\n", id);
        else
            processor.setParameterByIndex (index, value);
    }
}

void placeSlicesOnEveryStep (QvtrenzoAudioProcessor& processor)
{
    auto& tree = processor.slicePoints.tree;

    for (int i = 0; i < SlicePointsState::numSlicePoints; ++i)
        tree.setProperty (SlicePointsState::sliceId (i + 1), i < numSlices ? (double) i / numSlices : -1.0, nullptr);

    tree.setProperty (SlicePointsState::sliceEndId, 1.0, nullptr);

    Settings steps;
    static const std::vector<juce::String> names = []
    {
        std::vector<juce::String> n;
        for (int step = 1; step <= 16; ++step)
            n.push_back (qv::stepRowIdPrefixes[qv::sliceRow] + juce::String (step));
        return n;
    }();

    for (int step = 0; step < 16; ++step)
        steps.push_back ({ names[(size_t) step].toRawUTF8(), (float) (step % numSlices) });

    applySettings (processor, steps);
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

LoadTimes loadSample (QvtrenzoAudioProcessor& processor, BenchHost& host, const juce::File& file)
{
    LoadTimes times;
    auto* engine = processor.getEngine();

    if (engine == nullptr || ! host.serviceUntil ([engine] { return ! engine->isLoaderThreadRunning(); }, 5000))
        return times;

    const auto start = std::chrono::steady_clock::now();
    engine->loadSample (file.getFullPathName());
    const auto loaded = std::chrono::steady_clock::now();

    times.loaded = host.serviceUntil ([engine] { return engine->isSoundReady(); }, 10000);
    const auto ready = std::chrono::steady_clock::now();

    times.loadSeconds = std::chrono::duration<double> (loaded - start).count();
    times.readySeconds = std::chrono::duration<double> (ready - start).count();
    return times;
}

struct Row
{
    const char* name;
    int blockSize;
    BenchHost::Run run;
    bool loaded;
};

enum class Setting { defaults, voices, heavy };

const char* nameOf (Setting setting)
{
    return setting == Setting::defaults ? "defaults" : setting == Setting::voices ? "voices" : "heavy";
}

Row measure (Setting setting, int blockSize, const juce::File& sample, double timedSeconds)
{
    QvtrenzoAudioProcessor processor;
    BenchHost host (processor, sampleRate, blockSize);

    const auto times = loadSample (processor, host, sample);
    placeSlicesOnEveryStep (processor);

    // Polyphonic, so that every step's note keeps sounding over the next ones.
    if (setting != Setting::defaults)
        processor.setMonoMode (false);

    if (setting == Setting::heavy)
        applySettings (processor, heavySettings);

    // Let parameter hand-overs and timers settle before the transport starts.
    host.serviceUntil ([] { return false; }, 200);

    const auto run = host.play (warmUpSeconds, timedSeconds, [&processor] { return countVoices (processor); });
    return { nameOf (setting), blockSize, run, times.loaded };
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

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto sampleFile = home.folder().getChildFile ("bench-120s-44k1-stereo.wav");

    if (! BenchSample::write (sampleFile, 120.0, 44100.0))
    {
        std::fprintf (stderr, "cannot write %s\n", sampleFile.getFullPathName().toRawUTF8());
        return 1;
    }

    // Load timing on a processor of its own, prepared as a host would before the user loads.
    LoadTimes loadTimes;
    if (timeLoading)
    {
        QvtrenzoAudioProcessor processor;
        BenchHost host (processor, sampleRate, 512);
        loadTimes = loadSample (processor, host, sampleFile);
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
