/*
 * Fills the table of k / levels that the inline lookups read; allocate must come first, since
 * without memory reach stays at -1 and lookups divide.
 */
#include "engine/fx/dsp/QvLevelQuotients.h"

void QvLevelQuotients::allocate()
{
    entries.allocate ((size_t) maxEntries, true);
    filled = false;
    numEntries = 0;
    reach = -1.0f;
}

void QvLevelQuotients::fill (float newLevels, float bound) noexcept
{
    if (filled && newLevels == levels)
        return;

    levels = newLevels;
    // A bound of 100 gives 202 entries, so reach is 201.
    numEntries = entries == nullptr ? 0 : (int) juce::jmin ((float) maxEntries, 2.0f * bound + 2.0f);

    for (int k = 0; k < numEntries; ++k)
        entries[k] = (float) k / levels;

    reach = (float) (numEntries - 1);
    filled = entries != nullptr;
}
