// The sanitizers' options for the test programs of the sanitizer build, built into them so that
// they apply however a program is run; ASAN_OPTIONS and UBSAN_OPTIONS still override them. The
// first report ends the program. Reports inside JUCE that are no fault of ours are suppressed by
// name in ubsan.supp.

#define QV_SANITIZER_OPTIONS_EXPORT extern "C" __attribute__ ((visibility ("default"), used))

QV_SANITIZER_OPTIONS_EXPORT const char* __asan_default_options();
QV_SANITIZER_OPTIONS_EXPORT const char* __ubsan_default_options();

const char* __asan_default_options()
{
    // A listener left registered from a dead stack frame is reported, not just walked.
    // Debian 12's runtime (GCC 12) takes a dynamic TLS block that malloc happens to place at one
    // page offset for a glibc older than 2.25 and reads a bogus range from it: the leak check at
    // exit then crashes after a module was loaded and unloaded, depending on where blocks land.
    // Not intercepting __tls_get_addr only leaves module TLS unscanned, which can add a leak
    // report but hide none.
    return "halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
           ":intercept_tls_get_addr=0";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" QV_UBSAN_SUPPRESSIONS;
}
