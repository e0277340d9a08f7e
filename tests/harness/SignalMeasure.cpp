/*
 * Reduces rendered audio to single numbers or sample positions by walking the buffer sample by
 * sample. No function keeps state or changes the buffer, so they can be called in any order.
 * Ranges passed in are not clamped, so the caller keeps them inside the buffer.
 */
#include "SignalMeasure.h"

#include <cmath>

namespace qvtest
{
float SignalMeasure::rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    return buffer.getRMSLevel (channel, start, length);
}

float SignalMeasure::toDb (float gain)
{
    // The explicit floor keeps quiet tails apart: JUCE's default would stop at -100 dB. Gains
    // below 1e-10 also read as -200.
    return juce::Decibels::gainToDecibels (gain, -200.0f);
}

double SignalMeasure::sum (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double total = 0.0;
    for (int i = start; i < end; ++i)
        total += buffer.getSample (channel, i);
    return total;
}

double SignalMeasure::energy (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double total = 0.0;
    for (int i = start; i < end; ++i)
        total += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return total;
}

double SignalMeasure::centroid (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double weighted = 0.0, total = 0.0;
    for (int i = start; i < end; ++i)
    {
        weighted += (double) i * buffer.getSample (channel, i);
        total += buffer.getSample (channel, i);
    }
    // Values of 0.75 at sample 100 and 0.25 at 101 give 100.25. A total of exactly zero has no
    // centre, so it returns -1 instead of dividing.
    return total != 0.0 ? weighted / total : -1.0;
}

int SignalMeasure::firstAbove (const juce::AudioBuffer<float>& buffer, int channel, int start, float threshold)
{
    for (int i = start; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > threshold)
            return i;
    return -1;
}

float SignalMeasure::maxStep (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    const auto* samples = buffer.getReadPointer (channel);
    float largest = 0.0f;

    // Each step reads the sample before it, hence the lower limit of 1. With a later start, the
    // step from start - 1 counts too, so a click right at the range's edge is caught.
    for (int i = juce::jmax (1, start); i < start + length; ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));

    return largest;
}

float SignalMeasure::largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    float largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}

bool SignalMeasure::allFinite (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = start; i < start + length; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

double SignalMeasure::amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length,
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

    // Over whole periods a sine of amplitude A correlates to A * length / 2, which the factor 2 /
    // length undoes. Combining both sums makes the result independent of phase. Length must be
    // above zero.
    return 2.0 * std::sqrt (re * re + im * im) / length;
}

double SignalMeasure::frequency (const juce::AudioBuffer<float>& buffer, int start, int end, double sampleRate)
{
    const auto* x = buffer.getReadPointer (0);
    int first = -1, last = -1, crossings = 0;

    for (int i = juce::jmax (start, 1); i < end; ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            // The first crossing only opens the span, so crossings counts whole periods, not
            // edges.
            if (first < 0)
                first = i;
            else
                ++crossings;

            last = i;
        }
    }

    // Crossings at 100, 200 and 300 make two periods in 200 samples: 480 Hz at 48 kHz. Fewer than
    // two crossings give 0.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

std::vector<int> SignalMeasure::attacks (const juce::AudioBuffer<float>& buffer, int quietRun, float floor)
{
    std::vector<int> found;
    // Starting with a full quiet run lets a sound at sample 0 count as an attack.
    int quiet = quietRun;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        float level = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            level = juce::jmax (level, std::abs (buffer.getSample (ch, i)));

        // Tested before quiet is updated, because the run must describe the samples before this
        // one. Short dips at a waveform's zero crossings stay below quietRun and start no new
        // attack.
        if (level >= floor && quiet >= quietRun)
            found.push_back (i);

        quiet = level < floor ? quiet + 1 : 0;
    }

    return found;
}
} // namespace qvtest
