/*
 * Pins the calling thread to the first CPU it may use, then starts a busy loop there to compete
 * with it. Any failed step returns early with pinned false and no spinner, which leaves the
 * destructor nothing to undo.
 */
#include "StarvedCore.h"

#if defined(__linux__)
 #include <pthread.h>
 #include <sched.h>
 #include <cstring>
#endif

namespace qvtest
{
StarvedCore::StarvedCore()
{
   #if defined(__linux__)
    static_assert (sizeof (previousMask) >= sizeof (cpu_set_t), "the saved mask must hold a cpu_set_t");
    cpu_set_t current;
    CPU_ZERO (&current);

    if (sched_getaffinity (0, sizeof (current), &current) != 0)
        return;

    std::memcpy (previousMask, &current, sizeof (current));

    // CPU_SETSIZE is one past the last valid index, so it doubles as "none found".
    std::size_t chosen = CPU_SETSIZE;
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE && chosen == CPU_SETSIZE; ++cpu)
        if (CPU_ISSET (cpu, &current))
            chosen = cpu;

    if (chosen == CPU_SETSIZE)
        return;

    cpu_set_t one;
    CPU_ZERO (&one);
    CPU_SET (chosen, &one);

    if (sched_setaffinity (0, sizeof (one), &one) != 0)
        return;

    pinned = true;

    // Started after the pinning, so it inherits the one CPU.
    spinner = std::thread ([this]
    {
        while (spinning.load (std::memory_order_relaxed))
        {
        }
    });
   #endif
}

StarvedCore::~StarvedCore()
{
    spinning = false;

    // The spinner ends before the affinity is restored.
    if (spinner.joinable())
        spinner.join();

   #if defined(__linux__)
    if (pinned)
    {
        cpu_set_t previous;
        std::memcpy (&previous, previousMask, sizeof (previous));
        // Zero means the calling thread, so the object must be destroyed on the thread that
        // created it.
        sched_setaffinity (0, sizeof (previous), &previous);
    }
   #endif
}
} // namespace qvtest
