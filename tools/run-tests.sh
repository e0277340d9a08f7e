#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, then again in the sanitizer build,
# then builds the Windows x86-64 modules and tests them under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
env -u DISPLAY ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" -LE display
xvfb-run -a ctest --test-dir build --output-on-failure -L display
QV_SANITIZE_SCOPE=labelled bash tools/run-sanitizer-tests.sh
bash tools/cross-build.sh win64
bash tools/test-cross.sh win64
