/*
 * Hands a path to the stored launch function only when it names an existing folder; by default
 * that function is juce::File::startAsProcess.
 */
#include "core/QvFolderOpener.h"

QvFolderOpener::QvFolderOpener()
    : launch ([] (const juce::File& folder) { return folder.startAsProcess(); })
{
}

QvFolderOpener::QvFolderOpener (Launch launchToUse) : launch (std::move (launchToUse)) {}

bool QvFolderOpener::operator() (const juce::File& folder) const
{
    if (launch == nullptr || folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return false;

    return launch (folder);
}
