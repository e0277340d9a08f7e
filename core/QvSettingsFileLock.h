#pragma once
#include <juce_core/juce_core.h>
#include <memory>

/** Orders the read-merge-write of one settings file across the processes (and threads) that share
    it, so that no save is built from a file another one is replacing. Held for the few milliseconds
    a save takes and waited for at most `maxWaitMs`; a caller that isn't granted it writes and moves
    nothing. Blocks, so never on the audio thread.

    Linux and macOS lock a file beside the settings file ("<name>.lock", kept in the user's own
    folder); Windows a named mutex derived from the settings file's full path. Where the file system
    can't lock at all, the lock is granted at once: saves then go unordered, as nothing better can be
    had there, rather than never. */
class QvSettingsFileLock
{
public:
    static constexpr int defaultMaxWaitMs = 2000;

    explicit QvSettingsFileLock (const juce::File& settingsFile, int maxWaitMs = defaultMaxWaitMs);
    ~QvSettingsFileLock();

    /** False only when another holder kept it for the whole wait. */
    bool isGranted() const noexcept { return granted; }

private:
   #if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> mutex;
   #else
    int lockFile = -1;
   #endif
    bool granted = false;

    JUCE_DECLARE_NON_COPYABLE (QvSettingsFileLock)
};
