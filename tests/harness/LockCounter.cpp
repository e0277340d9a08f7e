/*
 * Keeps a running lock total for each thread that grows only while that thread has a Scope open. A
 * Scope remembers the total at its start and reports the difference, so nested Scopes each count
 * the inner locks.
 */
#include "LockCounter.h"

#include <atomic>

namespace
{
// Constant-initialised thread_locals: reading them takes no lock and allocates nothing.
thread_local int armedDepth = 0;
thread_local std::size_t locks = 0;
std::atomic<bool> hookCalled { false };
} // namespace

namespace qvtest
{
LockCounter::Scope::Scope() noexcept : locksAtStart (locks) { ++armedDepth; }
LockCounter::Scope::~Scope() { --armedDepth; }

std::size_t LockCounter::Scope::getNumLocks() const noexcept { return locks - locksAtStart; }

bool LockCounter::isActive() noexcept { return hookCalled.load (std::memory_order_relaxed); }

void LockCounter::noteLock() noexcept
{
    if (! hookCalled.load (std::memory_order_relaxed))
        hookCalled.store (true, std::memory_order_relaxed);

    if (armedDepth > 0)
        ++locks;
}
} // namespace qvtest
