#include "grid/wave/SlicePointsState.h"

const juce::Identifier SlicePointsState::treeType { "SlicePoints" };
const juce::Identifier SlicePointsState::sliceEndId { "sliceEnd" };

juce::Identifier SlicePointsState::sliceId (int sliceNumber)
{
    return juce::Identifier ("slice" + juce::String (sliceNumber));
}

SlicePointsState::SlicePointsState()
{
    for (int n = 1; n <= numSlicePoints; ++n)
        tree.setProperty (sliceId (n), -1.0, &undoManager);

    tree.setProperty (juce::Identifier ("sliceEnd"), 1.0, &undoManager);
}

SlicePointsState::~SlicePointsState() = default;
