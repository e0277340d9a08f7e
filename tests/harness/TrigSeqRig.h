#pragma once
#include "NoteEventLog.h"
#include "engine/seq/QvTrenzo_TrigSeq.h"
#include "grid/wave/SlicePointsState.h"

#include <vector>

namespace qvtest
{
/** A trigger sequencer on its own, with the bank, slice points, values and shape tables that its
    owners would give it, rendered directly: for what the engine cannot show yet (note lengths
    need a sample length) and for the parameter intake. The clock runs freely from phase 0. */
class TrigSeqRig
{
public:
    /** What the engine would pass to one render call besides the block length. */
    struct BlockInput
    {
        bool playing = true;
        double sampleLength = 0.0;
        int releaseSamples = 0;
        int resyncOffset = -1;
        bool hold = false;
        MidiTrigResult trigger {};
        MidiTrigStepQueue queue {};
        int midiPattern = -1, midiPatternSample = -1;
    };

    explicit TrigSeqRig (double sampleRate = 48000.0, int maxBlockSize = 512, float bpm = 120.0f);

    /** Slice starts as fractions of the sample, slices 1, 2, ... in order, then the end of the last. */
    void setSlicePoints (const std::vector<double>& starts, double end = 1.0);

    /** A parameter change as the engine forwards it. */
    void set (const juce::String& id, float value) { sequencer.parameterChanged (id, value); }
    void setFamily (const juce::String& prefix, int count, float value);

    /** One block; its notes go to the log at their position in the run. Returns the render's result. */
    int render (int numSamples, const BlockInput& input);
    int render (int numSamples) { return render (numSamples, BlockInput()); }
    /** Blocks of `blockSize` until `numSamples` are rendered. */
    void renderFor (juce::int64 numSamples, int blockSize, const BlockInput& input);
    void renderFor (juce::int64 numSamples, int blockSize) { renderFor (numSamples, blockSize, BlockInput()); }

    juce::int64 getPosition() const noexcept { return position; }

    SeqPatternBank bank;
    SlicePointsState slicePoints;
    juce::Value chainerPosition, currentPattern;
    WeightedPickTable shapeTable1, shapeTable2;
    QvTrenzo_TrigSeq sequencer;
    NoteEventLog log;

private:
    juce::MidiBuffer notes;
    juce::int64 position = 0;
};
} // namespace qvtest
