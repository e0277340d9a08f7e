#pragma once
#include "harness/FakePlayHead.h"
#include "harness/MessagePump.h"
#include "QvPluginChunk.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <functional>
#include <vector>

namespace qvtest
{
inline int countNonFinite (const juce::AudioBuffer<float>& buffer)
{
    int count = 0;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                ++count;

    return count;
}

/** A hosted instance as a session plays it: stereo out, prepared, given a state through its own
    chunk (which carries the sample path), and played block by block against a transport. */
class ModuleSession
{
public:
    /** Prepared for `preparedBlockSize` samples, or the block size when none is given: some hosts
        hand over larger blocks than they prepared for. */
    ModuleSession (juce::AudioPluginInstance& instanceToPlay, double rate, int blockSizeToUse, int preparedBlockSize = 0)
        : instance (instanceToPlay), blockSize (blockSizeToUse), block (2, blockSizeToUse)
    {
        const auto prepared = preparedBlockSize > 0 ? preparedBlockSize : blockSize;
        instance.setPlayConfigDetails (0, 2, rate, prepared);
        instance.prepareToPlay (rate, prepared);
        playHead.setSampleRate (rate);
        playHead.setBpm (120.0);
        instance.setPlayHead (&playHead);
    }

    ~ModuleSession()
    {
        instance.setPlayHead (nullptr);
        instance.releaseResources();
    }

    bool restore (const juce::XmlElement& state)
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (state, chunk);
        return QvPluginChunk::write (instance, chunk);
    }

    /** Stopped blocks at about real-time pace while the instrument loads the sample on its own timers. */
    void settle()
    {
        playHead.setPlaying (false);

        for (int i = 0; i < 100; ++i)
        {
            processBlock();
            juce::Thread::sleep (10);
        }
    }

    /** Plays on until `heard` holds for a block's output or the time is up, pumping the messages
        that hand a loaded sample over. Every block must come out finite. */
    bool playUntil (const std::function<bool (const juce::AudioBuffer<float>&)>& heard, int timeoutMs)
    {
        playHead.setPlaying (true);
        return qvtest::MessagePump::pumpUntil ([&]
        {
            processBlock();
            playHead.advance (blockSize);
            EXPECT_EQ (countNonFinite (block), 0);
            return heard (block);
        }, timeoutMs);
    }

    juce::AudioBuffer<float> play (int numSamples)
    {
        playHead.setPlaying (true);
        juce::AudioBuffer<float> output (2, numSamples);

        for (int start = 0; start < numSamples; start += blockSize)
        {
            processBlock();
            playHead.advance (blockSize);
            const auto n = juce::jmin (blockSize, numSamples - start);
            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, n);
        }

        return output;
    }

    /** Plays numSamples in blocks of the given sizes in turn, none longer than the session's block
        size: the blocks a host hands over may change from one to the next. */
    juce::AudioBuffer<float> play (int numSamples, const std::vector<int>& blockSizes)
    {
        playHead.setPlaying (true);
        juce::AudioBuffer<float> output (2, numSamples);
        size_t next = 0;

        for (int start = 0; start < numSamples;)
        {
            const auto n = juce::jmin (blockSizes[next++ % blockSizes.size()], blockSize, numSamples - start);
            juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), 2, n);
            part.clear();
            instance.processBlock (part, midi);
            playHead.advance (n);

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, part, ch, 0, n);

            start += n;
        }

        return output;
    }

private:
    void processBlock()
    {
        block.clear();
        instance.processBlock (block, midi);
    }

    juce::AudioPluginInstance& instance;
    const int blockSize;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    qvtest::FakePlayHead playHead;
};
} // namespace qvtest
