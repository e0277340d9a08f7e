#pragma once
#include "HostSimulator.h"
#include "WavFixtures.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"

#include <memory>
#include <vector>

namespace qvtest
{
/** The whole instrument with a sample handed over to its voices: a processor driven by a
    HostSimulator, with helpers to load a file through the engine, place slices and set steps.
    All on the message thread, as the tests run. */
class SoundRig
{
public:
    explicit SoundRig (double sampleRate = 48000.0, int blockSize = 512);
    ~SoundRig();

    QvtrenzoAudioProcessor& getProcessor() noexcept { return *processor; }
    QvTrenzo_MainEngine& getEngine() noexcept       { return *processor->getEngine(); }
    HostSimulator& getHost() noexcept               { return *host; }
    FakePlayHead& getPlayHead() noexcept            { return host->getPlayHead(); }

    /** Asks the engine to load the file (once its loader thread has ended) and renders stopped
        blocks while the message thread hands the sound over. True when a sound is ready. */
    bool load (const juce::File& file, int timeoutMs = 3000);

    /** Renders stopped blocks and pumps messages until the engine is ready or the time is up. */
    bool waitUntilReady (int timeoutMs = 3000);

    /** Slice starts as fractions of the sample (the rest are cleared) and the end of the last. */
    void setSlices (const std::vector<double>& starts, double end = 1.0);

    /** Parameter by ID, plain value. */
    void set (const juce::String& parameterId, float value);

    /** One step's value in a step row such as "grid_slicestep" (step 0..15). */
    void setStep (const juce::String& rowPrefix, int step, float value);

    /** Every step of the pattern plays `slice` with the row defaults otherwise. */
    void playSliceOnEveryStep (int slice);

    /** Renders with the transport playing from where it stands. */
    juce::AudioBuffer<float> play (int numSamples);

private:
    std::unique_ptr<QvtrenzoAudioProcessor> processor;
    std::unique_ptr<HostSimulator> host;
    int blockSize;
};

/** Sample indices where the signal rises above `floor` after at least `quietRun` samples below it. */
std::vector<int> findAttacks (const juce::AudioBuffer<float>& buffer, int quietRun = 200, float floor = 1.0e-5f);

/** Average frequency from the rising zero crossings of channel 0 in [start, end). */
double measureFrequency (const juce::AudioBuffer<float>& buffer, int start, int end, double sampleRate);
} // namespace qvtest
