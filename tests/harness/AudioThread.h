#pragma once
#include "HostSimulator.h"
#include "MessagePump.h"

#include <atomic>
#include <thread>

namespace qvtest
{
/** Plays a prepared HostSimulator's blocks of its prepared size on a thread of its own, as a host's
    audio thread does, while the test's thread stays the message thread and pumps messages. The
    host and its play head belong to this thread between start() and stop(): set them up before. */
class AudioThread
{
public:
    explicit AudioThread (HostSimulator& hostToDrive);

    /** Stops the thread if it runs. */
    ~AudioThread();

    /** Before start(): each block waits for its time at the host's sample rate, as beside a real
        device, instead of following the last one after a short pause. */
    void setPacedToRealTime (bool shouldPace) noexcept { pacedToRealTime = shouldPace; }

    void start();
    void stop();

    /** Blocks played since the last start(). */
    juce::int64 getBlocksPlayed() const noexcept { return blocksPlayed.load(); }

    /** Largest magnitude on the first output channel in the last block played. */
    float getLastPeak() const noexcept { return lastPeak.load(); }

    /** Pumps messages until `count` more blocks have played; false when the time ran out first. */
    bool waitForBlocks (int count, int timeoutMs = MessagePump::eventBoundMs);

private:
    void run();

    HostSimulator& host;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::thread thread;
    std::atomic<bool> keepRunning { false };
    bool pacedToRealTime = false;
    std::atomic<juce::int64> blocksPlayed { 0 };
    std::atomic<float> lastPeak { 0.0f };

    JUCE_DECLARE_NON_COPYABLE (AudioThread)
};
} // namespace qvtest
