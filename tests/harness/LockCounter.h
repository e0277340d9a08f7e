#pragma once
#include <cstddef>

namespace qvtest
{
/** Counts the mutex locks (pthread_mutex_lock, which juce::CriticalSection, std::mutex and the
    message queue all take) made by the current thread while a Scope is alive.

    LockHooks.cpp interposes pthread_mutex_lock and forwards to glibc's; a program linked without
    it counts nothing (isActive() says so). Other threads are never counted, so a test can wrap
    processBlock while the message thread and the meter thread lock what they like.

    @code
    qvtest::LockCounter::Scope scope;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (scope.getNumLocks(), locksWithoutEditor);
    @endcode */
class LockCounter
{
public:
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

        std::size_t getNumLocks() const noexcept;

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        std::size_t locksAtStart;
    };

    /** True when the interposed lock is linked in and has been called at least once. */
    static bool isActive() noexcept;

    // Used by the interposed lock only.
    static void noteLock() noexcept;
};
} // namespace qvtest
