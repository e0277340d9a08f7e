#!/usr/bin/env bash
# Installs what is missing, builds the modules, makes the demo's drum loop and renders it through
# the built VST3 module: the loop cut into sixteen slices and played back by the step sequencer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
mkdir -p out
build/tools/qvtrenzo-drumloop out/drumloop.wav out/drumloop-state.xml
build/tools/qvtrenzo-render \
    --plugin build/plugin/QvTrenzo_artefacts/Release/VST3/QV-Trenzo.vst3 \
    --state out/drumloop-state.xml \
    --sample out/drumloop.wav \
    --bars 4 --bpm 120 --rate 48000 --block 512 \
    --out out/demo.wav
