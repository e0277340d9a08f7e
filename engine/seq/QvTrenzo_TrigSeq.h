#pragma once
#include <limits>
#include "engine/seq/GrooveStepTable.h"
#include "engine/seq/QvSeqEngineBase.h"
#include "engine/seq/SeqNotePlayer.h"
#include "engine/seq/SeqParamIdList.h"
#include "engine/seq/SeqPatternBank.h"
#include "engine/seq/SeqPatternChainer.h"
#include "engine/seq/SeqStepClock.h"
#include "engine/seq/SeqStepCurves.h"
#include "engine/seq/SeqSubDivision.h"
#include "engine/seq/WeightedPickTable.h"
#include "engine/rt/QvChangeFlag.h"
#include "engine/rt/QvLatestValue.h"

class SlicePointsState;

/** The 16-step trigger sequencer. Each render call turns the host's play state over a stretch of
    samples into slice notes (note number = step + 16 * round-robin number), every one on its own
    sample, and leaves what the voices need in the bank. */
class QvTrenzo_TrigSeq : public QvSeqEngineBase,
                         private juce::ValueTree::Listener
{
public:
    QvTrenzo_TrigSeq (juce::Value& chainerPositionValue, SeqPatternBank& bank, SlicePointsState& slicePoints,
                      juce::Value& currentPatternValue, WeightedPickTable& shapeTable1, WeightedPickTable& shapeTable2);
    ~QvTrenzo_TrigSeq() override;

    void setTempo (float bpm) override;
    void prepare (const juce::dsp::ProcessSpec&) override;
    int renderSteps (juce::MidiBuffer& notes, const MidiTrigResult& trigger, MidiTrigStepQueue queue,
                     bool playing, double sampleLength, int releaseSamples, int resyncOffset, bool hold,
                     int midiPattern, int midiPatternSample, int numSamples) override;
    /** A parameter change for the sequencer at its SeqParamIdList position; other positions are
        ignored. Host automation calls this on the audio thread. */
    void setParameter (int position, float value);
    /** setParameter for an ID, found by a string search: for tests and set-up, not the audio thread. */
    void parameterChanged (const juce::String& parameterId, float value) override;
    void resetSequence() override;
    void syncToPpq (double ppq) override { clock.alignToPpq (ppq); }
    void alignChainer (double ppq);
    /** Plays the notes written so far before each event that changes what the voices read. None
        set, the caller plays the whole block's notes after the render. */
    void setNotePlayer (SeqNotePlayer* player) noexcept { notePlayer = player; }
    /** Where sample 0 of the next render lies in the block the notes are written for: an engine
        that renders a block in several calls writes all of them into one buffer. */
    void setBlockOffset (int offset) noexcept { blockOffset = offset; }

    /** Message thread: shows the playing step, the chainer position and the current pattern on
        their juce::Values, and writes pattern-tree changes that arrived on other threads. */
    void publishToMessageThread();
    /** Writes the pattern-tree changes still queued; any thread but the audio thread. */
    void flushPatternTreeWrites();

    /** The pattern that parameter changes go to: the one the user has selected. */
    int getSelectedPattern() const noexcept;
    int getUsedSlices() const noexcept { return usedSlices; }

    SeqStepClock clock;
    QvRelaxed<bool> monoMode { true };
    GrooveStepTable groove;
    std::array<WeightedPickTable, 2> sliceTables;
    std::array<QvRelaxed<float>, qv::numAccentSliders> accent;

private:
    struct PendingNote { int note; juce::int64 endsAt; };  // endsAt on noteClock
    /** What one event of a render call (a step start, a figure's hit, a resync or MIDI-fired
        steps) decides, at its sample `at` within the call. */
    struct StepState
    {
        int pattern = 0;
        bool trigger = false, happened = false, passed = true;
        int played = 0, at = 0;
    };
    /** What every event of a render call shares. */
    struct CallInput
    {
        const MidiTrigResult& trigger;
        double sampleLength;
        int releaseSamples, midiPattern, midiPatternSample;
    };
    /** A step start of the clock: its sample and clock step, and the playing step just before it. */
    struct FoundStart { int at = -1, step = 0, playingBefore = -1; };

    static constexpr int maxPendingNotes = 128;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void setSlicePoint (const juce::ValueTree& tree, const juce::Identifier& property);

    void updateRate() noexcept;
    int clockStepOf (double phase, double grooveShift) const noexcept;
    double grooveShiftAfter (int step) const noexcept;
    FoundStart findStepStart (const double* phase, int from, int to, int wrapIndex, int current) const noexcept;
    void passWrap() noexcept;
    void beginEvent (StepState& state, int at);
    void startStep (StepState& state, int clockStep, int wraps, bool countSilentStart);
    void resyncStep (StepState& state, double phaseAtJump);
    void runSubDivisionHit (StepState& state);
    void checkTrigger (StepState& state, int midiPattern, int midiPatternSample);
    int finishEvent (juce::MidiBuffer& notes, StepState& state, const CallInput& input, MidiTrigStepQueue& queue);
    void emitNote (juce::MidiBuffer& notes, StepState& state, double sampleLength, int releaseSamples);
    void playNotesUpTo (juce::MidiBuffer& notes, int at);
    void endNotesBefore (juce::MidiBuffer& notes, juce::int64 end);
    void releaseAllNotes (juce::MidiBuffer& notes, int at);
    void addPendingNote (juce::MidiBuffer& notes, int note, juce::int64 endsAt, int at);

    void writePatternProperty (int pattern, int slot, float value);
    void queueTreeWrite (int pattern, int slot, float value);
    void applyQueuedTreeWrites();  // with the bank's lock held

    QvValueMirror chainerPositionMirror;
    QvValueMirror currentPatternMirror;

public:
    SeqPatternChainer chainer { chainerPositionMirror };

private:
    SeqPatternBank& bank;
    SeqNotePlayer* notePlayer = nullptr;
    int blockOffset = 0;
    QvRelaxed<int> speed { 0 };
    bool wasPlaying = false;
    juce::HeapBlock<double> phaseBuffer;
    int phaseCapacity = 0;
    juce::SharedResourcePointer<SeqParamIdList> idList;
    juce::SharedResourcePointer<SeqStepCurves> curves;
    QvRelaxed<int> usedSlices { 0 };
    SlicePointsState& slicePointSource;
    std::array<PendingNote, maxPendingNotes> pendingNotes {};
    int numPendingNotes = 0;
    // Samples rendered so far, counted across calls: the sample the current call starts at. A
    // pending note ends where this count reaches its endsAt; the earliest end lets a call in which
    // no note ends skip the list.
    juce::int64 noteClock = 0;
    juce::int64 earliestEnd = std::numeric_limits<juce::int64>::max();
    WeightedPickTable& shapeTable1;
    WeightedPickTable& shapeTable2;
    SeqSubDivision subDivision;
    // A window start plus an offset into the window, back onto the steps.
    std::array<int, 2 * qv::numSteps> stepTable {};
    bool subDivHit = false;
    bool moreQueued = false;
    int lastPattern = -1;

    /** The latest value of each pattern property changed off the message thread, until it is
        written to the tree. A newer change replaces an older one, so no burst can lose the last. */
    std::array<std::array<QvLatestValue<float>, SeqPatternRecord::numSlots>, SeqPatternBank::numPatterns> pendingTreeValues;
    QvChangeFlag treeValuesPending;

    JUCE_DECLARE_NON_COPYABLE (QvTrenzo_TrigSeq)
};
