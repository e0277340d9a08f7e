/*
 * Gives the engine's operations default bodies: preparing, rendering and parameter changes do
 * nothing unless a subclass overrides them, while the tempo and start-on-beat calls just store
 * state for the render.
 */
#include "engine/QvAudioProcBase.h"

QvAudioProcBase::QvAudioProcBase() = default;
QvAudioProcBase::~QvAudioProcBase() = default;

void QvAudioProcBase::prepareEngine (const juce::dsp::ProcessSpec&) {}

void QvAudioProcBase::renderEngine (juce::AudioBuffer<float>&, juce::MidiBuffer&, double&, bool&, int, int) {}

void QvAudioProcBase::setTempo (float bpm)
{
    // ppqPerSample keeps its old value until a subclass derives it again.
    tempo = static_cast<double> (bpm);
}

void QvAudioProcBase::enableStartOnBeat()
{
    startOnBeat = true;
}

void QvAudioProcBase::engineParameterChanged (int, float) {}
void QvAudioProcBase::reserved2() {}
void QvAudioProcBase::reserved3() {}
