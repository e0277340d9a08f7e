#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** Opens a folder in the system's file browser. Only an existing folder is ever handed on: a file,
    a missing path or an empty one is refused, so a stored setting can never launch a program or a
    document.

    A function object: call it with the folder; it returns false when it refused or the system
    didn't open it, and the caller reports that. Tests build it with a `Launch` of their own that
    records the folder instead of opening a window. */
class QvFolderOpener
{
public:
    /** Does the opening; returns whether it worked. Only ever called with an existing folder. */
    using Launch = std::function<bool (const juce::File& folder)>;

    /** Opens through the operating system. */
    QvFolderOpener();
    explicit QvFolderOpener (Launch launchToUse);

    bool operator() (const juce::File& folder) const;

private:
    Launch launch;
};
