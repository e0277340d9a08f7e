/*
 * Writes the bytes to a temporary file and swaps it in for the target only after the write and the
 * flush have both succeeded.
 */
#include "core/QvFileReplacer.h"

bool QvFileReplacer::replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    if (target.getFullPathName().isEmpty() || target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    // Hidden, so that a folder listing made meanwhile doesn't show a half-written file.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // This scope closes the stream before the swap; Windows can refuse to move a file that is
        // still open.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
