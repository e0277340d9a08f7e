#include "harness/BlockRunner.h"

#include <cmath>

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

float BlockRunner::maxStep (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    const auto* samples = buffer.getReadPointer (channel);
    float largest = 0.0f;

    for (int i = juce::jmax (1, start); i < start + length; ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));

    return largest;
}

bool BlockRunner::allFinite (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = start; i < start + length; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

double BlockRunner::amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length,
                                 double frequency, double sampleRate)
{
    const auto step = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    double re = 0.0, im = 0.0;

    for (int i = start; i < start + length; ++i)
    {
        const auto x = (double) buffer.getSample (channel, i);
        re += x * std::cos (step * i);
        im += x * std::sin (step * i);
    }

    return 2.0 * std::sqrt (re * re + im * im) / length;
}
} // namespace qvtest
