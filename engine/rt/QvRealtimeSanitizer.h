#pragma once

/** Hooks into the real-time sanitizer's runtime when the program links it in, and does nothing
    otherwise. The runtime's entry points are weak references, so the same object code is inert in
    the plug-in modules and the ordinary tests and active in the test program built with the
    runtime, which reports any allocation, free, lock or blocking call made on a thread while it is
    marked real-time. */
class QvRealtimeSanitizer
{
public:
    /** True when the runtime is linked into this process. */
    static bool isLinkedIn() noexcept;

    /** Marks the calling thread real-time for its lifetime, as a host's audio callback is. */
    class ScopedRealtime
    {
    public:
        ScopedRealtime() noexcept;
        ~ScopedRealtime();

        ScopedRealtime (const ScopedRealtime&) = delete;
        ScopedRealtime& operator= (const ScopedRealtime&) = delete;
    };

    /** Stops the checks on the calling thread for its lifetime. Only for a call known to be safe
        that the runtime cannot tell from an unsafe one (an uncontended lock); say why where it is
        used, and resume the checks for code of ours called back from inside. */
    class ScopedExemption
    {
    public:
        ScopedExemption() noexcept;
        ~ScopedExemption();

        ScopedExemption (const ScopedExemption&) = delete;
        ScopedExemption& operator= (const ScopedExemption&) = delete;
    };

    /** Inside an exemption of ours on this thread, checks the calling code again for its lifetime;
        elsewhere it does nothing. For our own callbacks that run inside exempted library code. */
    class ScopedChecksResumed
    {
    public:
        ScopedChecksResumed() noexcept;
        ~ScopedChecksResumed();

        ScopedChecksResumed (const ScopedChecksResumed&) = delete;
        ScopedChecksResumed& operator= (const ScopedChecksResumed&) = delete;

    private:
        int liftedExemptions = 0;
    };
};
