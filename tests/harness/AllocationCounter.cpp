#include "AllocationCounter.h"

namespace
{
// Plain constant-initialised thread_locals: reading them allocates nothing, so they are safe inside malloc.
thread_local int armedDepth = 0;
thread_local std::size_t allocations = 0;
thread_local std::size_t deallocations = 0;
} // namespace

namespace qvtest
{
AllocationCounter::Scope::Scope() noexcept
    : allocationsAtStart (allocations), deallocationsAtStart (deallocations)
{
    ++armedDepth;
}

AllocationCounter::Scope::~Scope() { --armedDepth; }

std::size_t AllocationCounter::Scope::getNumAllocations() const noexcept { return allocations - allocationsAtStart; }
std::size_t AllocationCounter::Scope::getNumDeallocations() const noexcept { return deallocations - deallocationsAtStart; }

std::size_t AllocationCounter::getThreadAllocations() noexcept { return allocations; }
std::size_t AllocationCounter::getThreadDeallocations() noexcept { return deallocations; }

void AllocationCounter::noteAllocation() noexcept
{
    if (armedDepth > 0)
        ++allocations;
}

void AllocationCounter::noteDeallocation() noexcept
{
    if (armedDepth > 0)
        ++deallocations;
}
} // namespace qvtest
