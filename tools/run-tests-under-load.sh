#!/usr/bin/env bash
# Runs the test command's native suites (everything but `display`, then `display` under xvfb-run)
# while a load of its own keeps every core busy, as a build farm or a busy laptop does: one busy loop
# per core (QV_LOAD_PER_CORE, default 1) at nice 19 (QV_LOAD_NICE). QV_LOAD_ROUNDS (default 1) runs
# the suites that many times in a row; QV_LOAD_SANITIZER=1 adds the sanitizer build's labelled tests
# (build-asan must exist). Extra arguments go to every ctest call (for example -R Routing). The load
# ends with the script, however it ends. Builds first, without the load.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/phase-times.sh

cores=$(nproc 2>/dev/null || echo 2)
per_core=${QV_LOAD_PER_CORE:-1}
niceness=${QV_LOAD_NICE:-19}
rounds=${QV_LOAD_ROUNDS:-1}

bash tools/build.sh
phase_done "native build"

load_pids=()
stop_load() {
    for pid in "${load_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${load_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < cores * per_core; ++i)); do
    nice -n "$niceness" bash -c 'while :; do :; done' &
    load_pids+=($!)
done
echo "== load: $((cores * per_core)) busy loops at nice $niceness on $cores cores"

for ((round = 1; round <= rounds; ++round)); do
    env -u DISPLAY ctest --test-dir build --output-on-failure -j "$cores" -LE display "$@"
    phase_done "native tests under load, round $round"
    xvfb-run -a ctest --test-dir build --output-on-failure -L display "$@"
    phase_done "native display tests under load, round $round"
    if [[ ${QV_LOAD_SANITIZER:-0} == 1 ]]; then
        env -u DISPLAY ctest --test-dir build-asan --output-on-failure -j "$cores" -L 'sanitize|module' -LE display "$@"
        ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
            xvfb-run -a ctest --test-dir build-asan --output-on-failure -L display "$@"
        phase_done "sanitizer tests under load, round $round"
    fi
done
