#!/usr/bin/env bash
# Tests what tools/cross-build.sh built, as far as this machine can run it:
#   win64    the Windows x86-64 modules under wine64: the demo render of each (VST3 and VST2) within
#            0.1 dB of the native render per channel, the same identity and parameters as the
#            native module, a state round trip; then the file check below
#   linux32  the same for the Linux i386 modules under qemu-i386-static
#   win32    the file check only (32-bit Windows programs can't run here): PE format, exports,
#            imports only from Windows system DLLs, both modules present
#   all      the three of them
# Builds the native modules first (incremental), for the reference render.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

source tools/cross-targets.sh "$@"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

artefacts() { echo "$root/build-$1/plugin/QvTrenzo_artefacts/Release"; }
render_args=(--bars 4 --bpm 120 --rate 48000 --block 512)

# --- rendering and checking through a foreign render host ----------------------------------------
# The peak and RMS lines of two renders, channel by channel, within 0.1 dB; silence never passes.
compare_levels() {
  local label=$1 reference=$2 candidate=$3
  if awk -v label="$label" '
      function db(x) { return x > 0 ? 20 * log(x) / log(10) : -999 }
      FNR == 1 { file++ }
      { sub(/\r$/, "") }   # the level lines end in CR LF on every platform (juce::newLine)
      $1 == "left" || $1 == "right" {
        # "left  peak  -3.10 dBFS (0.699842)  RMS  -15.20 dBFS (0.173780)"
        n = 0
        for (i = 1; i <= NF; i++) if ($i ~ /^\([0-9.]+\)$/) { v = substr($i, 2, length($i) - 2); level[file, $1, n++] = v }
      }
      END {
        bad = 0
        split("left right", chans, " ")
        for (c = 1; c <= 2; c++) for (k = 0; k < 2; k++) {
          a = level[1, chans[c], k]; b = level[2, chans[c], k]
          what = (k == 0 ? "peak" : "RMS")
          if (a == "" || b == "" || a + 0 <= 0) { printf "%s: %s %s missing or silent\n", label, chans[c], what; bad = 1; continue }
          d = db(b) - db(a)
          printf "%s: %s %s %.2f dBFS, native %.2f dBFS (%+.3f dB)\n", label, chans[c], what, db(b), db(a), d
          if (d > 0.1 || d < -0.1) bad = 1
        }
        exit bad
      }' "$reference" "$candidate"; then
    pass "$label render within 0.1 dB of the native render"
  else
    fail "$label render differs from the native render by more than 0.1 dB"
  fi
}

# run_foreign TARGET ARGS...: the target's render host, under wine64 or qemu. Windows ends its
# lines with CR LF: callers strip the CR.
run_foreign() {
  local target=$1; shift
  case $target in
    win64) WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
             xvfb-run -a /usr/lib/wine/wine64 "$root/build-win64/tools/qvtrenzo-render.exe" "$@" ;;
    linux32) qemu-i386-static -L / "$root/build-linux32/tools/qvtrenzo-render" "$@" ;;
  esac
}

# A path as the foreign render host sees it.
foreign_path() {
  case $1 in
    win64) local p=${2//\//\\}; echo "Z:$p" ;;
    *) echo "$2" ;;
  esac
}

test_running_target() {
  local target=$1 native=$root/build/plugin/QvTrenzo_artefacts/Release dir
  dir=$(artefacts "$target")
  work=$root/build-$target/cross-test
  rm -rf "$work/out"
  mkdir -p "$work/out"
  "$root/build/tools/qvtrenzo-drumloop" "$work/out/drumloop.wav" "$work/out/drumloop-state.xml" >/dev/null

  local vst3 vst2
  case $target in
    win64)
      vst3=$dir/VST3/QV-Trenzo.vst3/Contents/x86_64-win/QV-Trenzo.vst3   # JUCE's Windows host wants the DLL
      vst2=$dir/VST/QV-Trenzo.dll ;;
    linux32)
      # JUCE's host looks for Contents/<uname -m>-linux, which is i686 under qemu.
      rm -rf "$work/QV-Trenzo.vst3"
      cp -r "$dir/VST3/QV-Trenzo.vst3" "$work/"
      ln -s i386-linux "$work/QV-Trenzo.vst3/Contents/i686-linux"
      vst3=$work/QV-Trenzo.vst3
      vst2=$dir/VST/QV-Trenzo.so ;;
  esac

  local format module reference
  for format in VST3 VST2; do
    if [[ $format == VST3 ]]; then module=$vst3; reference=$native/VST3/QV-Trenzo.vst3
    else module=$vst2; reference=$native/VST/QV-Trenzo.so; fi
    local label="$target $format" out=$work/out/$format
    local input=(--state "$work/out/drumloop-state.xml" --sample "$work/out/drumloop.wav")
    local foreign_input=(--state "$(foreign_path "$target" "$work/out/drumloop-state.xml")"
                         --sample "$(foreign_path "$target" "$work/out/drumloop.wav")")

    render_both "$label" "$reference" "$module" "$out" "$work/out/drumloop.wav"

    "$root/build/tools/qvtrenzo-render" --plugin "$reference" "${input[@]}" --check >"$out-check-native.txt"
    if run_foreign "$target" --plugin "$(foreign_path "$target" "$module")" "${foreign_input[@]}" --check \
         2>"$out.err" | tr -d '\r' >"$out-check.txt"; then
      pass "$label state round trip ($(grep '^state round trip' "$out-check.txt"))"
    else
      fail "$label state round trip:"; cat "$out-check.txt" "$out.err" >&2
    fi
    if diff <(grep -E '^(identity|parameter) ' "$out-check-native.txt") \
            <(grep -E '^(identity|parameter) ' "$out-check.txt") >"$out-check.diff"; then
      pass "$label identity and $(grep -c '^parameter ' "$out-check.txt") parameters in order, as native"
    else
      fail "$label identity or parameters differ from the native module:"; head -20 "$out-check.diff" >&2
    fi
  done

  # The loop in the other formats the instrument reads through libraries of the platform (MP3 is
  # JUCE's own decoder, and nothing here encodes it): a missing codec renders silence.
  local ext
  for ext in aiff flac ogg; do
    "$root/build/tools/qvtrenzo-drumloop" "$work/out/drumloop.$ext" >/dev/null
    render_both "$target VST3, $ext sample" "$native/VST3/QV-Trenzo.vst3" "$vst3" "$work/out/VST3-$ext" \
      "$work/out/drumloop.$ext"
  done

  [[ $target != linux32 ]] || test_lying_chunk "$target" "$vst3" "$vst2"
}

# A valid WAV followed by a chunk declaring 0xFFFFFFF0 bytes, the RIFF size grown to cover it: a
# reader that allocated what the chunk declares would crash a 32-bit host. The render must end.
test_lying_chunk() {
  local target=$1 vst3=$2 vst2=$3 lying=$work/out/lying.wav size
  cp "$work/out/drumloop.wav" "$lying"
  printf 'smpl\xf0\xff\xff\xff' >>"$lying"
  head -c 60 /dev/zero >>"$lying"
  size=$(( $(stat -c %s "$lying") - 8 ))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) $(((size >> 8) & 255)) $(((size >> 16) & 255)) $(((size >> 24) & 255)))" |
    dd of="$lying" bs=1 seek=4 conv=notrunc status=none
  local module label
  for module in "$vst3" "$vst2"; do
    label="$target ${module##*/} with a chunk declaring 4 GB"
    if run_foreign "$target" --plugin "$(foreign_path "$target" "$module")" \
         --state "$(foreign_path "$target" "$work/out/drumloop-state.xml")" --sample "$(foreign_path "$target" "$lying")" \
         "${render_args[@]}" --out "$(foreign_path "$target" "$work/out/lying-render.wav")" >"$work/out/lying.txt" 2>&1; then
      pass "$label: rendered, the file refused"
    else
      fail "$label: the render host failed:"; cat "$work/out/lying.txt" >&2
    fi
  done
}

# render_both LABEL NATIVE-MODULE FOREIGN-MODULE OUT-BASE SAMPLE: the demo state with SAMPLE, rendered
# natively and by the foreign render host, compared.
render_both() {
  local label=$1 reference=$2 module=$3 out=$4 sample=$5 state=$work/out/drumloop-state.xml
  "$root/build/tools/qvtrenzo-render" --plugin "$reference" --state "$state" --sample "$sample" \
    "${render_args[@]}" --out "$out-native.wav" >"$out-native.txt"
  if run_foreign "$target" --plugin "$(foreign_path "$target" "$module")" \
       --state "$(foreign_path "$target" "$state")" --sample "$(foreign_path "$target" "$sample")" \
       "${render_args[@]}" --out "$(foreign_path "$target" "$out.wav")" 2>"$out.err" | tr -d '\r' >"$out.txt"; then
    compare_levels "$label" "$out-native.txt" "$out.txt"
  else
    fail "$label render failed:"; cat "$out.txt" "$out.err" >&2
  fi
}

# --- the built files themselves ------------------------------------------------------------------
windows_system_dlls=" advapi32.dll comctl32.dll comdlg32.dll d2d1.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll"
windows_system_dlls+=" kernel32.dll msvcrt.dll ole32.dll oleaut32.dll opengl32.dll rpcrt4.dll shell32.dll"
windows_system_dlls+=" shlwapi.dll user32.dll version.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll "

check_windows_files() {
  local target=$1 dir objdump format arch
  dir=$(artefacts "$target")
  case $target in
    win64) objdump=x86_64-w64-mingw32-objdump; format=pei-x86-64; arch=x86_64-win ;;
    win32) objdump=i686-w64-mingw32-objdump; format=pei-i386; arch=x86-win ;;
  esac
  local vst3=$dir/VST3/QV-Trenzo.vst3/Contents/$arch/QV-Trenzo.vst3 vst2=$dir/VST/QV-Trenzo.dll
  [[ ! -e $dir/VST/libQV-Trenzo.dll ]] || fail "$target VST2 module carries a lib prefix"

  local module exports
  for module in "$vst3" "$vst2"; do
    local label="$target ${module#"$dir"/}"
    if [[ ! -f $module ]]; then fail "$label missing"; continue; fi
    if $objdump -f "$module" | grep -q "file format $format\$"; then pass "$label is $format"
    else fail "$label is not $format: $($objdump -f "$module" | grep 'file format')"; fi

    # 32-bit VST2 hosts may still look for the old entry point's name.
    if [[ $module == "$vst3" ]]; then exports="GetPluginFactory InitDll ExitDll"
    elif [[ $target == win32 ]]; then exports="VSTPluginMain main"
    else exports="VSTPluginMain"; fi
    local table name missing=""
    # The name pointer table: "[   0] +base[   1] 0000 GetPluginFactory".
    table=$($objdump -p "$module" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed 1d | awk '{print $NF}')
    for name in $exports; do grep -qx "$name" <<<"$table" || missing+=" $name"; done
    if [[ -z $missing ]]; then pass "$label exports $exports"; else fail "$label lacks the exports$missing (has: $(echo $table))"; fi

    local dll foreign=""
    for dll in $($objdump -p "$module" | awk '/DLL Name:/ {print tolower($3)}'); do
      [[ $windows_system_dlls == *" $dll "* || $dll == api-ms-win-* ]] || foreign+=" $dll"
    done
    if [[ -z $foreign ]]; then pass "$label imports only Windows system DLLs"; else fail "$label imports$foreign"; fi
  done
}

for t in "${targets[@]}"; do
  case $t in
    win64|linux32)
      [[ -x build/tools/qvtrenzo-render ]] || bash tools/build.sh
      test_running_target "$t" ;;
  esac
  case $t in
    win64|win32) check_windows_files "$t" ;;
    linux32)
      for f in "$(artefacts linux32)/VST3/QV-Trenzo.vst3/Contents/i386-linux/QV-Trenzo.so" "$(artefacts linux32)/VST/QV-Trenzo.so"; do
        if file -L "$f" | grep -q 'ELF 32-bit LSB shared object, Intel 80386'; then pass "linux32 ${f##*/Release/} is an i386 shared object"
        else fail "linux32 ${f##*/Release/}: $(file -L "$f" 2>&1)"; fi
      done ;;
  esac
done

if ((failures)); then echo "test-cross: $failures failed" >&2; exit 1; fi
echo "test-cross: all passed"
