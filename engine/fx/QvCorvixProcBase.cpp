#include "engine/fx/QvCorvixProcBase.h"

#include "engine/fx/FloatParameter.h"

#include <cmath>

QvCorvixProcBase::QvCorvixProcBase() = default; // JUCE's default buses: stereo in, stereo out
QvCorvixProcBase::~QvCorvixProcBase() = default;

const juce::String QvCorvixProcBase::getName() const          { return {}; }
void QvCorvixProcBase::prepareToPlay (double, int)            {}
void QvCorvixProcBase::releaseResources()                     {}
void QvCorvixProcBase::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double QvCorvixProcBase::getTailLengthSeconds() const         { return 0.0; }
bool QvCorvixProcBase::acceptsMidi() const                    { return false; }
bool QvCorvixProcBase::producesMidi() const                   { return false; }
juce::AudioProcessorEditor* QvCorvixProcBase::createEditor()  { return nullptr; }
bool QvCorvixProcBase::hasEditor() const                      { return false; }
int QvCorvixProcBase::getNumPrograms()                        { return 0; }
int QvCorvixProcBase::getCurrentProgram()                     { return 0; }
void QvCorvixProcBase::setCurrentProgram (int)                {}
const juce::String QvCorvixProcBase::getProgramName (int)     { return {}; }
void QvCorvixProcBase::changeProgramName (int, const juce::String&) {}
void QvCorvixProcBase::getStateInformation (juce::MemoryBlock&) {}
void QvCorvixProcBase::setStateInformation (const void*, int) {}

void QvCorvixProcBase::processContext (const juce::dsp::ProcessContextReplacing<float>&) {}
void QvCorvixProcBase::processAudioBlock (juce::dsp::AudioBlock<float>&, juce::MidiBuffer&) {}
void QvCorvixProcBase::nodeParameterChanged (const juce::String&, float) {}

void QvCorvixProcBase::setTempo (float bpm)
{
    nodeTempo = bpm;
}

void QvCorvixProcBase::clearTails() {}

void QvCorvixProcBase::storePrepareDetails (double sampleRate, int maximumBlockSize)
{
    nodeSampleRate = sampleRate;
    nodeBlockSize = juce::jmax (nodeBlockSize, maximumBlockSize);
    nodeNumChannels = getMainBusNumOutputChannels();
}

int QvCorvixProcBase::rampStepsFor (double sampleRate) noexcept
{
    return juce::jmax (0, (int) std::floor (sampleRate * 0.0004));
}

bool QvCorvixProcBase::endsFinite (const juce::dsp::AudioBlock<float>& block) noexcept
{
    if (block.getNumSamples() == 0)
        return true;

    const auto last = (int) block.getNumSamples() - 1;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        if (! std::isfinite (block.getSample ((int) channel, last)))
            return false;

    return true;
}

void QvCorvixProcBase::addNodeParameter (const juce::String& parameterId, const juce::String& name,
                                         float minimum, float maximum, float defaultValue)
{
    addParameter (new FloatParameter (parameterId, name, minimum, maximum, defaultValue, this));
}
