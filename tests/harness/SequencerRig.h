#pragma once
#include "FakePlayHead.h"
#include "HostSimulator.h"
#include "NoteEventLog.h"
#include "WavFixtures.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"

#include <functional>
#include <memory>
#include <vector>

namespace qvtest
{
/** The whole processor driven as a host drives it, with the slice notes its sequencer writes
    collected block by block. A one-second sine (48 000 samples at 48 kHz) is loaded and handed to
    the voices first, with the transport stopped; then the transport plays from quarter note 0 and
    every block is logged at its position counted from there. */
class SequencerRig
{
public:
    explicit SequencerRig (double sampleRate = 48000.0, int maxBlockSize = 512, double bpm = 120.0);
    ~SequencerRig();

    QvtrenzoAudioProcessor& processor() noexcept { return *processorPtr; }
    QvTrenzo_MainEngine& engine() noexcept       { return *processorPtr->getEngine(); }
    QvTrenzo_TrigSeq& sequencer() noexcept       { return engine().getSequencer(); }
    SeqPatternBank& bank() noexcept              { return engine().getPatternBank(); }
    FakePlayHead& playHead() noexcept            { return host->getPlayHead(); }
    HostSimulator& simulator() noexcept          { return *host; }

    /** A plain parameter value set the way the editor and the tools set it. */
    void setParameter (const juce::String& id, float value);
    /** The same value for `id` + 1 to `id` + count ("grid_slicestep" 1..16, ...). */
    void setParameterFamily (const juce::String& prefix, int count, float value);

    /** `count` slices of equal length over the sample, through the slice-point tree. */
    void defineSlices (int count);
    /** Every step of every pattern plays `slice`, so every step start is heard as a note. */
    void setEverySlice (int slice);

    /** Block sizes used in turn by play(); empty means blocks of the prepared size. */
    void setBlockSizes (std::vector<int> sizes);

    using BlockObserver = std::function<void (juce::int64 blockStart, int numSamples)>;

    /** Renders numSamples, logging each block's notes. Event times count from the start of this
        call. afterBlock runs after every block. */
    void play (juce::int64 numSamples, const juce::MidiBuffer& events = {}, const BlockObserver& afterBlock = {});

    /** Samples rendered since construction. */
    juce::int64 getPosition() const noexcept { return position; }

    /** Carries what the audio thread set over to the juce::Values now, as the engine's timer does. */
    void publish() { sequencer().publishToMessageThread(); }

    int playingStepShown()      { return (int) processorPtr->getPlayingStepValue().getValue(); }
    int chainerPositionShown()  { return (int) processorPtr->chainerPositionValue.getValue(); }

    NoteEventLog log;

private:
    WavFixtures fixtures;
    std::unique_ptr<QvtrenzoAudioProcessor> processorPtr;
    std::unique_ptr<HostSimulator> host;
    std::vector<int> blockSizes;
    std::size_t blockSizeIndex = 0;
    juce::int64 position = 0;
    juce::AudioBuffer<float> blockBuffer;
    juce::MidiBuffer blockMidi;
};
} // namespace qvtest
