/*
 * Turns away relative paths, then creates what is missing.
 */
#include "core/QvPresetFolder.h"

bool QvPresetFolder::createIfMissing (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return false;

    const juce::File folder (path);
    if (! folder.exists())
        folder.createDirectory();

    // Asked afresh, since the path may name a file or the creation may have failed.
    return folder.isDirectory();
}
