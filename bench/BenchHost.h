#pragma once
#include "QvRenderPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Drives one processor as a host does, on the calling thread, which is also JUCE's message
    thread: prepares it at a rate and block size, hands it a moving transport and calls
    processBlock block after block, measuring the thread's CPU time. */
class BenchHost
{
public:
    BenchHost (juce::AudioProcessor& processor, double sampleRate, int blockSize);
    ~BenchHost();

    struct Run
    {
        double audioSeconds = 0.0;
        double cpuSeconds = 0.0;
        std::size_t heapOperations = 0;    // inside processBlock, while counted
        double averageVoices = 0.0;        // slice voices sounding, averaged over the blocks
    };

    /** Renders with the transport playing. The first `warmUpSeconds` are neither timed nor counted. */
    Run play (double warmUpSeconds, double seconds, const std::function<int()>& countVoices);

    /** Renders stopped blocks and dispatches messages until the condition holds; false on timeout. */
    bool serviceUntil (const std::function<bool()>& condition, int timeoutMs);

    /** Dispatches what the message queue holds now. */
    static void dispatchMessages();

    /** CPU time of the calling thread, in seconds. */
    static double threadCpuSeconds();

    int getBlockSize() const noexcept { return blockSize; }

private:
    void processOneBlock();

    juce::AudioProcessor& processor;
    QvRenderPlayHead playHead;
    double sampleRate;
    int blockSize;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
