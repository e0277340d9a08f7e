#include "engine/rt/QvRealtimeSanitizer.h"

// Weak references resolve to null unless the runtime is linked in. That needs ELF: on other
// targets (a Windows build) every hook is a no-op.
#if defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
 #define QV_RTSAN_HOOKS 1

extern "C"
{
__attribute__ ((weak)) void __rtsan_realtime_enter();
__attribute__ ((weak)) void __rtsan_realtime_exit();
// The exemption's names changed after LLVM 19: whichever pair the runtime has is used.
__attribute__ ((weak)) void __rtsan_disable();
__attribute__ ((weak)) void __rtsan_enable();
__attribute__ ((weak)) void __rtsan_off();
__attribute__ ((weak)) void __rtsan_on();
}
#else
 #define QV_RTSAN_HOOKS 0
#endif

namespace
{
// Exemptions of ours open on this thread: only those may be lifted again for our callbacks.
// Constant-initialised, so reading it allocates nothing.
thread_local int exemptionDepth = 0;

// Without the exemption hooks there is nothing to stop or resume, and the depth needs no keeping:
// the voices resume checks every block, and the thread-local costs a call in a shared module.
bool exemptionHooksPresent() noexcept
{
   #if QV_RTSAN_HOOKS
    return __rtsan_disable != nullptr || __rtsan_off != nullptr;
   #else
    return false;
   #endif
}

void stopChecks() noexcept
{
   #if QV_RTSAN_HOOKS
    if (__rtsan_disable != nullptr)
        __rtsan_disable();
    else if (__rtsan_off != nullptr)
        __rtsan_off();
   #endif
}

void resumeChecks() noexcept
{
   #if QV_RTSAN_HOOKS
    if (__rtsan_enable != nullptr)
        __rtsan_enable();
    else if (__rtsan_on != nullptr)
        __rtsan_on();
   #endif
}
} // namespace

bool QvRealtimeSanitizer::isLinkedIn() noexcept
{
   #if QV_RTSAN_HOOKS
    return __rtsan_realtime_enter != nullptr;
   #else
    return false;
   #endif
}

QvRealtimeSanitizer::ScopedRealtime::ScopedRealtime() noexcept
{
   #if QV_RTSAN_HOOKS
    if (__rtsan_realtime_enter != nullptr)
        __rtsan_realtime_enter();
   #endif
}

QvRealtimeSanitizer::ScopedRealtime::~ScopedRealtime()
{
   #if QV_RTSAN_HOOKS
    if (__rtsan_realtime_exit != nullptr)
        __rtsan_realtime_exit();
   #endif
}

QvRealtimeSanitizer::ScopedExemption::ScopedExemption() noexcept
{
    if (! exemptionHooksPresent())
        return;

    ++exemptionDepth;
    stopChecks();
}

QvRealtimeSanitizer::ScopedExemption::~ScopedExemption()
{
    if (! exemptionHooksPresent())
        return;

    resumeChecks();
    --exemptionDepth;
}

QvRealtimeSanitizer::ScopedChecksResumed::ScopedChecksResumed() noexcept
{
    if (! exemptionHooksPresent())
        return;

    // The runtime counts its exemptions: lifting each of ours restores the state outside them.
    liftedExemptions = exemptionDepth;

    for (int i = 0; i < liftedExemptions; ++i)
        resumeChecks();

    exemptionDepth = 0;
}

QvRealtimeSanitizer::ScopedChecksResumed::~ScopedChecksResumed()
{
    if (! exemptionHooksPresent())
        return;

    exemptionDepth = liftedExemptions;

    for (int i = 0; i < liftedExemptions; ++i)
        stopChecks();
}
