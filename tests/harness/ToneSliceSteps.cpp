#include "ToneSliceSteps.h"
#include "MessagePump.h"
#include "SignalMeasure.h"

#include <cmath>

namespace qvtest
{
namespace
{
constexpr int numSlices = 8;
constexpr int sliceSamples = 12000;
// Shorter than the closest two onsets (a figure's hits at 240 bpm), with a quiet gap between.
constexpr int burstSamples = 1000;
constexpr int offSteps[] = { 7, 14 };
constexpr int oxoStep = 2, xoStep = 10;
constexpr int stepsPerChainerPosition = 4;
constexpr int patternOneShift = 3;
constexpr float patternOnePitch = 60.0f;  // an octave above the slices' own pitch
// The voice starts a hair before its slice (a fraction of the sample); an octave up it runs
// through that in half the time, so pattern 1's notes are heard this much earlier.
constexpr double sliceRunUp = 0.000461680523585528 * (numSlices + 1) * sliceSamples;
const auto patternOneEarlier = (juce::int64) std::lround (sliceRunUp / 2.0);
// The output stage's look-ahead, the voice's run-up before its slice, and a little over.
constexpr int minimumLatency = 48, maximumLatency = 48 + 64;
constexpr int latencyTolerance = 2;

double frequencyOf (int slice) { return 500.0 + 250.0 * slice; }
double frequencyOf (int pattern, int slice) { return frequencyOf (slice) * (pattern == 1 ? 2.0 : 1.0); }

int sliceOf (int pattern, int playedStep) { return (playedStep + (pattern == 1 ? patternOneShift : 0)) % numSlices; }

int playedStep (int direction, int j)
{
    if (direction == 0)
        return j % 16;

    // Ping-pong over the whole window: 0 .. 15, 14 .. 1, and again.
    const auto a = j % 30;
    return a < 16 ? a : 30 - a;
}

} // namespace

juce::AudioBuffer<float> ToneSliceSteps::makeSample()
{
    // A silent lead-in, so that the first slice too has a run-up before it.
    juce::AudioBuffer<float> sample (1, (numSlices + 1) * sliceSamples);
    sample.clear();

    for (int k = 0; k < numSlices; ++k)
        for (int t = 0; t < burstSamples; ++t)
            sample.setSample (0, (k + 1) * sliceSamples + t,
                              0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyOf (k) * t / sampleRate));

    return sample;
}

void ToneSliceSteps::configure (ProcessorRig& rig, int direction)
{
    std::vector<double> starts;
    for (int k = 1; k <= numSlices; ++k)
        starts.push_back ((double) k / (numSlices + 1));
    rig.setSlices (starts);

    const auto writeSlices = [&rig] (int pattern)
    {
        for (int step = 0; step < 16; ++step)
            rig.setStep ("grid_slicestep", step, (float) sliceOf (pattern, step));
    };

    rig.setAll ({ { "seq_dir", (float) direction }, { "ptrn_chn_onoff", 1.0f }, { "ptrn_chn_inc", 2.0f },
                  { "ptrn_chn_size", 1.0f }, { "ptrn_chn_stpsnap1", 0.0f }, { "ptrn_chn_stpsnap2", 1.0f } });

    // A short gate: no note outlasts its slice's loop, even where a block's end holds it on.
    rig.setFamily ("grid_decstep", 16, 0.3f);
    rig.setStep ("grid_sdivstep", oxoStep, 5.0f);
    rig.setStep ("grid_sdivstep", xoStep, 2.0f);
    for (const auto step : offSteps)
        rig.setStep ("grid_onoffstep", step, 0.0f);

    writeSlices (0);
    rig.settleMessages();

    // Pattern 1 is pattern 0 with other slices.
    rig.bank().copyPattern (0, 1);
    rig.set ("ptrn_snap", 1.0f);
    rig.settleMessages();
    writeSlices (1);
    rig.setFamily ("grid_pitchstep", 16, patternOnePitch);
    rig.set ("ptrn_snap", 0.0f);
    rig.settleMessages();
}

std::vector<ToneSliceSteps::Onset> ToneSliceSteps::expected (double bpm, int numSteps, int direction)
{
    // A step starts at the first sample whose clock phase reaches it; the clock runs a millionth slow.
    const auto samplesPerStep = sampleRate * 60.0 / bpm / 4.0 / 0.999999;
    const auto sixteenth = (int) (sampleRate * 60.0 / bpm * 0.25);
    const auto oxoSpacing = (int) (0.3f * (float) sixteenth);
    const auto xoSpacing = (int) (0.49f * (float) sixteenth);
    std::vector<Onset> onsets;

    for (int j = 0; j < numSteps; ++j)
    {
        const auto step = playedStep (direction, j);
        if (std::find (std::begin (offSteps), std::end (offSteps), step) != std::end (offSteps))
            continue;

        const auto start = juce::jmax ((juce::int64) 0, (juce::int64) std::ceil (j * samplesPerStep - 1.0e-6) - 1);
        const auto pattern = (j / stepsPerChainerPosition) % 2;
        const auto pitch = frequencyOf (pattern, sliceOf (pattern, step));
        const auto heardFrom = start - (pattern == 1 ? patternOneEarlier : 0);

        // A step on which the chainer moves to the other pattern has its figure's later hits cancelled.
        const auto laterHits = j % stepsPerChainerPosition != 0 || j == 0;

        if (step != xoStep)
            onsets.push_back ({ heardFrom, pitch });

        if (step == oxoStep && laterHits)
            onsets.push_back ({ heardFrom + 2 * oxoSpacing, pitch });

        if (step == xoStep && laterHits)
            onsets.push_back ({ heardFrom + xoSpacing, pitch });
    }

    return onsets;
}

std::vector<ToneSliceSteps::Onset> ToneSliceSteps::heard (const juce::AudioBuffer<float>& output)
{
    std::vector<Onset> onsets;

    for (const auto at : SignalMeasure::attacks (output, 200, 1.0e-4f))
    {
        const auto from = juce::jmin (at + 150, output.getNumSamples());
        const auto to = juce::jmin (at + burstSamples - 100, output.getNumSamples());
        onsets.push_back ({ at, to > from ? SignalMeasure::frequency (output, from, to, sampleRate) : 0.0 });
    }

    return onsets;
}

std::string ToneSliceSteps::mismatches (const std::vector<Onset>& expectedOnsets, const std::vector<Onset>& heardOnsets)
{
    if (heardOnsets.empty() || expectedOnsets.empty())
        return "nothing to compare\n";

    std::string report;
    const auto latency = heardOnsets.front().sample - expectedOnsets.front().sample;
    if (latency < minimumLatency || latency >= maximumLatency)
        report += "the first note sounds " + std::to_string (latency) + " samples after its step\n";

    return report + compareOnsets (expectedOnsets, heardOnsets, latency, latencyTolerance, 100.0);
}

std::string ToneSliceSteps::differences (const std::vector<Onset>& reference, const std::vector<Onset>& heardOnsets)
{
    if (reference.empty())
        return "the reference holds no onset\n";

    return compareOnsets (reference, heardOnsets, 0, 1, 50.0);
}

std::string ToneSliceSteps::compareOnsets (const std::vector<Onset>& wanted, const std::vector<Onset>& heardOnsets,
                                           juce::int64 shift, int tolerance, double hertz)
{
    std::string report;
    const auto note = [&report] (const juce::String& line) { report += line.toStdString() + "\n"; };
    size_t h = 0;

    for (const auto& w : wanted)
    {
        const auto at = w.sample + shift;

        // Whatever starts before the next wanted note is a note too many.
        while (h < heardOnsets.size() && heardOnsets[h].sample < at - tolerance)
            note ("an onset at " + juce::String (heardOnsets[h++].sample) + " where none belongs");

        if (h == heardOnsets.size() || heardOnsets[h].sample > at + tolerance)
        {
            note ("no onset at " + juce::String (at));
            continue;
        }

        if (std::abs (heardOnsets[h].frequency - w.frequency) > hertz)
            note ("the onset at " + juce::String (heardOnsets[h].sample) + " plays " + juce::String (heardOnsets[h].frequency, 0)
                  + " Hz, not " + juce::String (w.frequency, 0) + " Hz");
        ++h;
    }

    for (; h < heardOnsets.size(); ++h)
        note ("an onset at " + juce::String (heardOnsets[h].sample) + " where none belongs");

    return report;
}

std::vector<int> ToneSliceSteps::blocks (juce::int64 length, int size, int seed, const std::vector<juce::int64>& breaks)
{
    juce::Random random (seed);
    std::vector<int> sizes;
    juce::int64 at = 0;

    const auto nextSize = [&]
    {
        if (seed <= 0)
            return size;

        // Long ones across many steps, ones of a few hundred samples, and tiny ones.
        switch (random.nextInt (3))
        {
            case 0:  return 1 + random.nextInt (size);
            case 1:  return 1 + random.nextInt (juce::jmin (size, 700));
            default: return 1 + random.nextInt (juce::jmin (size, 40));
        }
    };

    while (at < length)
    {
        auto end = juce::jmin (length, at + nextSize());

        for (const auto b : breaks)
            if (b > at && b < end)
                end = b;

        sizes.push_back ((int) (end - at));
        at = end;
    }

    return sizes;
}
} // namespace qvtest
