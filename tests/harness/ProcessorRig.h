#pragma once
#include "FakePlayHead.h"
#include "HostSimulator.h"
#include "MessagePump.h"
#include "NoteEventLog.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"

#include <functional>
#include <memory>
#include <vector>

namespace qvtest
{
/** The whole instrument driven as a host drives it: a processor played by a HostSimulator, with
    helpers to load a file through the engine, place slices, set parameters and steps, and the
    slice notes its sequencer writes collected block by block. All on the message thread, as the
    tests and the benchmark run. The transport stands stopped at quarter note 0 until started. */
class ProcessorRig
{
public:
    explicit ProcessorRig (double sampleRate = 48000.0, int maxBlockSize = 512, double bpm = 120.0);
    virtual ~ProcessorRig();

    QvtrenzoAudioProcessor& processor() noexcept { return *processorPtr; }
    QvTrenzo_MainEngine& engine() noexcept       { return *processorPtr->getEngine(); }
    QvTrenzo_TrigSeq& sequencer() noexcept       { return engine().getSequencer(); }
    SeqPatternBank& bank() noexcept              { return engine().getPatternBank(); }
    HostSimulator& host() noexcept               { return *hostPtr; }
    FakePlayHead& playHead() noexcept            { return hostPtr->getPlayHead(); }

    /** Asks the engine to load the file (once its loader thread has ended) and renders stopped
        blocks while the message thread hands the sound over. True when a sound is ready. */
    bool load (const juce::File& file, int timeoutMs = MessagePump::eventBoundMs);

    /** Renders stopped blocks and pumps messages until the engine is ready or the time is up; the
        transport is left as it was. */
    bool waitUntilReady (int timeoutMs = MessagePump::eventBoundMs);

    /** Dispatches until what parameter changes handed to the message thread has landed: a pattern
        chosen is applied (the processor's timer for it, started as the parameter changed, has
        fired) and nothing is queued. Plays no block. */
    bool settleMessages();

    /** A plain parameter value by ID, set the way the editor and the tools set it. */
    void set (const juce::String& parameterId, float value);
    /** The same value for `prefix` + 1 to `prefix` + count ("grid_slicestep" 1..16, ...). */
    void setFamily (const juce::String& prefix, int count, float value);
    /** One step's value in a step row such as "grid_slicestep" (step 0..15). */
    void setStep (const juce::String& rowPrefix, int step, float value);
    /** Parameters by ID in turn. */
    void setAll (const std::vector<std::pair<juce::String, float>>& settings);

    /** Slice starts as fractions of the sample (the rest are cleared) and the end of the last. */
    void setSlices (const std::vector<double>& starts, double end = 1.0);
    /** `count` slices of equal length over the sample. */
    void setEqualSlices (int count);

    /** Every step of the current pattern plays `slice`, through its step parameters. */
    void playSliceOnEveryStep (int slice);
    /** The playing instrument the editor tests watch: loads the sample, cuts it at `starts`, plays
        slice 0 on every step with `settings` applied, starts the transport and renders 4096
        samples. True when the sample loaded. */
    bool startPlaying (const juce::File& sample, const std::vector<double>& starts = { 0.0, 0.5 },
                       const std::vector<std::pair<juce::String, float>>& settings = {});
    /** Every step of every pattern plays `slice`, written straight into the bank. */
    void playSliceInEveryPattern (int slice);

    /** Block sizes used in turn by play(); empty means blocks of the prepared size. */
    void setBlockSizes (std::vector<int> sizes) { hostPtr->setBlockSizes (std::move (sizes)); }

    using BlockObserver = std::function<void (juce::int64 blockStart, int numSamples)>;

    /** Renders numSamples with the transport as it stands, logging each block's notes at its
        position counted from the rig's first play. Event times count from the start of this call;
        afterBlock runs after every block. Returns the output. */
    juce::AudioBuffer<float> play (juce::int64 numSamples, const juce::MidiBuffer& events = {},
                                   const BlockObserver& afterBlock = {});

    /** Samples played since construction. */
    juce::int64 getPosition() const noexcept { return position; }

    /** Carries what the audio thread set over to the juce::Values now, as the engine's timer does. */
    void publish() { sequencer().publishToMessageThread(); }

    int playingStepShown()      { return (int) processorPtr->getPlayingStepValue().getValue(); }
    int chainerPositionShown()  { return (int) processorPtr->chainerPositionValue.getValue(); }

    NoteEventLog log;

private:
    std::unique_ptr<QvtrenzoAudioProcessor> processorPtr;
    std::unique_ptr<HostSimulator> hostPtr;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (ProcessorRig)
};
} // namespace qvtest
