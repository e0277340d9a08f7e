/*
 * Sets every slice property, with -1 past the given starts, so nothing of an earlier layout
 * remains. equal() supplies starts for write(): a count of 4 gives 0, 0.25, 0.5 and 0.75.
 */
#include "SliceFixtures.h"
#include "grid/wave/SlicePointsState.h"

namespace qvtest
{
void SliceFixtures::write (juce::ValueTree& slicePointTree, const std::vector<double>& starts, double end)
{
    for (int i = 0; i < SlicePointsState::numSlicePoints; ++i)
        slicePointTree.setProperty (SlicePointsState::sliceId (i + 1), i < (int) starts.size() ? starts[(size_t) i] : -1.0, nullptr);

    slicePointTree.setProperty (SlicePointsState::sliceEndId, end, nullptr);
}

std::vector<double> SliceFixtures::equal (int count)
{
    std::vector<double> starts;

    for (int n = 0; n < count; ++n)
        starts.push_back ((double) n / count);

    return starts;
}
} // namespace qvtest
