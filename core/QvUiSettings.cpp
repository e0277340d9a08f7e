/*
 * Builds default state children and finds stored settings by walking the one settings table.
 */
#include "core/QvUiSettings.h"

juce::String QvUiSettings::grooveLockKey (int number)
{
    return "grv_steplock" + juce::String (number);
}

const QvUiSettings::Setting& QvUiSettings::stored (int place) noexcept
{
    // Searched by place because the table's order differs: place 0 is its third entry.
    for (const auto& setting : settings)
        if (setting.storedAt == place)
            return setting;

    jassertfalse;
    return settings[0];
}

juce::ValueTree QvUiSettings::makeDefaultChild (const juce::Identifier& child)
{
    juce::ValueTree tree (child);

    for (const auto& setting : settings)
        if (child == juce::Identifier (setting.child))
            tree.setProperty (setting.key, setting.defaultValue, nullptr);

    // The step locks aren't in the table, so they are added here.
    if (child == juce::Identifier ("groove"))
        for (int n = 1; n <= numGrooveLocks; ++n)
            tree.setProperty (grooveLockKey (n), 0.0, nullptr);

    return tree;
}
