#include "core/SnapStateDefaults.h"
#include "core/QvParamTable.h"

SnapStateDefaults::SnapStateDefaults()
{
    const QvParamTable table;

    auto append = [&] (const juce::String& id)
    {
        const auto value = table.getDefault (table.indexOf (id));
        ids.add (id);
        defaults.add (value);
        tree.setProperty (id, (double) value, nullptr);
    };

    // The step rows, then the sequence settings; the lock row is not part of a pattern.
    for (auto* prefix : qv::stepRowIdPrefixes)
        for (int step = 1; step <= qv::numSteps; ++step)
            append (prefix + juce::String (step));

    for (auto* id : sequenceIds)
        append (id);

    jassert (ids.size() == numIds);
}
