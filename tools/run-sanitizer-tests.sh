#!/usr/bin/env bash
# Builds everything the tests need with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan (incremental on later runs) and runs the whole suite there. Extra arguments go to
# ctest. QV_SANITIZE_SCOPE=labelled runs only the tests labelled `sanitize`, `module` or `display`:
# tools/run-tests.sh asks for that, which keeps the whole test run within an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/phase-times.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-asan -G Ninja -DQV_SANITIZE=address
cmake --build build-asan -j "$jobs"
phase_done "sanitizer build"
# Lifetime, teardown and hostile-input tests and the module tests also look for leaks at exit. The
# others skip that look, which would double the run on CI's two cores. Tests that need X (label
# `display`) run under xvfb-run, without the leak look: the X libraries keep caches until exit.
env -u DISPLAY ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'sanitize|module' -LE display "$@"
phase_done "sanitizer tests, labelled"
if [[ ${QV_SANITIZE_SCOPE:-all} != labelled ]]; then
    ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        env -u DISPLAY ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'sanitize|module|display' "$@"
    phase_done "sanitizer tests, the rest"
fi
ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    xvfb-run -a ctest --test-dir build-asan --output-on-failure -L display "$@"
phase_done "sanitizer display tests"
