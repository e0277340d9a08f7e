#pragma once

#include "engine/QvInternalProcessor.h"
#include <juce_dsp/juce_dsp.h>

// Base of the slice-playback engine: a juce::AudioProcessor that is never registered
// with a host. Fixed answers to JUCE's processor queries, plus the virtual operations through which
// the plug-in processor drives the engine.
class QvAudioProcBase : public QvInternalProcessor
{
public:
    QvAudioProcBase();
    ~QvAudioProcBase() override;

    const juce::String getName() const override { return "QV-Trenzo"; }
    bool acceptsMidi() const override           { return true; }
    bool hasEditor() const override             { return true; }

    //==============================================================================================
    // What the plug-in processor drives the engine through; the reserved operations do nothing.
    virtual void reserved1() = 0;
    virtual void prepareEngine (const juce::dsp::ProcessSpec& newSpec);
    virtual void renderEngine (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                               double& tempoOut, bool& restart, int pendingPattern, int notePosition);
    virtual void setTempo (float bpm);
    virtual void enableStartOnBeat();
    /** A parameter change for the sequencer, at its SeqParamIdList position. */
    virtual void engineParameterChanged (int sequencerPosition, float value);
    virtual void reserved2();
    virtual void reserved3();

    //==============================================================================================
    // The prepared block layout and the timing the render reads: the host tempo, the wait for the
    // first beat in hosts that start mid-beat, and the sequence restart that a new play start asks for.
    juce::dsp::ProcessSpec spec { 0.0, 10, 0 };
    double tempo = 120.001;
    bool waitingForBeat = true;
    bool restartPending = true;
    bool startOnBeat = false;
    double ppqPerSample = 0.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvAudioProcBase)
};
