#include "engine/fx/QvCorvixProcBase.h"

#include "engine/fx/FloatParameter.h"

#include <cmath>

QvCorvixProcBase::QvCorvixProcBase() = default; // JUCE's default buses: stereo in, stereo out
QvCorvixProcBase::~QvCorvixProcBase() = default;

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
