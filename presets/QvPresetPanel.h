#pragma once
#include <juce_data_structures/juce_data_structures.h>

/** A panel whose controls an effect-chain preset holds: it gives its state as a tree of its tag and
    takes one back. The preset handler knows the panels only through this. */
class QvPresetPanel
{
public:
    virtual ~QvPresetPanel() = default;

    /** The tag of the panel's tree, and of its child in a preset file. */
    virtual const juce::String& getTag() const noexcept = 0;
    virtual juce::ValueTree getStateTree() = 0;
    virtual void loadFromTree (const juce::ValueTree& tree) = 0;
};
