#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite, then again in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
bash tools/run-sanitizer-tests.sh
