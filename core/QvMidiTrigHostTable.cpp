/*
 * Maps a host to its octave naming and first keyboard key, and words the matching help text.
 */
#include "core/QvMidiTrigHostTable.h"

QvMidiTrigHostTable::Row QvMidiTrigHostTable::forHost (juce::PluginHostType::HostType host) noexcept
{
    using H = juce::PluginHostType::HostType;

    if (host == H::AvidProTools || host == H::CakewalkSonar8 || host == H::CakewalkSonarGeneric
        || host == H::CakewalkByBandlab || host == H::Reaper)
        return { 3, 60 };

    if (host == H::FruityLoops)
        return { 4, 72 };

    // Both fields move together, 12 keys per octave: 2 with 48, 3 with 60, 4 with 72.
    return { 2, 48 };
}

juce::String QvMidiTrigHostTable::helpText (int octave)
{
    return "C" + juce::String (octave) + " is used in Mode 1 and 2, " + "\n" + " C" + juce::String (octave + 1)
           + "~D#" + juce::String (octave + 2) + " are used in Mode 3";
}
