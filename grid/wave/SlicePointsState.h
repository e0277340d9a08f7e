#pragma once

#include "engine/QvConstants.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>

// Holder of the "SlicePoints" tree: slice1 to slice32 hold the start of each
// slice as a fraction 0 to 1 of the sample (-1.0: no slice), sliceEnd the end of the last slice.
class SlicePointsState
{
public:
    SlicePointsState();
    ~SlicePointsState();

    static constexpr int numSlicePoints = qv::numSlices;
    static const juce::Identifier treeType;      // "SlicePoints"
    static const juce::Identifier sliceEndId;    // "sliceEnd"

    // "slice" followed by n, for n = 1 to 32.
    static juce::Identifier sliceId (int sliceNumber);

    using Starts = std::array<double, numSlicePoints>;

    /** A slice layout from outside (a stored state, or the tree as the markers reload it) made
        into one the sequencer can play: the end is a number from 0 to 1, else 1; every start that
        is a number from 0 up to the end is kept, in rising order from slice1 with no gap, equal
        starts included; the places after them hold -1. A layout that is already so is unchanged. */
    static void normalise (Starts& starts, double& end);

    juce::UndoManager undoManager;               // used only while the properties are created
    juce::ValueTree tree { juce::Identifier ("SlicePoints") };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlicePointsState)
};
