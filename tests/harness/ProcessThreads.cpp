/*
 * Reads thread names and read counts from the text files Linux keeps under /proc. Without those
 * files the list is empty, the count is 0 and the byte figure is -1.
 */
#include "ProcessThreads.h"

namespace qvtest
{
juce::StringArray ProcessThreads::names()
{
    juce::StringArray result;

    // Each subfolder is one thread; a thread that ends before its comm file is read gives an empty
    // name.
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*",
                                                            juce::File::findDirectories))
        result.add (entry.getFile().getChildFile ("comm").loadFileAsString().trim());

    return result;
}

int ProcessThreads::countNamed (const juce::StringArray& threadNames)
{
    int count = 0;

    // Wanted names are cut to the kernel's 15 characters, and two that become equal by this count
    // the same thread twice.
    for (const auto& name : names())
        for (const auto& wanted : threadNames)
            if (name == wanted.substring (0, 15))
                ++count;

    return count;
}

juce::int64 ProcessThreads::bytesReadByThisThread()
{
    // rchar counts every byte read() returned to the thread, from files, pipes and devices alike.
    const auto lines = juce::StringArray::fromLines (juce::File ("/proc/thread-self/io").loadFileAsString());

    for (const auto& line : lines)
        if (line.startsWith ("rchar:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

    return -1;
}
} // namespace qvtest
