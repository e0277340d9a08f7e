#pragma once
#include <juce_core/juce_core.h>

/** The one question asked before any sample, preview, preset or MIDI file is opened for reading:
    does the path name a regular file? A FIFO blocks its reader until a writer comes, a device
    (/dev/zero behind a symbolic link named like a sample) never ends, a socket or a folder can't
    be read as a file: all of them are refused before anything opens them, like an unreadable file. */
class QvRegularFile
{
public:
    /** True only for an existing regular file, after following symbolic links. Never opens it. */
    static bool isRegular (const juce::File& file);
    static bool isRegular (const juce::String& absolutePath);
};
