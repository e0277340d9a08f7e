#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <vector>

namespace qvtest
{
/** Slice layouts written into a slice-point tree as the editor writes them: the one way the tests
    and the benchmark place slices. Starts and ends are fractions of the sample. */
class SliceFixtures
{
public:
    /** Slices 1, 2, ... start at `starts` in order, the rest are cleared, and the last ends at `end`. */
    static void write (juce::ValueTree& slicePointTree, const std::vector<double>& starts, double end = 1.0);

    /** The starts of `count` slices of equal length over the whole sample: 0, 1 / count, ... */
    static std::vector<double> equal (int count);
};
} // namespace qvtest
