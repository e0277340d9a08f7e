// The sanitizers' options for the test programs of the sanitizer build, built into them so that
// they apply however a program is run; ASAN_OPTIONS and UBSAN_OPTIONS still override them.
//
// Leak checking is off: JUCE's hosting keeps per-module singletons (the VST2 module's message
// thread, the VST3 factory cache) until the process ends, and they would fail every run.

#define QV_SANITIZER_OPTIONS_EXPORT extern "C" __attribute__ ((visibility ("default"), used))

QV_SANITIZER_OPTIONS_EXPORT const char* __asan_default_options();
QV_SANITIZER_OPTIONS_EXPORT const char* __ubsan_default_options();

const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=0:detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
