#pragma once
#include <juce_core/juce_core.h>

/** Writes a file so that a failure anywhere leaves the old one as it was: the bytes go to a hidden
    temporary file beside the target, which replaces it only when complete. A folder standing where
    the file must go is never replaced. */
class QvFileReplacer
{
public:
    static bool replaceWithData (const juce::File& target, const void* data, size_t numBytes);
};
