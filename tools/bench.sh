#!/usr/bin/env bash
# Builds the benchmark and runs it, under xvfb-run when there is no display and it is installed,
# so that the editor's figures count real paints. With --profile, records the heavy row at 512-sample blocks
# with perf (installing Debian's linux-perf first when perf is missing; only this script needs
# it) and prints the ten functions with the most self time. Other arguments go to the benchmark.
#
#   bash tools/bench.sh                          # the whole table
#   bash tools/bench.sh --only heavy --rounds 9  # fewer rows, more rounds
#   bash tools/bench.sh --profile                # top ten of the heavy row
#   QV_CORES=7 bash tools/bench.sh               # pinned to a quiet core
set -euo pipefail
cd "$(dirname "$0")/.."

pin=()
if [[ -n "${QV_CORES:-}" ]]; then pin=(taskset -c "$QV_CORES"); fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target qvtrenzo-bench

if [[ "${1:-}" != "--profile" ]]; then
    # The editor's message-thread figure counts real paints only on a display: without one, a
    # virtual X server stands in when it is installed.
    display=()
    if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run > /dev/null 2>&1; then display=(xvfb-run -a); fi
    exec "${display[@]}" "${pin[@]}" build/bench/qvtrenzo-bench "$@"
fi

if ! command -v perf > /dev/null 2>&1; then
    source tools/apt-lock-wait.sh
    export DEBIAN_FRONTEND=noninteractive
    apt_get update
    apt_get install -y --no-install-recommends linux-perf
fi

data="build/bench/heavy-512.perf.data"
# The first seconds make and load the bench sample; perf starts after them (-D, in ms) and the
# long run leaves the processing thread alone in the profile. The reference is left out. The
# software clock samples where a virtual machine offers no hardware counters.
# The benchmark exits with 2 while a target is missed; the profile is wanted all the same.
"${pin[@]}" perf record -e cpu-clock -D 2500 -F 4000 -o "$data" build/bench/qvtrenzo-bench --only heavy \
    --block 512 --seconds 1500 --rounds 1 --no-load-timing --no-reference || true
echo "top ten by self time:"
perf report -i "$data" --no-children --sort symbol --stdio 2> /dev/null \
    | grep -E '^ +[0-9.]+%' | head -n 10 | sed -E 's/[ -]+$//' || true
