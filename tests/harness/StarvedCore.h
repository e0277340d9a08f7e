#pragma once
#include <atomic>
#include <thread>

namespace qvtest
{
/** While alive, the calling thread runs on one CPU only, shared with a thread of its own that
    spins without pause: a starved machine, as a loaded CI box or a host under load gives. Threads
    the calling thread starts meanwhile inherit the one CPU. The old affinity comes back at the end.
    Does nothing where threads can't be pinned. */
class StarvedCore
{
public:
    StarvedCore();
    ~StarvedCore();

    /** False when the CPU could not be chosen (not Linux, or the call was refused). */
    bool isPinned() const noexcept { return pinned; }

    StarvedCore (const StarvedCore&) = delete;
    StarvedCore& operator= (const StarvedCore&) = delete;

private:
    std::atomic<bool> spinning { true };
    std::thread spinner;
    bool pinned = false;
    unsigned char previousMask[128] = {};
};
} // namespace qvtest
