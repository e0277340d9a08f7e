#include "core/QvSettingsFileLock.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

QvSettingsFileLock::QvSettingsFileLock (const juce::File& settingsFile, int maxWaitMs)
{
   #if JUCE_WINDOWS
    // A plain name: mutex names live in one namespace for the whole session.
    const auto name = settingsFile.getFileName() + "." + juce::String::toHexString (settingsFile.getFullPathName().hashCode64());
    mutex = std::make_unique<juce::InterProcessLock> (name);
    granted = mutex->enter (maxWaitMs);

    if (! granted)
        mutex.reset();
   #else
    // flock, not fcntl: two descriptors of one process exclude each other too, and closing another
    // descriptor of the file doesn't drop the lock.
    const auto path = settingsFile.getSiblingFile (settingsFile.getFileName() + ".lock");

    if (path.getParentDirectory().createDirectory().failed()
        || (lockFile = ::open (path.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) < 0)
    {
        // No folder to lock in: a save can't write there either, and reports that itself.
        granted = true;
        return;
    }

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, maxWaitMs);

    for (;;)
    {
        if (::flock (lockFile, LOCK_EX | LOCK_NB) == 0)
        {
            granted = true;
            return;
        }

        if (errno != EWOULDBLOCK && errno != EINTR)
        {
            granted = true;   // the file system offers no lock
            break;
        }

        if (juce::Time::getMillisecondCounter() >= deadline)
            break;

        juce::Thread::sleep (2);
    }

    ::close (lockFile);
    lockFile = -1;
   #endif
}

QvSettingsFileLock::~QvSettingsFileLock()
{
   #if JUCE_WINDOWS
    if (mutex != nullptr)
        mutex->exit();
   #else
    if (lockFile >= 0)
        ::close (lockFile);   // releases the lock
   #endif
}
