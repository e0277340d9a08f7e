#pragma once
#include <cstddef>

/** Counts heap operations (allocations and releases) made by the calling thread while armed.

    BenchAllocationCounter.cpp replaces the global operator new and delete and, on glibc, malloc,
    calloc, realloc, the aligned allocators and free: JUCE's HeapBlock and AudioBuffer allocate
    with malloc. Other threads (the timer thread, a loader) are never counted. */
class BenchAllocationCounter
{
public:
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

        std::size_t getNumHeapOperations() const noexcept;

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        std::size_t atStart;
    };

    /** False where malloc can't be replaced (sanitizers, other C libraries); operator new still counts. */
    static bool countsMalloc() noexcept;

    static void noteHeapOperation() noexcept;
};
