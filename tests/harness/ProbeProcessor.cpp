/*
 * Silences each block, then marks its note-ons as single samples in the output and logs the
 * block's length and play-head position. prepareToPlay() has to run first, as it empties the log
 * and reserves the room processBlock() fills.
 */
#include "ProbeProcessor.h"

#include <atomic>

namespace qvtest
{
namespace
{
constexpr size_t maxRecordedBlocks = 1 << 16;

// Keeps the compiler from eliding a new/delete pair it can see through.
std::atomic<int*> allocationSink { nullptr };
} // namespace

ProbeProcessor::ProbeProcessor()
    : QvInternalProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

void ProbeProcessor::prepareToPlay (double, int)
{
    ++numPrepareCalls;
    blocks.clear();
    blocks.reserve (maxRecordedBlocks);
}

void ProbeProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();

    if (allocatesInProcess)
    {
        allocationSink.store (new int (buffer.getNumSamples()));
        delete allocationSink.exchange (nullptr);
    }

    for (const auto event : midi)
    {
        const auto message = event.getMessage();

        // Velocity 0 doesn't count as a note-on here. Velocity 127 writes 1.0, and of two notes on
        // the same sample the later one overwrites the earlier.
        if (message.isNoteOn())
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.setSample (ch, event.samplePosition, message.getFloatVelocity());
    }

    // Recording stops at the reserved capacity, so push_back() never reallocates while audio is
    // processed.
    if (blocks.size() < blocks.capacity())
    {
        BlockRecord record;
        record.numSamples = buffer.getNumSamples();

        if (auto* head = getPlayHead())
        {
            if (const auto position = head->getPosition())
            {
                record.hasPosition = true;
                record.ppq = position->getPpqPosition().orFallback (0.0);
                record.timeInSamples = position->getTimeInSamples().orFallback (0);
                record.isPlaying = position->getIsPlaying();
            }
        }

        blocks.push_back (record);
    }
}
} // namespace qvtest
