/*
 * Drives processor and host simulator together, one rendered block at a time. Loading alternates
 * rendering with message dispatch until the engine reports a sound, while parameters go through
 * the processor's table by ID. Only play() fills the log and advances the position; blocks
 * rendered by waitUntilReady() and startPlaying() count in neither.
 */
#include "ProcessorRig.h"
#include "MessagePump.h"
#include "SliceFixtures.h"

#include <stdexcept>

namespace qvtest
{
ProcessorRig::ProcessorRig (double sampleRate, int maxBlockSize, double bpm)
    : processorPtr (std::make_unique<QvtrenzoAudioProcessor>()),
      hostPtr (std::make_unique<HostSimulator> (*processorPtr))
{
    hostPtr->prepare (sampleRate, maxBlockSize);
    playHead().setBpm (bpm);
    playHead().setPlaying (false);
}

ProcessorRig::~ProcessorRig()
{
    // The host was built on a reference to the processor, so it has to go first.
    hostPtr.reset();
    processorPtr.reset();
}

bool ProcessorRig::waitUntilReady (int timeoutMs)
{
    const auto wasPlaying = playHead().isPlaying();
    playHead().setPlaying (false);

    // Each poll renders one block of the prepared size before asking, so the engine gets audio
    // callbacks as well as messages while it loads.
    const auto ready = MessagePump::pumpUntil ([this]
    {
        hostPtr->render (hostPtr->getMaxBlockSize());
        return engine().isSoundReady();
    }, timeoutMs);

    playHead().setPlaying (wasPlaying);
    return ready;
}

bool ProcessorRig::load (const juce::File& file, int timeoutMs)
{
    // The timeout applies to this wait and to the one for the sound separately, so a call can take
    // about twice timeoutMs.
    if (! MessagePump::pumpUntil ([this] { return ! engine().isLoaderThreadRunning(); }, timeoutMs))
        return false;

    engine().loadSample (file.getFullPathName());
    return waitUntilReady (timeoutMs);
}

bool ProcessorRig::settleMessages()
{
    return MessagePump::pumpUntil ([this]
    {
        // Both conditions must hold in the same poll: once the timer has stopped, a dispatch that
        // still handled something keeps the wait going.
        return ! processorPtr->juce::MultiTimer::isTimerRunning (QvtrenzoAudioProcessor::applyPendingPattern)
               && MessagePump::dispatchPending() == 0;
    }, MessagePump::eventBoundMs);
}

void ProcessorRig::set (const juce::String& parameterId, float value)
{
    const auto index = processorPtr->getParamTable().indexOf (parameterId);

    // A misspelt ID throws instead of letting a test go on with the old value.
    if (index < 0)
        throw std::invalid_argument ("no parameter " + parameterId.toStdString());

    processorPtr->setParameterByIndex (index, value);
}

void ProcessorRig::setFamily (const juce::String& prefix, int count, float value)
{
    for (int n = 1; n <= count; ++n)
        set (prefix + juce::String (n), value);
}

void ProcessorRig::setStep (const juce::String& rowPrefix, int step, float value)
{
    // Steps count from 0 but IDs from 1: step 15 of "grid_slicestep" is "grid_slicestep16".
    set (rowPrefix + juce::String (step + 1), value);
}

void ProcessorRig::setAll (const std::vector<std::pair<juce::String, float>>& settings)
{
    for (const auto& [id, value] : settings)
        set (id, value);
}

void ProcessorRig::setSlices (const std::vector<double>& starts, double end)
{
    SliceFixtures::write (processorPtr->slicePoints.tree, starts, end);
}

void ProcessorRig::setEqualSlices (int count)
{
    setSlices (SliceFixtures::equal (count));
}

void ProcessorRig::playSliceOnEveryStep (int slice)
{
    for (int step = 0; step < qv::numSteps; ++step)
        setStep (qv::stepRowIdPrefixes[qv::sliceRow], step, (float) slice);
}

bool ProcessorRig::startPlaying (const juce::File& sample, const std::vector<double>& starts,
                                const std::vector<std::pair<juce::String, float>>& settings)
{
    if (! load (sample))
        return false;
    // The settings come after the slice steps so that they can override single steps, and the
    // transport starts last so that the first playing block sees them all.
    setSlices (starts);
    playSliceOnEveryStep (0);
    setAll (settings);
    playHead().setPlaying (true);
    host().render (4096);
    return true;
}

void ProcessorRig::playSliceInEveryPattern (int slice)
{
    for (auto& record : bank().patterns)
        for (auto& s : record.slice)
            s = slice;
}

juce::AudioBuffer<float> ProcessorRig::play (juce::int64 numSamples, const juce::MidiBuffer& events,
                                             const BlockObserver& afterBlock)
{
    // The callback's own offset is ignored in favour of the running position: after a play() of
    // 1000 samples, the next call logs its first block at 1000. The length is narrowed to int, so
    // one call must stay below 2^31 samples.
    return hostPtr->render ((int) numSamples, events, [&] (int, int length)
    {
        const auto blockStart = position;
        log.append (engine().getNoteEvents(), blockStart);
        position += length;

        if (afterBlock)
            afterBlock (blockStart, length);
    });
}
} // namespace qvtest
