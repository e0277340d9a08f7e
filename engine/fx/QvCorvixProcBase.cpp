/*
 * Gives the nodes their shared defaults: an audio call that leaves the block alone, a parameter
 * list searched by ID, and the details stored at prepare time. A node overrides processAudioBlock
 * and nodeParameterChanged for its own work; processContext and setNodeParameterById lead to them.
 */
#include "engine/fx/QvCorvixProcBase.h"

#include "engine/fx/FloatParameter.h"
#include "engine/fx/dsp/QvRampLength.h"

QvCorvixProcBase::QvCorvixProcBase() = default; // JUCE's default buses: stereo in, stereo out
QvCorvixProcBase::QvCorvixProcBase (const juce::String& name) : nodeName (name) {}
QvCorvixProcBase::~QvCorvixProcBase() = default;

void QvCorvixProcBase::processContext (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto block = context.getOutputBlock();
    juce::MidiBuffer noMidi;   // empty: allocates nothing
    // The context's bypass flag isn't passed on; a node that needs it overrides processContext.
    processAudioBlock (block, noMidi);
}

void QvCorvixProcBase::processAudioBlock (juce::dsp::AudioBlock<float>&, juce::MidiBuffer&) {}
void QvCorvixProcBase::nodeParameterChanged (int, float) {}

int QvCorvixProcBase::nodeParameterIndexOf (const juce::String& parameterId) const
{
    const auto& parameters = getParameters();

    for (int i = 0; i < parameters.size(); ++i)
        if (auto* parameter = dynamic_cast<const FloatParameter*> (parameters.getUnchecked (i)))
            if (parameter->getNodeParameterId() == parameterId)
                return i;

    return -1;
}

void QvCorvixProcBase::setNodeParameterById (const juce::String& parameterId, float value)
{
    // Calls the handler directly, so the FloatParameter object itself keeps its old value.
    nodeParameterChanged (nodeParameterIndexOf (parameterId), value);
}

void QvCorvixProcBase::setTempo (float bpm)
{
    nodeTempo = bpm;
}

void QvCorvixProcBase::clearTails() {}

void QvCorvixProcBase::storePrepareDetails (double sampleRate, int maximumBlockSize)
{
    nodeSampleRate = sampleRate;
    // After a prepare with 512 samples, one with 64 still leaves 512 here.
    nodeBlockSize = juce::jmax (nodeBlockSize, maximumBlockSize);
    nodeNumChannels = getMainBusNumOutputChannels();
}

int QvCorvixProcBase::rampStepsFor (double sampleRate) noexcept
{
    return QvRampLength::nodeSteps (sampleRate);
}

void QvCorvixProcBase::addNodeParameter (const juce::String& parameterId, const juce::String& name,
                                         float minimum, float maximum, float defaultValue)
{
    // The processor takes ownership of the raw pointer and deletes it.
    addParameter (new FloatParameter (parameterId, name, minimum, maximum, defaultValue, this));
}
