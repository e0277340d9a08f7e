#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QvCorvixProcBase;

// A node's own parameter: range minimum..maximum with the interval 0.01; every change
// is forwarded to the owning node's nodeParameterChanged, by the parameter's index in the node.
class FloatParameter : public juce::AudioParameterFloat
{
public:
    FloatParameter (const juce::String& parameterId, const juce::String& parameterName,
                    float minimum, float maximum, float defaultValue, QvCorvixProcBase* owner);
    ~FloatParameter() override;

    const juce::String& getNodeParameterId() const noexcept { return nodeParameterId; }
    QvCorvixProcBase* getOwnerNode() const noexcept          { return ownerNode; }

protected:
    void valueChanged (float newValue) override;

private:
    juce::String nodeParameterId;
    QvCorvixProcBase* ownerNode = nullptr;   // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatParameter)
};
