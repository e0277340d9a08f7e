#pragma once
#include "engine/QvConstants.h"
#include "engine/midi/MidiTrigResult.h"
#include "engine/midi/MidiTrigStepQueue.h"
#include "engine/rt/QvRelaxed.h"
#include "engine/rt/QvValueMirror.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <array>

/** Base of the trigger sequencer: rate, tempo, the playing step and the step order for the six
    directions. */
class QvSeqEngineBase
{
public:
    enum Direction { forward = 0, reverse, pingPongDirection, pingPongRepeatedEnds, randomDirection, randomWalk };

    QvSeqEngineBase();
    virtual ~QvSeqEngineBase();

    virtual void setTempo (float bpm) = 0;
    virtual void prepare (const juce::dsp::ProcessSpec&) {}
    virtual int renderSteps (juce::MidiBuffer& notes, const MidiTrigResult& trigger, MidiTrigStepQueue queue,
                             bool playing, double sampleLength, int releaseSamples, int resyncOffset, bool hold,
                             int midiPattern, int midiPatternSample, int numSamples);
    virtual void parameterChanged (const juce::String&, float) {}
    virtual juce::Value getPlayingStepValue() { return playingStepValue; }
    virtual void resetSequence() {}
    virtual void syncToPpq (double) {}

    /** The step that plays for clock step `step` within the window (`start`, `length` of at least
        1 step) after `wrapCount` completed cycles; `table` maps a window position past the last
        step back to the first steps. */
    int stepIndex (int step, int direction, int start, int length, int wrapCount, const int* table);
    /** One step of the random walk inside the window; reflects at both ends. */
    int randomWalkStep (int position, int start, int length, int* walk);

    /** Message thread: shows the playing step on its juce::Value. */
    void publishPlayingStep() { playingStepMirror.publish(); }

    // Read by the parameter intake while the audio thread may update them.
    QvRelaxed<double> sampleRate { 1000.0 };
    QvRelaxed<double> sampleRateInv { 0.001 };
    QvRelaxed<double> tempo { 10.0 };
    int playingStep = -1;
    int wrapCount = 0;

protected:
    juce::Value playingStepValue;
    QvValueMirror playingStepMirror { playingStepValue, -1 };
    juce::Random random { 1 };
    std::array<juce::Array<int>, qv::numSteps + 1> pingPong, pingPongEnds; // indexed by window length
    int walkPosition = 0;
};
