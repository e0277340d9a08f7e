/*
 * Prepares a processor in the constructor, then renders it block by block on the calling thread.
 * serviceUntil renders with the transport stopped and dispatches messages between blocks, for work
 * that has to settle; play starts the transport, warms up and then measures, without dispatching
 * messages. Both go through processOneBlock, which reuses one audio and one MIDI buffer.
 */
#include "BenchHost.h"
#include "harness/AllocationCounter.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace juce
{
// JUCE's Linux message loop; no public header declares it, and modal loops are compiled out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

BenchHost::BenchHost (juce::AudioProcessor& processorToDrive, double rate, int size)
    : processor (processorToDrive), playHead (120.0, rate), sampleRate (rate), blockSize (size)
{
    processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    processor.setNonRealtime (false);
    processor.setPlayHead (&playHead);
    buffer.setSize (2, blockSize);
    // Reserved up front, so that events added during a measured block needn't grow the buffer.
    midi.ensureSize (16384);
    processor.prepareToPlay (sampleRate, blockSize);
}

BenchHost::~BenchHost()
{
    processor.releaseResources();
    // The play head is a member and dies with this object, so the processor must not keep its
    // address.
    processor.setPlayHead (nullptr);
}

double BenchHost::threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

void BenchHost::dispatchMessages()
{
    // The cap ends the loop even if handlers keep posting new messages.
    for (int rounds = 0; rounds < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++rounds)
    {
    }
}

void BenchHost::processOneBlock()
{
    buffer.clear();
    midi.clear();

    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, midi);
    }

    // Moved on after rendering, so processBlock sees the position of its block's first sample.
    playHead.advance (blockSize);
}

bool BenchHost::serviceUntil (const std::function<bool()>& condition, int timeoutMs)
{
    playHead.setPlaying (false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    // The condition is tested before the deadline: if it already holds, nothing is rendered. The
    // transport stays stopped afterwards, until play starts it.
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        processOneBlock();
        dispatchMessages();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}

BenchHost::Run BenchHost::play (double warmUpSeconds, double seconds, const std::function<int()>& countVoices)
{
    playHead.setPlaying (true);

    // Rounded up to whole blocks: 1 s at 48000 Hz in blocks of 512 is 93.75, so 94 are rendered.
    const auto warmUpBlocks = (int) std::ceil (warmUpSeconds * sampleRate / blockSize);
    const auto blocks = (int) std::ceil (seconds * sampleRate / blockSize);

    for (int b = 0; b < warmUpBlocks; ++b)
        processOneBlock();

    Run run;
    double voices = 0.0;
    const auto start = threadCpuSeconds();

    {
        qvtest::AllocationCounter::Scope scope;

        for (int b = 0; b < blocks; ++b)
        {
            processOneBlock();

            // Runs inside both the timed and the counted span, so the callback should be cheap and
            // must not allocate.
            if (countVoices)
                voices += countVoices();
        }

        run.heapOperations = scope.getNumHeapOperations();
    }

    run.cpuSeconds = threadCpuSeconds() - start;
    // Taken from the blocks really rendered, not from the requested seconds, so it matches the CPU
    // time.
    run.audioSeconds = (double) blocks * blockSize / sampleRate;
    run.averageVoices = voices / juce::jmax (1, blocks);
    return run;
}
