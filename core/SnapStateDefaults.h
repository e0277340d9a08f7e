#pragma once
#include "engine/QvConstants.h"
#include <juce_data_structures/juce_data_structures.h>

/** What one pattern holds: the IDs of its values, their defaults and a default pattern tree.
    One read-only instance per process, shared through juce::SharedResourcePointer. */
struct SnapStateDefaults
{
    /** The per-pattern sequence settings that follow the step rows. */
    static constexpr const char* sequenceIds[] = { "seq_dir", "seq_strt", "seq_size", "seq_spd", "groove_amt", "acc_amt" };
    static constexpr int numSequenceIds = (int) std::size (sequenceIds);
    static constexpr int numIds = qv::numStepRows * qv::numSteps + numSequenceIds;

    SnapStateDefaults();

    juce::StringArray ids;
    juce::Array<float> defaults;
    juce::ValueTree tree { "snapstate" };

    JUCE_DECLARE_NON_COPYABLE (SnapStateDefaults)
};
