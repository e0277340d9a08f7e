#pragma once
#include <juce_dsp/juce_dsp.h>

namespace qvtest
{
/** Feeds a whole buffer to a block processor in host-sized blocks, in place, and measures what comes
    out (measure it with SignalMeasure). The processor is any callable taking a juce::dsp::AudioBlock<float>&; it is called directly,
    so wrapping run() in an AllocationCounter::Scope counts the processor and nothing else. */
class BlockRunner
{
public:
    template <typename Process>
    static void run (juce::AudioBuffer<float>& buffer, int blockSize, Process&& process)
    {
        run (buffer, 0, buffer.getNumSamples(), blockSize, process);
    }

    template <typename Process>
    static void run (juce::AudioBuffer<float>& buffer, int start, int length, int blockSize, Process&& process)
    {
        juce::dsp::AudioBlock<float> whole (buffer);

        for (int offset = start; offset < start + length; offset += blockSize)
        {
            auto block = whole.getSubBlock ((size_t) offset, (size_t) juce::jmin (blockSize, start + length - offset));
            process (block);
        }
    }

    /** A buffer holding the given constant on each channel. */
    static juce::AudioBuffer<float> constant (int numSamples, std::initializer_list<float> channelValues);
};
} // namespace qvtest
