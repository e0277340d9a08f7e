#pragma once
#include <juce_data_structures/juce_data_structures.h>

/** What one pattern holds: the IDs of its values, their defaults and a default pattern tree.
    One read-only instance per process, shared through juce::SharedResourcePointer. */
struct SnapStateDefaults
{
    static constexpr int numStepRows = 10;
    static constexpr int numIds = numStepRows * 16 + 6;

    SnapStateDefaults();

    juce::StringArray ids;
    juce::Array<float> defaults;
    juce::ValueTree tree { "snapstate" };

    JUCE_DECLARE_NON_COPYABLE (SnapStateDefaults)
};
