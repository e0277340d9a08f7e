#include "grid/wave/SlicePointsState.h"
#include <algorithm>
#include <cmath>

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

void SlicePointsState::normalise (Starts& starts, double& end)
{
    if (! std::isfinite (end) || end < 0.0 || end > 1.0)
        end = 1.0;

    // A start the user placed is never dropped for where it stands in the list: a gap closes and
    // the order is restored, as the markers' next write would have it.
    auto kept = starts.begin();
    for (const auto start : starts)
        if (std::isfinite (start) && start >= 0.0 && start <= end)
            *kept++ = start;

    std::sort (starts.begin(), kept);
    std::fill (kept, starts.end(), -1.0);
}
