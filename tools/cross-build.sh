#!/usr/bin/env bash
# Builds the modules and the render host for other targets than the build machine's own:
#   win64    Windows x86-64 (mingw-w64)     -> build-win64/
#   win32    Windows i386 (mingw-w64)       -> build-win32/
#   linux32  Linux i386 (gcc -m32)          -> build-linux32/
#   all      the three of them
# Installs what is missing (run as root), builds the static third-party libraries the Windows
# targets need from Debian's own source packages into .cache/cross/<target>/prefix (reused by later
# runs), then configures and builds each target in its own folder.
# QV_JOBS sets the number of parallel jobs (default: the processor count, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=$root/.cache/cross
debian_juce=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
cpus=$(nproc 2>/dev/null || echo 2)
jobs=${QV_JOBS:-$((cpus < 8 ? cpus : 8))}

source tools/cross-targets.sh "$@"
source tools/apt-lock-wait.sh
source tools/phase-times.sh

# --- packages ------------------------------------------------------------------------------------
install_packages() {
  local packages=(build-essential cmake ninja-build pkg-config dpkg-dev xz-utils file
                  juce-modules-source fst-dev xvfb xauth)
  local t
  for t in "${targets[@]}"; do
    case $t in
      win64) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine64) ;;
      win32) packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev) ;;
      linux32)
        # Debian's own i386 libraries, through multiarch.
        packages+=(g++-multilib qemu-user-static
                   libfreetype-dev:i386 libasound2-dev:i386 libflac-dev:i386 libvorbis-dev:i386
                   libogg-dev:i386 libpng-dev:i386 libjpeg-dev:i386 zlib1g-dev:i386) ;;
    esac
  done
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  command -v npm >/dev/null 2>&1 || missing+=(npm)   # as in install-deps.sh
  ((${#missing[@]})) || return 0
  export DEBIAN_FRONTEND=noninteractive
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
}

# --- Debian source packages, through an apt configuration of our own -----------------------------
# The machine's sources list stays as it is: deb-src lines, index lists and downloads all live
# under .cache/cross/apt.
apt_src() {
  local dir=$cache/apt tool=$1; shift
  [[ $tool != apt-get ]] || tool=apt_get   # a second cross-build may hold these lists' lock
  "$tool" -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
          -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" \
          -o APT::Sandbox::User=root "$@"
}

prepare_apt_src() {
  local dir=$cache/apt codename
  [[ -f $dir/updated ]] && return 0
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  cat >"$dir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
EOF
  apt_src apt-get update
  touch "$dir/updated"
}

# Unpacks a source package (Debian's patches applied) once; prints its folder.
source_dir() {
  local pkg=$1 src=$cache/src found
  mkdir -p "$src"
  found=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [[ -z $found ]]; then
    prepare_apt_src >&2
    if ! (cd "$src" && apt_src apt-get source --only-source "$pkg" >&2); then
      # A mirror can lack the newest update's files: fall back through the older versions.
      local v
      for v in $(apt_src apt-cache showsrc --only-source "$pkg" | awk '/^Version:/ {print $2}' | sort -Vru); do
        (cd "$src" && apt_src apt-get source --only-source "$pkg=$v" >&2) && break
      done
    fi
    found=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  [[ -n $found ]] || { echo "cross-build: could not unpack the source package $pkg" >&2; exit 1; }
  echo "$found"
}

# --- static third-party libraries for the Windows targets ----------------------------------------
toolchain_for() {
  case $1 in
    win64) echo "$root/cmake/toolchains/mingw-w64-x86_64.cmake" ;;
    win32) echo "$root/cmake/toolchains/mingw-w64-i686.cmake" ;;
    linux32) echo "$root/cmake/toolchains/linux-i386.cmake" ;;
  esac
}

# build_lib TARGET SOURCE-PACKAGE NAME [CMAKE OPTIONS...]
build_lib() {
  local target=$1 pkg=$2 name=$3; shift 3
  local prefix=$cache/$target/prefix stamp=$cache/$target/stamps/$name
  [[ -f $stamp ]] && return 0
  local src bld=$cache/$target/build/$name
  src=$(source_dir "$pkg")
  rm -rf "$bld"
  mkdir -p "$bld"
  cmake -S "$src" -B "$bld" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$(toolchain_for "$target")" -DQV_CROSS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$bld.log" 2>&1 \
    && cmake --build "$bld" -j "$jobs" >>"$bld.log" 2>&1 \
    && cmake --install "$bld" >>"$bld.log" 2>&1 \
    || { echo "cross-build: building $name for $target failed; see $bld.log" >&2; tail -30 "$bld.log" >&2; exit 1; }
  mkdir -p "$(dirname "$stamp")"
  touch "$stamp"
}

build_windows_libs() {
  local target=$1 src
  local prefix=$cache/$target/prefix
  build_lib "$target" libogg ogg -DINSTALL_DOCS=OFF
  build_lib "$target" libvorbis vorbis
  build_lib "$target" flac flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF
  # Without FLAC__NO_DLL the headers declare every function as imported from a DLL.
  grep -q FLAC__NO_DLL "$prefix/lib/pkgconfig/flac.pc" \
    || sed -i 's|^Cflags: \(.*\)$|Cflags: \1 -DFLAC__NO_DLL|' "$prefix/lib/pkgconfig/flac.pc"
  build_lib "$target" libpng1.6 png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  if [[ ! -f $cache/$target/stamps/jpeg ]]; then
    build_lib "$target" libjpeg-turbo jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
      -DWITH_SIMD=OFF -DWITH_JAVA=OFF
    # JUCE includes jpeglib.h inside a namespace, after windows.h has declared its own boolean:
    # the library's own boolean must then be declared there too, and it asks for the internal
    # header (it defines JPEG_INTERNALS).
    src=$(source_dir libjpeg-turbo)
    cp "$src/jpegint.h" "$prefix/include/"
    cat >>"$prefix/include/jconfig.h" <<'EOF'

/* Added by QV-Trenzo's cross build: declared wherever the header is included. */
#ifndef HAVE_BOOLEAN
#define HAVE_BOOLEAN
#endif
typedef unsigned char boolean;
EOF
  fi
}

# --- JUCE for 32-bit targets ---------------------------------------------------------------------
# Debian's JUCEConfigVersion.cmake refuses 32-bit consumers. The wrapper holds Debian's config (its
# module folder replaced when a patched copy is used) and a version file without that test.
make_juce_wrapper() {
  local dir=$1 modules=$2
  mkdir -p "$dir"
  sed -e "s|\${CMAKE_CURRENT_LIST_DIR}/LV2_HELPER.cmake|$debian_juce/LV2_HELPER.cmake|" \
      -e "s|/usr/share/juce/modules|$modules|g" \
      "$debian_juce/JUCEConfig.cmake" >"$dir/JUCEConfig.cmake"
  cat >"$dir/JUCEConfigVersion.cmake" <<'EOF'
set(PACKAGE_VERSION "7.0.5")
if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    set(PACKAGE_VERSION_EXACT TRUE)
endif()
EOF
}

# i686 mingw: JUCE swaps mingw's __uuidof for a template of its own there, whose specialisations
# for the accessibility interfaces (declared in a nested namespace) GCC rejects; mingw's own
# __uuidof, which JUCE uses on x86-64, works for i686 as well. Patched in a copy in the build
# folder, never in the installed package.
patched_modules_for_win32() {
  local copy=$1 header
  if [[ ! -f $copy/.patched ]]; then
    rm -rf "$copy"
    mkdir -p "$(dirname "$copy")"
    cp -r /usr/share/juce/modules "$copy"
    header=$copy/juce_core/native/juce_win32_ComSmartPtr.h
    grep -qF '#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER) && ! defined (__uuidof))' "$header" \
      || { echo "cross-build: $header changed shape; the i686 patch no longer applies" >&2; exit 1; }
    sed -i 's/^#if (JUCE_MINGW && JUCE_32BIT) || (/#if (/' "$header"
    touch "$copy/.patched"
  fi
}

# --- the project ---------------------------------------------------------------------------------
build_target() {
  local target=$1 bld=$root/build-$1
  local args=(-DCMAKE_TOOLCHAIN_FILE="$(toolchain_for "$target")" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
  case $target in
    win64) args+=(-DQV_CROSS_PREFIX="$cache/$target/prefix" -DJUCE_DIR="$debian_juce") ;;
    win32)
      patched_modules_for_win32 "$bld/juce-modules"
      make_juce_wrapper "$bld/juce-config" "$bld/juce-modules"
      args+=(-DQV_CROSS_PREFIX="$cache/$target/prefix" -DJUCE_DIR="$bld/juce-config") ;;
    linux32)
      make_juce_wrapper "$bld/juce-config" /usr/share/juce/modules
      args+=(-DJUCE_DIR="$bld/juce-config") ;;
  esac
  cmake -S "$root" -B "$bld" -G Ninja "${args[@]}"
  cmake --build "$bld" -j "$jobs" --target QvTrenzo_VST3 QvTrenzo_VST qvtrenzo-render
}

install_packages
phase_done "packages"
for t in "${targets[@]}"; do
  if [[ $t == win* ]]; then
    build_windows_libs "$t"
    phase_done "$t third-party libraries"
  fi
  build_target "$t"
  phase_done "$t build"
done
