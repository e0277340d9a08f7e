#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace qvtest
{
/** What the tests and the benchmark measure in rendered audio, in one place. Ranges are given as the
    functions have always taken them: [start, end) where an end is named, else start and length. */
class SignalMeasure
{
public:
    /** Root mean square of a channel over [start, start + length). */
    static float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);

    /** Gain in decibels, with -200 dB for silence. */
    static float toDb (float gain);

    static double sum (const juce::AudioBuffer<float>& buffer, int channel, int start, int end);
    static double energy (const juce::AudioBuffer<float>& buffer, int channel, int start, int end);

    /** Where an echo of a single impulse sits, in samples, weighting each sample by its value: a
        fractional delay splits the impulse over two neighbours in proportion. -1 for silence. */
    static double centroid (const juce::AudioBuffer<float>& buffer, int channel, int start, int end);

    /** First sample at or after start whose magnitude exceeds the threshold; -1 when none does. */
    static int firstAbove (const juce::AudioBuffer<float>& buffer, int channel, int start, float threshold);

    /** Largest |x[i] - x[i-1]| within [start, start + length) of a channel: a click shows as a step
        well beyond the signal's own slope. */
    static float maxStep (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);

    /** Largest |a - b| over every channel and sample of two buffers of the same shape. */
    static float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    static bool allFinite (const juce::AudioBuffer<float>& buffer, int start, int length);

    /** Amplitude of the component at a frequency over [start, start + length), by correlation with a
        sine and a cosine; length should hold whole periods. */
    static double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length,
                               double frequency, double sampleRate);

    /** Average frequency from the rising zero crossings of channel 0 in [start, end). */
    static double frequency (const juce::AudioBuffer<float>& buffer, int start, int end, double sampleRate);

    /** Sample indices where the signal rises above `floor` after at least `quietRun` samples below it. */
    static std::vector<int> attacks (const juce::AudioBuffer<float>& buffer, int quietRun = 200, float floor = 1.0e-5f);
};
} // namespace qvtest
