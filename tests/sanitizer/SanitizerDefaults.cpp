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
    return "halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" QV_UBSAN_SUPPRESSIONS;
}
