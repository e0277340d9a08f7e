/*
 * Keeps per-thread tallies that the allocation hooks raise and a Scope reads back as differences.
 * The totals move only while a Scope is armed on the thread, and they are never reset. A Scope
 * therefore remembers where they stood at its start and subtracts that.
 */
#include "AllocationCounter.h"

namespace
{
// Plain constant-initialised thread_locals: reading them allocates nothing, so they are safe inside malloc.
thread_local int armedDepth = 0;
thread_local std::size_t allocations = 0;
thread_local std::size_t deallocations = 0;
thread_local std::size_t largest = 0;
} // namespace

namespace qvtest
{
AllocationCounter::Scope::Scope() noexcept
    : allocationsAtStart (allocations), deallocationsAtStart (deallocations), largestBefore (largest)
{
    largest = 0;
    ++armedDepth;
}

AllocationCounter::Scope::~Scope()
{
    --armedDepth;
    // Gives the enclosing Scope the larger of both peaks: with 100 before and 40 inside it stays
    // 100, with 300 inside it becomes 300.
    largest = largest > largestBefore ? largest : largestBefore;
}

std::size_t AllocationCounter::Scope::getLargestAllocation() const noexcept { return largest; }

std::size_t AllocationCounter::Scope::getNumAllocations() const noexcept { return allocations - allocationsAtStart; }
std::size_t AllocationCounter::Scope::getNumDeallocations() const noexcept { return deallocations - deallocationsAtStart; }

std::size_t AllocationCounter::getThreadAllocations() noexcept { return allocations; }
std::size_t AllocationCounter::getThreadDeallocations() noexcept { return deallocations; }

void AllocationCounter::noteAllocation (std::size_t bytes) noexcept
{
    if (armedDepth > 0)
    {
        ++allocations;
        largest = bytes > largest ? bytes : largest;
    }
}

void AllocationCounter::noteDeallocation() noexcept
{
    if (armedDepth > 0)
        ++deallocations;
}
} // namespace qvtest
