#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include "presets/QvPresetPanel.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The base of the effect panels: the panel's tag in effect-chain presets and its parameter IDs in
    preset order. For now the panels read and set the parameters directly. */
class QvFxPanelBase : public QvTrenzo_GuiBase,
                      public QvPresetPanel
{
public:
    QvFxPanelBase (juce::String tag, juce::StringArray parameterIds);
    ~QvFxPanelBase() override;

    /** The parameters the panel reads and sets; null leaves it unbound. */
    void setParameterState (juce::AudioProcessorValueTreeState* state) noexcept { valueTreeState = state; }

    /** A tree of the panel's tag holding its IDs in order: 1 or 0 for a switch, the button index
        for a mode selector, the value of every other control. Empty for a panel without IDs. */
    juce::ValueTree getStateTree() override;
    /** Sets every control from the tree; a missing or unusable entry takes the control's default,
        and every value is limited by its kind. An invalid tree changes nothing. */
    void loadFromTree (const juce::ValueTree& tree) override;

    const juce::String& getTag() const noexcept override { return tag; }
    const juce::StringArray& getParameterIds() const noexcept { return parameterIds; }

private:
    const juce::String tag;
    const juce::StringArray parameterIds;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanelBase)
};
