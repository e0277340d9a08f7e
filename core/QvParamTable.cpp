/*
 * Expands the rows of the family list into one ID, name, range and default per parameter. It walks
 * the rows in order with one running index, so each entry lands at the index that the compile-time
 * lookups give for its ID.
 */
#include "core/QvParamTable.h"

// A misspelt ID would leave a named index at -1.
static_assert (QvParamTable::patternSnapIndex >= 0 && QvParamTable::patternSnapMidiIndex >= 0
               && QvParamTable::effectBypassIndex >= 0 && QvParamTable::firstStepLockIndex >= 0
               && QvParamTable::seqStartIndex >= 0 && QvParamTable::seqSizeIndex >= 0
               && QvParamTable::firstOutputIndex >= 0 && QvParamTable::lastOutputIndex > QvParamTable::firstOutputIndex);

QvParamTable::QvParamTable()
{
    metaParameters.add (patternSnapIndex);

    size_t index = 0;
    for (const auto& family : families)
    {
        for (int n = 1; n <= family.count; ++n)
        {
            jassert (index < (size_t) numParameters);
            const auto number = juce::String (n);

            if (family.count == 1)
            {
                // A single parameter keeps its bare prefix: seq_dir stays seq_dir.
                ids[index] = family.idPrefix;
                names[index] = family.title;
            }
            else
            {
                // The ID takes the unpadded number, unlike the display name: in a family of 16 the
                // third entry ends in 3 here and in 03 there.
                ids[index] = family.idPrefix + number;
                names[index] = family.title + (family.count >= 16 ? number.paddedLeft ('0', 2) : number);
            }

            ranges[index] = juce::NormalisableRange<float> (family.start, family.end, family.interval);
            defaults[index] = family.defaultValue;
            ++index;
        }
    }

    jassert (index == (size_t) numParameters);
}
