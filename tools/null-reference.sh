#!/usr/bin/env bash
# Renders the null cases (tools/QvNullCases) at a reference commit and at the working tree and
# subtracts them sample by sample: every residual must peak at -100 dBFS or below. The reference
# defaults to the commit that brought in the null-render tool, the last one before the engine's
# speed work; name another one as the first argument. Everything goes under build/null/: the
# reference's sources and build (build/null/ref-HASH/), its renders (kept, so a second run only
# renders the working tree) and the working tree's renders (build/null/current/).
#
#   bash tools/null-reference.sh            # against the default reference
#   bash tools/null-reference.sh 1a2b3c4    # against another commit
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
jobs="${QV_JOBS:-3}"
pin=()
if [[ -n "${QV_CORES:-}" ]]; then pin=(taskset -c "$QV_CORES"); fi

reference="${1:-$(git log --diff-filter=A --format=%H -- tools/nullrender_main.cpp | tail -n 1)}"
reference="$(git rev-parse --verify "$reference^{commit}")"
short="$(git rev-parse --short "$reference")"
root="build/null"
refdir="$root/ref-$short"

build_tool() {   # source folder, build folder
    mkdir -p "$2"
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$2/null-configure.log"
    "${pin[@]}" cmake --build "$2" -j "$jobs" --target qvtrenzo-nullrender
}

if [[ ! -f "$refdir/renders/done" ]]; then
    echo "== reference $short: sources"
    rm -rf "$refdir"
    mkdir -p "$refdir/src"
    git archive "$reference" | tar -x -C "$refdir/src"
    echo "== reference $short: build"
    build_tool "$refdir/src" "$refdir/src/build"
    echo "== reference $short: render"
    "${pin[@]}" "$refdir/src/build/tools/qvtrenzo-nullrender" --out "$refdir/renders"
    touch "$refdir/renders/done"
fi

echo "== working tree: build"
build_tool . build
echo "== working tree: render and subtract"
rm -rf "$root/current"
"${pin[@]}" build/tools/qvtrenzo-nullrender --out "$root/current" --compare "$refdir/renders"
