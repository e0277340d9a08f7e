#pragma once
#include <juce_core/juce_core.h>

/** The configured folder of a kind of preset, as a save the user chose needs it. */
class QvPresetFolder
{
public:
    /** Creates the folder (with its missing parents) when `path` is absolute and names nothing yet,
        so that a first "save as" opens inside it and lands where the menus list it. False when
        there is no such folder afterwards. */
    static bool createIfMissing (const juce::String& path);
};
