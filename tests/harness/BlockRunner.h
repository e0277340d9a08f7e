#pragma once
#include <juce_dsp/juce_dsp.h>

namespace qvtest
{
/** Feeds a whole buffer to a block processor in host-sized blocks, in place, and measures what comes
    out. The processor is any callable taking a juce::dsp::AudioBlock<float>&; it is called directly,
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

    /** Largest |x[i] - x[i-1]| within [start, start + length) of a channel: a click shows as a step
        well beyond the signal's own slope. */
    static float maxStep (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);

    static bool allFinite (const juce::AudioBuffer<float>& buffer, int start, int length);

    /** Amplitude of the component at a frequency over [start, start + length), by correlation with a
        sine and a cosine; length should hold whole periods. */
    static double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length,
                               double frequency, double sampleRate);
};
} // namespace qvtest
