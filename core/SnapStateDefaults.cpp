#include "core/SnapStateDefaults.h"
#include "core/QvParamTable.h"

namespace
{
// Ten step rows of 16, then the per-pattern sequence settings; the lock row is not part of a pattern.
constexpr const char* stepRowPrefixes[SnapStateDefaults::numStepRows] = {
    "grid_slicestep", "grid_onoffstep", "grid_sdivstep", "grid_wavestep", "grid_revstep",
    "grid_pitchstep", "grid_probstep", "grid_atkstep", "grid_decstep", "grid_volstep"
};

constexpr const char* sequenceIds[] = { "seq_dir", "seq_strt", "seq_size", "seq_spd", "groove_amt", "acc_amt" };
} // namespace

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

    for (auto* prefix : stepRowPrefixes)
        for (int step = 1; step <= 16; ++step)
            append (prefix + juce::String (step));

    for (auto* id : sequenceIds)
        append (id);

    jassert (ids.size() == numIds);
}
