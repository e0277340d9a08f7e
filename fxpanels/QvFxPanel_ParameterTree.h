#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** A panel without controls yet whose preset tree reads and sets its parameters directly: the
    lo-fi and delay panels until they have their widgets. */
class QvFxPanel_ParameterTree : public QvFxPanelBase
{
public:
    QvFxPanel_ParameterTree (juce::String tag, juce::StringArray parameterIds);
    ~QvFxPanel_ParameterTree() override;

    /** The parameters the panel reads and sets; null leaves it unbound. */
    void setParameterState (juce::AudioProcessorValueTreeState* state) noexcept { valueTreeState = state; }

    /** A tree of the panel's tag holding its IDs in order: 1 or 0 for a switch, the button index
        for a mode selector, the value of every other control. */
    juce::ValueTree getStateTree() override;
    /** Sets every parameter from the tree; a missing or unusable entry takes the parameter's
        default, and every value is limited by its kind. An invalid tree changes nothing. */
    void loadFromTree (const juce::ValueTree& tree) override;

private:
    const juce::StringArray parameterIds;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_ParameterTree)
};
