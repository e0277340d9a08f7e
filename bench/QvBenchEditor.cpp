#include "QvBenchEditor.h"
#include "harness/AudioThread.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace
{
using qvtest::MessagePump;
using qvtest::ProcessorRig;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int editorWidth = 1176;
constexpr int editorHeight = 738;
constexpr int numSlices = 8;

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

/** The bench sample as the user loads it (so the editor shows its waveform), in eight slices that
    the sixteen steps play in turn. */
bool loadAndSlice (ProcessorRig& rig, const juce::File& sample)
{
    // The engine drops a load asked for while its loader thread still runs.
    auto& engine = rig.engine();
    if (! MessagePump::pumpUntil ([&engine] { return ! engine.isLoaderThreadRunning(); }, 5000))
        return false;

    rig.processor().setSamplePath (sample.getFullPathName());
    const auto ready = rig.waitUntilReady (10000);
    rig.setEqualSlices (numSlices);

    for (int step = 0; step < qv::numSteps; ++step)
        rig.setStep (qv::stepRowIdPrefixes[qv::sliceRow], step, (float) (step % numSlices));

    MessagePump::pumpFor (100);
    return ready;
}

bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()
        && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** Percent of one core that the message thread spends over `seconds` of its loop. */
double messageThreadPercent (double seconds)
{
    const auto cpu = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    MessagePump::runFor ((int) (seconds * 1000.0));
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    return 100.0 * (threadCpuSeconds() - cpu) / juce::jmax (wall, 1.0e-9);
}
} // namespace

QvBenchEditor::FirstPaint QvBenchEditor::timeFirstPaint (const juce::File& sample, int runs)
{
    FirstPaint result;
    ProcessorRig rig (sampleRate, blockSize);
    result.loaded = loadAndSlice (rig, sample);

    std::vector<double> times, waveformTimes;

    for (int r = 0; r < runs; ++r)
    {
        MessagePump::dispatchPending();
        juce::Image image (juce::Image::ARGB, editorWidth, editorHeight, true);
        const auto start = std::chrono::steady_clock::now();

        qvtest::OpenedEditor editor (rig.processor());
        editor->setSize (editorWidth, editorHeight);
        // What the editor posted to itself while it was built runs before a display's first paint.
        MessagePump::dispatchPending();
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }

        times.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());

        // The waveform is read on the thumbnail's own thread and drawn as it comes in.
        auto& thumbnail = editor->getMainPanel().getUnitPage()->getSampleView()->getThumbnailComponent().getThumbnail();
        MessagePump::pumpUntil ([&] { return thumbnail.isFullyLoaded(); }, 20000);
        waveformTimes.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        editor.close();

        // The closing editor's leftovers finish before the next run.
        MessagePump::pumpFor (100);
    }

    if (times.empty())
        return result;

    result.runs = (int) times.size();
    result.firstMs = times.front();
    std::sort (times.begin(), times.end());
    result.minimumMs = times.front();
    result.medianMs = times[times.size() / 2];
    std::sort (waveformTimes.begin(), waveformTimes.end());
    result.waveformMedianMs = waveformTimes[waveformTimes.size() / 2];
    return result;
}

QvBenchEditor::MessageLoad QvBenchEditor::measureMessageLoad (const juce::File& sample, double seconds)
{
    MessageLoad result;
    result.seconds = seconds;
    ProcessorRig rig (sampleRate, blockSize);
    result.loaded = loadAndSlice (rig, sample);

    rig.playHead().setPlaying (true);
    qvtest::AudioThread audio (rig.host());
    audio.setPacedToRealTime (true);
    audio.start();
    MessagePump::runFor (500);

    result.closedPercent = messageThreadPercent (seconds);

    {
        qvtest::OpenedEditor editor (rig.processor());
        editor->setSize (editorWidth, editorHeight);
        result.onDesktop = hasDisplay();

        if (result.onDesktop)
        {
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        // The figure is the steady state: the waveform read and drawn, the play lines showing
        // (they appear a second after the editor opens).
        auto& sampleView = *editor->getMainPanel().getUnitPage()->getSampleView();
        auto& thumbnail = sampleView.getThumbnailComponent().getThumbnail();
        MessagePump::pumpUntil ([&] { return thumbnail.isFullyLoaded() && sampleView.getPlaybackOverlay().isDrawingEnabled(); }, 20000);
        MessagePump::runFor (500);
        result.openPercent = messageThreadPercent (seconds);

        if (result.onDesktop)
            editor->removeFromDesktop();
    }

    audio.stop();
    return result;
}
