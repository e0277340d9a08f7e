#pragma once
#include "FakePlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <vector>

namespace qvtest
{
/** Drives an AudioProcessor the way a plug-in host does: configures and prepares it, hands it a
    FakePlayHead, and renders audio block by block on the calling thread, advancing the transport
    after each block. Optionally counts heap operations inside processBlock.

    Each block runs as a host's audio callback: the real-time sanitizer, where the program links
    it in, reports any allocation, lock or blocking call made inside it.

    Buffers and the per-block MIDI buffer are allocated in prepare(), so only the processor's own
    allocations are counted. */
class HostSimulator
{
public:
    explicit HostSimulator (juce::AudioProcessor& processorToDrive);

    /** Releases the processor's resources if prepared and detaches the play head. */
    ~HostSimulator();

    /** Sets the channel layout, rate and block size, and calls prepareToPlay. May be called again to
        change any of them, as a host does after releaseResources. */
    void prepare (double sampleRate, int maxBlockSize, int numInputChannels = 0, int numOutputChannels = 2);

    /** Runs after each block that render plays, outside the audio callback, with the block's start
        (counted from the start of the render call) and length. */
    using BlockObserver = std::function<void (int blockStart, int numSamples)>;

    /** Renders numSamples in blocks of the prepared size (or the block pattern) and returns the
        output channels. Event times in events count from the start of this call; events at or past
        numSamples are dropped. */
    juce::AudioBuffer<float> render (int numSamples, const juce::MidiBuffer& events = {},
                                     const BlockObserver& afterBlock = {});

    /** One processBlock call on a buffer the caller fills, under the callback lock as hosts do,
        then the transport advances by the buffer's length. A suspended processor is not called;
        its output is cleared instead. */
    void processOneBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Block sizes used in turn by render, to shake out faults at block boundaries; each must be
        between 1 and the prepared maximum. Empty restores fixed blocks of the prepared size. */
    void setBlockSizes (std::vector<int> sizes);

    /** Runs inside every audio callback, before processBlock: where a host applies its automation
        (JUCE's VST3 wrapper sets parameters there, so their listeners run on the audio thread).
        Empty for none. */
    void setBlockStart (std::function<void()> hook) { blockStart = std::move (hook); }

    /** Also counts the mutex locks inside processBlock (LockCounter), and the blocks counted. */
    void setCountAllocations (bool shouldCount) noexcept { countAllocations = shouldCount; }

    /** Heap allocations and releases inside processBlock since the last reset, while counting. */
    std::size_t getAllocationCount() const noexcept { return allocationCount; }
    std::size_t getDeallocationCount() const noexcept { return deallocationCount; }
    /** Mutex locks taken inside processBlock since the last reset, while counting. */
    std::size_t getLockCount() const noexcept { return lockCount; }
    std::size_t getCountedBlocks() const noexcept { return countedBlocks; }
    void resetAllocationCounts() noexcept { allocationCount = deallocationCount = lockCount = countedBlocks = 0; }

    FakePlayHead& getPlayHead() noexcept { return playHead; }
    juce::AudioProcessor& getProcessor() noexcept { return processor; }

    double getSampleRate() const noexcept { return sampleRate; }
    int getMaxBlockSize() const noexcept { return maxBlockSize; }
    bool isPrepared() const noexcept { return prepared; }

    /** Total samples rendered since the last prepare(). */
    juce::int64 getSamplesRendered() const noexcept { return samplesRendered; }

private:
    int nextBlockSize (int remaining) noexcept;

    juce::AudioProcessor& processor;
    FakePlayHead playHead;

    double sampleRate = 0.0;
    int maxBlockSize = 0;
    bool prepared = false;
    bool countAllocations = false;
    std::size_t allocationCount = 0, deallocationCount = 0, lockCount = 0, countedBlocks = 0;
    juce::int64 samplesRendered = 0;

    std::vector<int> blockSizes;
    std::size_t blockSizeIndex = 0;
    std::function<void()> blockStart;

    juce::AudioBuffer<float> blockBuffer;
    juce::MidiBuffer blockMidi;

    JUCE_DECLARE_NON_COPYABLE (HostSimulator)
};
} // namespace qvtest
