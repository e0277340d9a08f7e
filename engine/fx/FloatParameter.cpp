/*
 * Builds a JUCE float parameter with linear 0.01 steps and passes each value change at once to its
 * owning node, on the thread that set the value.
 */
#include "engine/fx/FloatParameter.h"

#include "engine/fx/QvCorvixProcBase.h"

FloatParameter::FloatParameter (const juce::String& parameterId, const juce::String& parameterName,
                                float minimum, float maximum, float defaultValue, QvCorvixProcBase* owner)
    : juce::AudioParameterFloat (juce::ParameterID { parameterId, 1 }, parameterName,
                                 juce::NormalisableRange<float> (minimum, maximum, 0.01f, 1.0f),
                                 defaultValue,
                                 juce::AudioParameterFloatAttributes()
                                     .withLabel ({})
                                     .withCategory (juce::AudioProcessorParameter::genericParameter)),
      nodeParameterId (parameterId),
      ownerNode (owner)
{
}

FloatParameter::~FloatParameter() = default;

void FloatParameter::valueChanged (float newValue)
{
    // Without an owner the parameter just holds its value. The index is the position in the
    // owner's parameter list, the same number nodeParameterIndexOf returns.
    if (ownerNode != nullptr)
        ownerNode->nodeParameterChanged (getParameterIndex(), newValue);
}
