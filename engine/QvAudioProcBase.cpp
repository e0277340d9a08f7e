#include "engine/QvAudioProcBase.h"

QvAudioProcBase::QvAudioProcBase() = default;
QvAudioProcBase::~QvAudioProcBase() = default;

const juce::String QvAudioProcBase::getName() const           { return "QV-Trenzo"; }
void QvAudioProcBase::prepareToPlay (double, int)             {}
void QvAudioProcBase::releaseResources()                      {}
void QvAudioProcBase::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double QvAudioProcBase::getTailLengthSeconds() const          { return 0.0; }
bool QvAudioProcBase::acceptsMidi() const                     { return true; }
bool QvAudioProcBase::producesMidi() const                    { return false; }
juce::AudioProcessorEditor* QvAudioProcBase::createEditor()   { return nullptr; }
bool QvAudioProcBase::hasEditor() const                       { return true; }
int QvAudioProcBase::getNumPrograms()                         { return 1; }
int QvAudioProcBase::getCurrentProgram()                      { return 0; }
void QvAudioProcBase::setCurrentProgram (int)                 {}
const juce::String QvAudioProcBase::getProgramName (int)      { return {}; }
void QvAudioProcBase::changeProgramName (int, const juce::String&) {}
void QvAudioProcBase::getStateInformation (juce::MemoryBlock&) {}
void QvAudioProcBase::setStateInformation (const void*, int)  {}

void QvAudioProcBase::prepareEngine (const juce::dsp::ProcessSpec&) {}

void QvAudioProcBase::renderEngine (juce::AudioBuffer<float>&, juce::MidiBuffer&, double&, bool&, int, int) {}

void QvAudioProcBase::setTempo (float bpm)
{
    tempo = static_cast<double> (bpm);
}

void QvAudioProcBase::enableStartOnBeat()
{
    startOnBeat = true;
}

void QvAudioProcBase::engineParameterChanged (const juce::String&, float) {}
void QvAudioProcBase::reserved2() {}
void QvAudioProcBase::reserved3() {}
