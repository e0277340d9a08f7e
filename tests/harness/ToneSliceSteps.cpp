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
// The output stage's look-ahead, the voice's run-up before its slice, and a little over.
constexpr int minimumLatency = 48, maximumLatency = 48 + 64;
constexpr int latencyTolerance = 2;

double frequencyOf (int slice) { return 500.0 + 250.0 * slice; }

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
        const auto pitch = frequencyOf (sliceOf ((j / stepsPerChainerPosition) % 2, step));

        // A step on which the chainer moves to the other pattern has its figure's later hits cancelled.
        const auto laterHits = j % stepsPerChainerPosition != 0 || j == 0;

        if (step != xoStep)
            onsets.push_back ({ start, pitch });

        if (step == oxoStep && laterHits)
            onsets.push_back ({ start + 2 * oxoSpacing, pitch });

        if (step == xoStep && laterHits)
            onsets.push_back ({ start + xoSpacing, pitch });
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
    std::string report;
    const auto note = [&report] (const juce::String& line) { report += line.toStdString() + "\n"; };

    if (heardOnsets.empty() || expectedOnsets.empty())
        return "nothing to compare\n";

    const auto latency = heardOnsets.front().sample - expectedOnsets.front().sample;
    if (latency < minimumLatency || latency >= maximumLatency)
        note ("the first note sounds " + juce::String (latency) + " samples after its step");

    size_t h = 0;

    for (const auto& e : expectedOnsets)
    {
        // Whatever starts before the next expected note is a note too many.
        while (h < heardOnsets.size() && heardOnsets[h].sample < e.sample + latency - latencyTolerance)
            note ("an onset at " + juce::String (heardOnsets[h++].sample) + " where none belongs");

        if (h == heardOnsets.size() || heardOnsets[h].sample > e.sample + latency + latencyTolerance)
        {
            note ("no onset at " + juce::String (e.sample + latency));
            continue;
        }

        if (std::abs (heardOnsets[h].frequency - e.frequency) > 100.0)
            note ("the onset at " + juce::String (heardOnsets[h].sample) + " plays " + juce::String (heardOnsets[h].frequency, 0)
                  + " Hz, not " + juce::String (e.frequency, 0) + " Hz");
        ++h;
    }

    for (; h < heardOnsets.size(); ++h)
        note ("an onset at " + juce::String (heardOnsets[h].sample) + " where none belongs");

    return report;
}
} // namespace qvtest
