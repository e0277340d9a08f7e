// The replacement allocation functions that feed AllocationCounter. Kept apart from the counter so
// that a program whose allocator is watched by something else (the real-time sanitizer's runtime
// intercepts malloc itself) can use the harness without them.
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)
 #define QV_SANITIZED 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  #define QV_SANITIZED 1
 #endif
#endif

#if defined(__GLIBC__) && ! defined(QV_SANITIZED)
 #define QV_COUNT_MALLOC 1
#else
 #define QV_COUNT_MALLOC 0
#endif

#if QV_COUNT_MALLOC
// glibc's own allocator under its exported internal names, so the replacements below can forward to it.
extern "C"
{
void* __libc_malloc (std::size_t) noexcept;
void* __libc_calloc (std::size_t, std::size_t) noexcept;
void* __libc_realloc (void*, std::size_t) noexcept;
void* __libc_memalign (std::size_t, std::size_t) noexcept;
void* __libc_valloc (std::size_t) noexcept;
void* __libc_pvalloc (std::size_t) noexcept;
void __libc_free (void*) noexcept;
}
#endif

namespace
{
// Uncounted primitives: operator new counts once itself and must not be counted again by malloc.
void* rawAllocate (std::size_t size) noexcept
{
   #if QV_COUNT_MALLOC
    // A zero-byte new must still return a usable pointer, while malloc (0) may return null, which
    // the loops below would take for a failure. One byte is asked for instead.
    return __libc_malloc (size == 0 ? 1 : size);
   #else
    return std::malloc (size == 0 ? 1 : size);
   #endif
}

// Null means failure, as in rawAllocate, so the caller's retry loop can treat both alike.
void* rawAllocateAligned (std::size_t size, std::size_t alignment) noexcept
{
    if (size == 0)
        size = 1;

   #if QV_COUNT_MALLOC
    return __libc_memalign (alignment, size);
   #else
    void* result = nullptr;
    // posix_memalign refuses alignments below the size of a pointer, so an alignment of 4 is
    // raised to 8 on a 64-bit machine. It reports failure by its return code, which becomes null
    // here.
    return posix_memalign (&result, alignment < sizeof (void*) ? sizeof (void*) : alignment, size) == 0 ? result : nullptr;
   #endif
}

void rawFree (void* p) noexcept
{
   #if QV_COUNT_MALLOC
    // Plain free would land in the replacement further down and count the same release twice.
    __libc_free (p);
   #else
    std::free (p);
   #endif
}

// Notes the request once, before the loop, so retries after a new-handler still count as one
// allocation. The size noted is the one asked for: a zero-byte new counts as an allocation of 0
// bytes, although one byte is fetched.
void* allocateOrThrow (std::size_t size)
{
    qvtest::AllocationCounter::noteAllocation (size);

    for (;;)
    {
        if (auto* p = rawAllocate (size))
            return p;

        // The standard contract for new: a handler that returns may have released memory, so the
        // allocation is tried again. The loop ends with a block, an exception from the handler, or
        // bad_alloc when no handler is installed.
        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

// The same count-once and retry rules as allocateOrThrow, with the alignment passed on to the
// aligned primitive.
void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    qvtest::AllocationCounter::noteAllocation (size);

    for (;;)
    {
        if (auto* p = rawAllocateAligned (size, static_cast<std::size_t> (alignment)))
            return p;

        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

void release (void* p) noexcept
{
    // Deleting null is a legal no-op, so it must not show up as a release in a test's counts.
    if (p == nullptr)
        return;

    qvtest::AllocationCounter::noteDeallocation();
    rawFree (p);
}
} // namespace

namespace qvtest
{
bool AllocationCounter::countsMalloc() noexcept { return QV_COUNT_MALLOC != 0; }
} // namespace qvtest

//==============================================================================
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

// The nothrow forms go through the throwing path, so an installed new-handler still gets its
// chance, and the exception then becomes null. A request that fails this way has already been
// counted.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAlignedOrThrow (size, alignment); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAlignedOrThrow (size, alignment); } catch (...) { return nullptr; }
}

// Each delete form ends in release, and size and alignment are ignored: plain and aligned blocks
// come from the same allocator and one free takes both. Changing a primitive above means keeping
// that pairing.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }

//==============================================================================
#if QV_COUNT_MALLOC
// Same allocator as glibc's (the __libc_ entry points), so memory may cross between these and any
// libc function that allocates internally (strdup, getline) without mismatch.
extern "C"
{
void* malloc (std::size_t size) noexcept
{
    // Noted before forwarding, so a request that fails is counted too.
    qvtest::AllocationCounter::noteAllocation (size);
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    // One allocation of the whole product: calloc (4, 8) is noted as 32 bytes.
    qvtest::AllocationCounter::noteAllocation (count * size);
    return __libc_calloc (count, size);
}

// A resize counts as one allocation of the full new size, with no release beside it: going from
// 100 to 150 bytes notes 150, not 50. A null p makes this a plain malloc, so it counts as an
// allocation even for size 0.
void* realloc (void* p, std::size_t size) noexcept
{
    // Growing or shrinking is a heap operation even when the block stays put; size 0 frees.
    if (p != nullptr && size == 0)
        qvtest::AllocationCounter::noteDeallocation();
    else
        qvtest::AllocationCounter::noteAllocation (size);

    return __libc_realloc (p, size);
}

void free (void* p) noexcept
{
    // Freeing null does nothing, so it is left out of the count just as in release.
    if (p != nullptr)
        qvtest::AllocationCounter::noteDeallocation();

    __libc_free (p);
}

void* memalign (std::size_t alignment, std::size_t size) noexcept
{
    qvtest::AllocationCounter::noteAllocation (size);
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    qvtest::AllocationCounter::noteAllocation (size);
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    // A power of two shares no bits with the number below it: 32 & 31 is 0 and passes, 24 & 23 is
    // 16 and is refused. This comes before the count, so a refused call leaves the totals alone.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    qvtest::AllocationCounter::noteAllocation (size);
    auto* p = __libc_memalign (alignment, size);

    // The error travels in the return value, and the caller's pointer is left untouched.
    if (p == nullptr)
        return ENOMEM;

    *result = p;
    return 0;
}

void* valloc (std::size_t size) noexcept
{
    qvtest::AllocationCounter::noteAllocation (size);
    return __libc_valloc (size);
}

// pvalloc rounds the block up to whole pages, but the size noted is what the caller asked for.
void* pvalloc (std::size_t size) noexcept
{
    qvtest::AllocationCounter::noteAllocation (size);
    return __libc_pvalloc (size);
}
}
#endif
