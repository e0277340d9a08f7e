#pragma once
#include "engine/QvConstants.h"
#include <juce_data_structures/juce_data_structures.h>
#include <string_view>

/** The settings the state tree keeps beside the parameters, in its "uistate" and "groove"
    children: one list for building the default tree, writing the stored element and reading it. */
struct QvUiSettings
{
    struct Setting
    {
        const char* child;
        const char* key;
        double defaultValue, low, high;
        /** Place among the stored element's settings, which saved states fix; -1 for a setting the
            tree keeps only for the running session (it has no range to hold). */
        int storedAt;
    };

    // In the order the tree holds them.
    static constexpr Setting settings[] = {
        { "uistate", "tab_panel",      0.0, 0.0, 0.0, -1 },
        { "uistate", "footer_panel",   0.0, 0.0, 2.0, 6 },
        { "uistate", "monomode",       1.0, 0.0, 1.0, 0 },
        { "uistate", "prevvol",        1.0, 0.0, 1.0, 1 },
        { "uistate", "miditrig_onoff", 0.0, 0.0, 1.0, 2 },
        { "uistate", "miditrig_mode",  0.0, 0.0, 2.0, 3 },
        { "uistate", "detector_onoff", 0.0, 0.0, 1.0, 4 },
        { "uistate", "detector_sens",  0.0, 0.0, 1.0, 5 },
        { "groove",  "grv_rndrange",   1.0, 0.0, 1.0, 7 },
    };

    static constexpr int numStored = []
    {
        int count = 0;
        for (const auto& setting : settings)
            count += setting.storedAt >= 0 ? 1 : 0;
        return count;
    }();

    /** The default of the setting `key`; 0 for a key that isn't listed. */
    static constexpr double defaultOf (std::string_view key) noexcept
    {
        for (const auto& setting : settings)
            if (key == setting.key)
                return setting.defaultValue;

        return 0.0;
    }

    /** The groove's step locks, "grv_steplock1" on, follow the settings in the "groove" child and
        in the stored element; each is 0 or 1, off by default. */
    static constexpr int numGrooveLocks = qv::numSteps - 1;
    static juce::String grooveLockKey (int number);

    /** The stored setting at `place` (0..numStored - 1). */
    static const Setting& stored (int place) noexcept;

    /** A "uistate" or "groove" child with each of its settings at the default. */
    static juce::ValueTree makeDefaultChild (const juce::Identifier& child);
};
