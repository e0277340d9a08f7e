/*
 * Builds a test buffer with one channel per listed value: { 0.5f, -1.0f } gives two channels, each
 * flat at its value.
 */
#include "harness/BlockRunner.h"


namespace qvtest
{
juce::AudioBuffer<float> BlockRunner::constant (int numSamples, std::initializer_list<float> channelValues)
{
    juce::AudioBuffer<float> buffer ((int) channelValues.size(), numSamples);
    int channel = 0;

    for (auto value : channelValues)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel++), value, numSamples);

    return buffer;
}
} // namespace qvtest
