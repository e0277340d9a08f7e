#!/usr/bin/env bash
# Installs what building, running and testing QV-Trenzo needs on Debian 12 (run as root).
set -euo pipefail
source "$(dirname "$0")/apt-lock-wait.sh"
packages=(
  build-essential cmake ninja-build pkg-config ccache
  juce-modules-source fst-dev
  libflac-dev libvorbis-dev libogg-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxrender-dev libxcomposite-dev
  libpng-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev
  xvfb xauth
  python3
  libclang-rt-19-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm installs the font data packages. A Node.js that bundles its own npm (as NodeSource's does)
# conflicts with Debian's npm package, so it is only installed where no npm is found.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
