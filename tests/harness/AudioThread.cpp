#include "AudioThread.h"
#include "MessagePump.h"

#include <chrono>
#include <stdexcept>

namespace qvtest
{
namespace
{
// A short pause between blocks: the message thread gets its turn as it does beside a real device,
// while blocks still follow each other faster than real time.
constexpr auto pauseBetweenBlocks = std::chrono::microseconds (500);
} // namespace

AudioThread::AudioThread (HostSimulator& hostToDrive)
    : host (hostToDrive)
{
}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::start()
{
    if (! host.isPrepared())
        throw std::logic_error ("the host must be prepared before its audio thread starts");

    stop();
    buffer.setSize (juce::jmax (host.getProcessor().getTotalNumInputChannels(),
                                host.getProcessor().getTotalNumOutputChannels()),
                    host.getMaxBlockSize());
    blocksPlayed = 0;
    lastPeak = 0.0f;
    keepRunning = true;
    thread = std::thread ([this] { run(); });
}

void AudioThread::stop()
{
    keepRunning = false;

    if (thread.joinable())
        thread.join();
}

void AudioThread::run()
{
    using Clock = std::chrono::steady_clock;
    const auto blockTime = std::chrono::duration_cast<Clock::duration> (
        std::chrono::duration<double> (host.getMaxBlockSize() / juce::jmax (1.0, host.getSampleRate())));
    auto due = Clock::now();

    while (keepRunning.load())
    {
        buffer.clear();
        midi.clear();
        host.processOneBlock (buffer, midi);
        lastPeak = buffer.getMagnitude (0, 0, buffer.getNumSamples());
        ++blocksPlayed;

        if (pacedToRealTime)
        {
            // A late block moves the clock on rather than making the next ones hurry.
            due = juce::jmax (due + blockTime, Clock::now());
            std::this_thread::sleep_until (due);
        }
        else
        {
            std::this_thread::sleep_for (pauseBetweenBlocks);
        }
    }
}

bool AudioThread::waitForBlocks (int count, int timeoutMs)
{
    const auto target = blocksPlayed.load() + count;
    return MessagePump::pumpUntil ([&] { return blocksPlayed.load() >= target; }, timeoutMs);
}
} // namespace qvtest
