/*
 * Mixes a one-bar stereo drum loop from sine waves and noise, and builds the XML state that plays
 * it back in sixteen slices. The constructor fixes the length of a sixteenth in whole samples, and
 * every hit position and the buffer length are multiples of it, so hits start exactly on slice
 * boundaries. Rendering clears the buffer, adds kicks, snares and hats on top of each other, then
 * scales the sum. The state is built separately from the audio and refers to it only by file path.
 */
#include "QvDrumLoop.h"

#include "core/QvParamTable.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Sixteenths of the bar: a plain backbeat with a pushed kick and an open hat at the end.
constexpr int kicks[] = { 0, 7, 8, 10 };
constexpr int snares[] = { 4, 12 };
// Must be even, as the hat loop visits only every second sixteenth.
constexpr int openHat = 14;
} // namespace

// The length is rounded once, so no drift builds up across the bar: 44100 Hz at 120 bpm gives
// 5512.5, hence 5513 samples per sixteenth and 88208 for the bar.
QvDrumLoop::QvDrumLoop (double rate, double bpm)
    : sampleRate (rate),
      samplesPerSixteenth ((int) std::lround (rate * 60.0 / bpm / 4.0))
{
}

juce::AudioBuffer<float> QvDrumLoop::render() const
{
    juce::AudioBuffer<float> out (2, numSlices * samplesPerSixteenth);
    out.clear();
    // Snares and hats draw from this one generator in turn, so changing the order, number or
    // length of noisy hits changes the noise of all later ones.
    juce::Random random (1234);

    for (auto k : kicks)
        addKick (out, k * samplesPerSixteenth);

    for (auto s : snares)
        addSnare (out, s * samplesPerSixteenth, random);

    for (int h = 0; h < numSlices; h += 2)
        addHat (out, h * samplesPerSixteenth, h == openHat ? 0.18 : 0.03, h % 4 == 0 ? -0.3f : 0.3f, random);

    // One peak over both channels gives one gain, which keeps the hats' panning; a silent buffer
    // is left alone to avoid dividing by zero.
    const auto peak = out.getMagnitude (0, out.getNumSamples());

    if (peak > 0.0f)
        out.applyGain (0.9f / peak);

    return out;
}

void QvDrumLoop::addKick (juce::AudioBuffer<float>& out, int at) const
{
    double phase = 0.0;
    // Cut at the end of the buffer, since a late hit may ring past the bar.
    const auto length = juce::jmin ((int) (0.45 * sampleRate), out.getNumSamples() - at);

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto hz = 45.0 + 110.0 * std::exp (-t / 0.04);
        // The pitch falls from 155 Hz towards 45 Hz, so phase is summed per sample to keep the
        // sweep continuous.
        phase += twoPi * hz / sampleRate;
        const auto click = i < 48 ? 0.3 * (1.0 - i / 48.0) : 0.0;
        const auto value = (float) ((std::sin (phase) * std::exp (-t / 0.16) + click) * 0.9);

        for (int ch = 0; ch < 2; ++ch)
            out.addSample (ch, at + i, value);
    }
}

void QvDrumLoop::addSnare (juce::AudioBuffer<float>& out, int at, juce::Random& random) const
{
    const auto length = juce::jmin ((int) (0.3 * sampleRate), out.getNumSamples() - at);
    float previous = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto noise = random.nextFloat() * 2.0f - 1.0f;
        const auto bright = noise - 0.6f * previous;   // tilt the noise upwards
        previous = noise;
        const auto body = std::sin (twoPi * 185.0 * t) * std::exp (-t / 0.05);
        const auto value = (float) (0.45 * bright * std::exp (-t / 0.07) + 0.5 * body);

        for (int ch = 0; ch < 2; ++ch)
            out.addSample (ch, at + i, value);
    }
}

void QvDrumLoop::addHat (juce::AudioBuffer<float>& out, int at, double decaySeconds, float pan, juce::Random& random) const
{
    // Six time constants take the envelope down to about 0.0025 before it stops.
    const auto length = juce::jmin ((int) (decaySeconds * 6.0 * sampleRate), out.getNumSamples() - at);
    float previous = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const auto noise = random.nextFloat() * 2.0f - 1.0f;
        const auto high = noise - previous;   // first difference: only the top end is left
        previous = noise;
        const auto value = (float) (0.22 * high * std::exp (-(i / sampleRate) / decaySeconds));

        // A pan of -0.3 gives gains of 1.3 left and 0.7 right.
        out.addSample (0, at + i, value * (1.0f - pan));
        out.addSample (1, at + i, value * (1.0f + pan));
    }
}

juce::XmlElement QvDrumLoop::makeState (const juce::File& sampleFile) const
{
    juce::XmlElement state ("QVTRENZO");
    state.setAttribute ("samplepath", sampleFile.getFullPathName());

    // Slice starts are fractions of the sample, so slice 5 is 0.25; the unused 17 to 32 get -1.
    for (int n = 1; n <= 32; ++n)
        state.setAttribute ("slice" + juce::String (n), n <= numSlices ? (double) (n - 1) / numSlices : -1.0);

    state.setAttribute ("sliceEnd", 1.0);

    // Every parameter is written, so the file shows the whole state it sets.
    const QvParamTable table;

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        state.setAttribute (table.getId (i), (double) table.getDefault (i));

    // Mostly the loop as it is, with a reversed kick, a snare an octave up and a stutter at the end.
    constexpr int slices[numSlices] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 12, 15 };

    for (int step = 0; step < numSlices; ++step)
        state.setAttribute (qv::stepRowIdPrefixes[qv::sliceRow] + juce::String (step + 1), slices[step]);

    // These follow the defaults because setting an attribute again replaces its value. Step names
    // count from 1: step 11 is the kick at sixteenth 10.
    state.setAttribute ("grid_revstep11", 1);
    state.setAttribute ("grid_pitchstep15", 60);
    state.setAttribute ("grid_sdivstep16", 1);

    // A little glue and room on the way out, and the limiter on.
    state.setAttribute ("fx_comp_onoff", 1);
    state.setAttribute ("fx_comp_thresh", 0.7);
    state.setAttribute ("fx_comp_ratio", 0.4);
    state.setAttribute ("fx_rev_onoff", 1);
    state.setAttribute ("fx_rev_dec", 0.45);
    state.setAttribute ("fx_rev_mix", 0.18);
    state.setAttribute ("out_limit", 1);
    return state;
}
