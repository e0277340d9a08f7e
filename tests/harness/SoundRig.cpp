/*
 * Runs the real processor under a simulated host, with the transport stopped until play() starts
 * it. Loading alternates rendered blocks with message handling until the engine reports a sound,
 * so load() comes before any play() that should be heard. Slices and steps are written straight
 * into the processor's own tree and parameters.
 */
#include "SoundRig.h"
#include "MessagePump.h"

#include "grid/wave/SlicePointsState.h"

#include <cmath>

namespace qvtest
{
SoundRig::SoundRig (double sampleRate, int blockSizeToUse)
    : processor (std::make_unique<QvtrenzoAudioProcessor>()),
      blockSize (blockSizeToUse)
{
    host = std::make_unique<HostSimulator> (*processor);
    host->prepare (sampleRate, blockSize);
    host->getPlayHead().setBpm (120.0);
    host->getPlayHead().setPlaying (false);
}

SoundRig::~SoundRig()
{
    // The host was built on the processor, so it goes first.
    host.reset();
    processor.reset();
}

bool SoundRig::waitUntilReady (int timeoutMs)
{
    // The caller's transport state is restored after the wait, even when it times out.
    const auto wasPlaying = getPlayHead().isPlaying();
    getPlayHead().setPlaying (false);

    const auto ready = MessagePump::pumpUntil ([this]
    {
        host->render (blockSize);
        return getEngine().isSoundReady();
    }, timeoutMs);

    getPlayHead().setPlaying (wasPlaying);
    return ready;
}

bool SoundRig::load (const juce::File& file, int timeoutMs)
{
    // An earlier load must finish before a new one is requested. Both waits get the full timeout,
    // so the default of 3000 ms can add up to about 6 seconds.
    if (! MessagePump::pumpUntil ([this] { return ! getEngine().isLoaderThreadRunning(); }, timeoutMs))
        return false;

    getEngine().loadSample (file.getFullPathName());
    return waitUntilReady (timeoutMs);
}

void SoundRig::setSlices (const std::vector<double>& starts, double end)
{
    auto& tree = processor->slicePoints.tree;

    // Slice IDs count from 1. Starts beyond numSlicePoints are ignored.
    for (int i = 0; i < SlicePointsState::numSlicePoints; ++i)
        tree.setProperty (SlicePointsState::sliceId (i + 1), i < (int) starts.size() ? starts[(size_t) i] : -1.0, nullptr);

    tree.setProperty (SlicePointsState::sliceEndId, end, nullptr);
}

void SoundRig::set (const juce::String& parameterId, float value)
{
    const auto index = processor->getParamTable().indexOf (parameterId);
    jassert (index >= 0);
    processor->setParameterByIndex (index, value);
}

void SoundRig::setStep (const juce::String& rowPrefix, int step, float value)
{
    // Steps count from 0 here but from 1 in the IDs: step 0 of "grid_slicestep" sets
    // "grid_slicestep1".
    set (rowPrefix + juce::String (step + 1), value);
}

void SoundRig::playSliceOnEveryStep (int slice)
{
    for (int step = 0; step < 16; ++step)
        setStep ("grid_slicestep", step, (float) slice);
}

juce::AudioBuffer<float> SoundRig::play (int numSamples)
{
    // The transport stays playing afterwards, so a second call carries on from there.
    getPlayHead().setPlaying (true);
    return host->render (numSamples);
}

std::vector<int> findAttacks (const juce::AudioBuffer<float>& buffer, int quietRun, float floor)
{
    std::vector<int> attacks;
    int quiet = quietRun;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        float level = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            level = juce::jmax (level, std::abs (buffer.getSample (ch, i)));

        if (level >= floor && quiet >= quietRun)
            attacks.push_back (i);

        // One sample at or above the floor restarts the count. With a quietRun of 200, a sound
        // whose last loud sample is 1499 allows the next attack from 1700.
        quiet = level < floor ? quiet + 1 : 0;
    }

    return attacks;
}

double measureFrequency (const juce::AudioBuffer<float>& buffer, int start, int end, double sampleRate)
{
    const auto* x = buffer.getReadPointer (0);
    int first = -1, last = -1, crossings = 0;

    for (int i = juce::jmax (start, 1); i < end; ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            if (first < 0)
                first = i;
            else
                ++crossings;

            last = i;
        }
    }

    // Dividing by the span between the outer crossings, not by end - start, keeps partial periods
    // at the edges out of the average.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}
} // namespace qvtest
