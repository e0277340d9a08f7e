#pragma once
#include <juce_core/juce_core.h>

namespace qvtest
{
/** What the operating system says about this process's threads (Linux /proc; elsewhere nothing). */
struct ProcessThreads
{
    /** The names of the process's threads now alive (as the kernel keeps them, 15 characters). */
    static juce::StringArray names();

    /** How many of the threads alive now carry one of `threadNames`. */
    static int countNamed (const juce::StringArray& threadNames);

    /** Bytes the calling thread has read through read() and its kin so far; -1 where unknown.
        The difference over a call counts what that call read, whatever did the reading. */
    static juce::int64 bytesReadByThisThread();
};
} // namespace qvtest
