// The interposed pthread_mutex_lock that feeds LockCounter. It lives in the executable, so every
// call in the program, JUCE's included, reaches it first; it forwards to the next definition in
// load order (glibc's, or a sanitizer runtime's in front of it).
#include "LockCounter.h"

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

#if defined(__GLIBC__)
namespace
{
using LockFunction = int (*) (pthread_mutex_t*);
std::atomic<LockFunction> nextLock { nullptr };

LockFunction findNextLock() noexcept
{
    auto f = nextLock.load (std::memory_order_acquire);

    if (f == nullptr)
    {
        // The loader's own lookup takes its own internal lock, not this one.
        f = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        nextLock.store (f, std::memory_order_release);
    }

    return f;
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    qvtest::LockCounter::noteLock();
    return findNextLock() (mutex);
}
#endif
