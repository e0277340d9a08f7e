/*
 * Replaces the global operator new and delete and, on glibc, the malloc family, so that heap calls
 * pass through noteHeapOperation on their way to the underlying allocator. Counting is per thread
 * and happens only while a Scope is alive; a Scope reports how far its thread's counter has moved
 * since it was built. The operators reach the allocator through rawAllocate and rawFree, which on
 * glibc bypass the replaced malloc and free, so one new or delete counts once.
 */
#include "BenchAllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 // Sanitizers bring their own malloc, so under them only the C++ operators are replaced.
 #define QV_BENCH_SANITIZED 1
#endif

#if defined(__GLIBC__) && ! defined(QV_BENCH_SANITIZED)
 #define QV_BENCH_COUNT_MALLOC 1
#else
 #define QV_BENCH_COUNT_MALLOC 0
#endif

namespace
{
// Constant-initialised thread_locals: safe to touch from inside malloc.
thread_local int armedDepth = 0;
// Never reset, so nested scopes can each subtract their own starting value.
thread_local std::size_t heapOperations = 0;
} // namespace

#if QV_BENCH_COUNT_MALLOC
// glibc's own entry points beneath the public names. Calling malloc from the replacement malloc
// would recurse without end.
extern "C"
{
void* __libc_malloc (std::size_t) noexcept;
void* __libc_calloc (std::size_t, std::size_t) noexcept;
void* __libc_realloc (void*, std::size_t) noexcept;
void* __libc_memalign (std::size_t, std::size_t) noexcept;
void __libc_free (void*) noexcept;
}
#endif

namespace
{
void* rawAllocate (std::size_t size, std::size_t alignment) noexcept
{
    // operator new must return a non-null pointer even for zero bytes, while malloc (0) may return
    // null, which allocateOrThrow would take for exhaustion.
    if (size == 0)
        size = 1;

   #if QV_BENCH_COUNT_MALLOC
    // With a 16-byte max_align_t, a request aligned to 16 goes to malloc and one aligned to 64 to
    // memalign. Either result can go to rawFree, so release needs no alignment.
    return alignment > alignof (std::max_align_t) ? __libc_memalign (alignment, size) : __libc_malloc (size);
   #else
    if (alignment <= alignof (std::max_align_t))
        return std::malloc (size);

    void* result = nullptr;
    return posix_memalign (&result, alignment, size) == 0 ? result : nullptr;
   #endif
}

void rawFree (void* p) noexcept
{
   #if QV_BENCH_COUNT_MALLOC
    __libc_free (p);
   #else
    std::free (p);
   #endif
}

void* allocateOrThrow (std::size_t size, std::size_t alignment = alignof (std::max_align_t))
{
    // Noted once ahead of the loop: retries add nothing, and a request that finally fails still
    // counts.
    BenchAllocationCounter::noteHeapOperation();

    for (;;)
    {
        if (auto* p = rawAllocate (size, alignment))
            return p;

        // A new-handler is expected to free memory, throw or end the program; if it returns, the
        // allocation is tried again. The handler is fetched anew each time because it may have
        // installed another.
        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

void release (void* p) noexcept
{
    // Deleting null does no heap work and isn't counted, the same rule as in free below.
    if (p == nullptr)
        return;

    BenchAllocationCounter::noteHeapOperation();
    rawFree (p);
}
} // namespace

// The starting value is taken before arming. Depth is a count rather than a flag, so an inner
// scope's end leaves the outer one armed. Both counters are thread_local, so a Scope must be read
// and destroyed on the thread that built it.
BenchAllocationCounter::Scope::Scope() noexcept : atStart (heapOperations) { ++armedDepth; }
BenchAllocationCounter::Scope::~Scope()                                    { --armedDepth; }

std::size_t BenchAllocationCounter::Scope::getNumHeapOperations() const noexcept { return heapOperations - atStart; }

bool BenchAllocationCounter::countsMalloc() noexcept { return QV_BENCH_COUNT_MALLOC != 0; }

void BenchAllocationCounter::noteHeapOperation() noexcept
{
    if (armedDepth > 0)
        ++heapOperations;
}

//==============================================================================
void* operator new (std::size_t size)                               { return allocateOrThrow (size); }
void* operator new[] (std::size_t size)                             { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t a)          { return allocateOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a)        { return allocateOrThrow (size, (std::size_t) a); }

// The nothrow forms still run the new-handler loop, and turn whatever it throws into null.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size, (std::size_t) a); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size, (std::size_t) a); } catch (...) { return nullptr; }
}

// Every form of delete ends in release; the size and alignment arguments aren't needed to free the
// block.
void operator delete (void* p) noexcept                                          { release (p); }
void operator delete[] (void* p) noexcept                                        { release (p); }
void operator delete (void* p, std::size_t) noexcept                             { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                           { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept                   { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept                 { release (p); }
void operator delete (void* p, std::align_val_t) noexcept                        { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                      { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept           { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept         { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }

//==============================================================================
#if QV_BENCH_COUNT_MALLOC
// glibc's own allocator underneath, so memory may pass freely between these and libc's internals.
extern "C"
{
void* malloc (std::size_t size) noexcept
{
    BenchAllocationCounter::noteHeapOperation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    BenchAllocationCounter::noteHeapOperation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size) noexcept
{
    // One operation per call, whether the block grows in place, moves or is newly allocated from
    // null.
    BenchAllocationCounter::noteHeapOperation();
    return __libc_realloc (p, size);
}

void free (void* p) noexcept
{
    if (p != nullptr)
        BenchAllocationCounter::noteHeapOperation();

    __libc_free (p);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    BenchAllocationCounter::noteHeapOperation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    BenchAllocationCounter::noteHeapOperation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    // Rejected alignments return before anything is counted. With 8-byte pointers, 4 is too small
    // and 24 fails because 24 & 23 is 16, while 64 & 63 is 0 and passes. On either error *result
    // is left untouched.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    BenchAllocationCounter::noteHeapOperation();
    auto* p = __libc_memalign (alignment, size);

    if (p == nullptr)
        return ENOMEM;

    *result = p;
    return 0;
}
}
#endif
