/*
 * Drives an audio processor as a host does: prepare() configures it, then render() cuts the
 * requested length into blocks, hands each its MIDI events and collects the output.
 * processOneBlock() makes the actual call under the callback lock and moves the play head
 * afterwards, so each block sees the position of its first sample. The play head and the place in
 * the list of block sizes carry over from one render() call to the next.
 */
#include "HostSimulator.h"
#include "LockCounter.h"
#include "AllocationCounter.h"
#include "engine/rt/QvRealtimeSanitizer.h"

#include <stdexcept>

namespace qvtest
{
namespace
{
// Room for a dense burst of events per block, so adding them never reallocates mid-render.
constexpr size_t midiBytesPerBlock = 16384;
} // namespace

HostSimulator::HostSimulator (juce::AudioProcessor& processorToDrive)
    : processor (processorToDrive)
{
}

HostSimulator::~HostSimulator()
{
    if (prepared)
        processor.releaseResources();

    // The processor keeps a pointer to the play head, which must not be left behind when this
    // object goes.
    processor.setPlayHead (nullptr);
}

void HostSimulator::prepare (double newSampleRate, int newMaxBlockSize, int numInputChannels, int numOutputChannels)
{
    if (! (newSampleRate > 0.0) || newMaxBlockSize <= 0)
        throw std::invalid_argument ("sample rate and block size must be positive");

    if (prepared)
        processor.releaseResources();

    sampleRate = newSampleRate;
    maxBlockSize = newMaxBlockSize;
    samplesRendered = 0;
    blockSizeIndex = 0;

    processor.setPlayConfigDetails (numInputChannels, numOutputChannels, sampleRate, maxBlockSize);

    // setPlayConfigDetails returns nothing, so the channel counts are read back to see whether the
    // layout was accepted.
    if (processor.getTotalNumInputChannels() != numInputChannels
        || processor.getTotalNumOutputChannels() != numOutputChannels)
        throw std::runtime_error ("the processor refused " + std::to_string (numInputChannels) + " in, "
                                  + std::to_string (numOutputChannels) + " out");

    processor.setNonRealtime (false);
    playHead.setSampleRate (sampleRate);
    processor.setPlayHead (&playHead);

    // Input and output share one buffer, so it needs the larger count: 1 in and 2 out take 2
    // channels.
    blockBuffer.setSize (juce::jmax (numInputChannels, numOutputChannels), maxBlockSize);
    blockMidi.ensureSize (midiBytesPerBlock);

    processor.prepareToPlay (sampleRate, maxBlockSize);
    prepared = true;
}

void HostSimulator::setBlockSizes (std::vector<int> sizes)
{
    // Before prepare() no upper limit is known, so larger sizes are let through here and
    // nextBlockSize() clamps them.
    for (auto size : sizes)
        if (size <= 0 || (prepared && size > maxBlockSize))
            throw std::invalid_argument ("block size " + std::to_string (size) + " outside 1.." + std::to_string (maxBlockSize));

    blockSizes = std::move (sizes);
    blockSizeIndex = 0;
}

int HostSimulator::nextBlockSize (int remaining) noexcept
{
    // Starting at the front of the sizes 64 and 100, a render of 200 samples gives blocks of 64,
    // 100 and 36. The shortened block still uses up its entry, so the next render begins with 100.
    auto size = maxBlockSize;

    if (! blockSizes.empty())
    {
        size = juce::jmin (blockSizes[blockSizeIndex], maxBlockSize);
        blockSizeIndex = (blockSizeIndex + 1) % blockSizes.size();
    }

    return juce::jmin (size, remaining);
}

void HostSimulator::processOneBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (! prepared)
        throw std::logic_error ("HostSimulator::prepare must come before processing");

    {
        // Held over both the check and the callback, so that suspendProcessing() on another thread
        // can't take effect between them.
        const juce::ScopedLock callbackLock (processor.getCallbackLock());

        if (processor.isSuspended())
        {
            // A suspended processor gives silence, but the play head and the sample count still
            // move on below.
            buffer.clear();
        }
        else
        {
            const QvRealtimeSanitizer::ScopedRealtime audioCallback;

            // Runs before the two counting scopes open, so its own allocations and locks stay out
            // of the totals.
            if (blockStart)
                blockStart();

            AllocationCounter::Scope scope;
            LockCounter::Scope locks;
            processor.processBlock (buffer, midi);

            if (countAllocations)
            {
                allocationCount += scope.getNumAllocations();
                deallocationCount += scope.getNumDeallocations();
                lockCount += locks.getNumLocks();
                ++countedBlocks;
            }
        }
    }

    playHead.advance (buffer.getNumSamples());
    samplesRendered += buffer.getNumSamples();
}

juce::AudioBuffer<float> HostSimulator::render (int numSamples, const juce::MidiBuffer& events,
                                               const BlockObserver& afterBlock)
{
    if (! prepared)
        throw std::logic_error ("HostSimulator::prepare must come before render");

    if (numSamples < 0)
        throw std::invalid_argument ("cannot render a negative length");

    const auto numOutputs = processor.getTotalNumOutputChannels();
    juce::AudioBuffer<float> output (numOutputs, numSamples);
    output.clear();

    for (int start = 0; start < numSamples;)
    {
        const auto length = nextBlockSize (numSamples - start);

        // A view on the preallocated storage: no allocation for the block itself.
        juce::AudioBuffer<float> block (blockBuffer.getArrayOfWritePointers(), blockBuffer.getNumChannels(), length);
        // The storage still holds the last block's output, which the processor would otherwise
        // receive as input.
        block.clear();

        blockMidi.clear();

        // Event positions count from the start of this render() call and are made relative to the
        // block: one starting at 512 with 256 samples takes events 512 to 767 and passes them on
        // as 0 to 255. Events at or past numSamples are not delivered.
        for (auto it = events.findNextSamplePosition (start); it != events.cend(); ++it)
        {
            const auto event = *it;

            if (event.samplePosition >= start + length)
                break;

            blockMidi.addEvent (event.data, event.numBytes, event.samplePosition - start);
        }

        processOneBlock (block, blockMidi);

        for (int ch = 0; ch < numOutputs; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);

        if (afterBlock)
            afterBlock (start, length);

        start += length;
    }

    return output;
}
} // namespace qvtest
