#pragma once
#include <cstddef>

namespace qvtest
{
/** Counts heap allocations and releases made by the current thread while a Scope is alive.

    AllocationHooks.cpp replaces the global operator new/delete (every standard form) and, on glibc,
    malloc, calloc, realloc, the aligned allocators and free, since JUCE's HeapBlock, Array and
    AudioBuffer allocate with malloc rather than new. Other threads are never counted, so a test can
    wrap processBlock in a Scope while the message thread goes about its business. A program linked
    without the hooks counts nothing.

    @code
    qvtest::AllocationCounter::Scope scope;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (scope.getNumAllocations(), 0u);
    @endcode */
class AllocationCounter
{
public:
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

        std::size_t getNumAllocations() const noexcept;
        std::size_t getNumDeallocations() const noexcept;

        /** The most bytes one allocation asked for while the scope was alive. */
        std::size_t getLargestAllocation() const noexcept;

        /** Allocations plus releases: anything the real-time code must not do. */
        std::size_t getNumHeapOperations() const noexcept { return getNumAllocations() + getNumDeallocations(); }

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        std::size_t allocationsAtStart, deallocationsAtStart, largestBefore;
    };

    /** False under sanitizers, which bring their own malloc; operator new is still counted there.
        Defined with the hooks. */
    static bool countsMalloc() noexcept;

    // Running totals of the calling thread while any Scope is armed on it.
    static std::size_t getThreadAllocations() noexcept;
    static std::size_t getThreadDeallocations() noexcept;

    // Used by the replacement allocation functions only.
    static void noteAllocation (std::size_t bytes) noexcept;
    static void noteDeallocation() noexcept;
};
} // namespace qvtest
