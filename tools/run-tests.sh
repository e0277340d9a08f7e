#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, then again in the sanitizer build,
# then builds the Windows x86-64 modules and tests them under wine64. Each phase prints its time
# ("== phase: N s"); the README's CI section keeps the table.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/phase-times.sh
run_start=$SECONDS
bash tools/install-deps.sh
phase_done "install-deps"
bash tools/build.sh
phase_done "native build"
env -u DISPLAY ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" -LE display
phase_done "native tests"
xvfb-run -a ctest --test-dir build --output-on-failure -L display
phase_done "native display tests"
QV_SANITIZE_SCOPE=labelled bash tools/run-sanitizer-tests.sh
phase_done "sanitizer build and tests"
bash tools/cross-build.sh win64
phase_done "win64 build"
bash tools/test-cross.sh win64
phase_done "win64 tests under wine"
echo "== whole test command: $((SECONDS - run_start)) s"
