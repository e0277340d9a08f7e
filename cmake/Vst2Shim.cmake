# JUCE's VST2 client and host include "pluginterfaces/vst2.x/aeffect(x).h". We answer those names
# with fst, the free reimplementation of the interface, adjusted where JUCE needs more than fst
# knows:
# - fst declares the speaker array of its speaker-arrangement struct open-ended, while JUCE
#   allocates and writes eight entries: the array is sized 8.
# - fst leaves the output-pin flags at 0, so hosts would see inactive mono pins instead of one
#   stereo output: they get their values.
# - fst's pin-properties struct stops after the short label, while hosts pass the full 128 bytes
#   (a 48-byte reserved tail follows) and JUCE copies a terminated short label one byte past 8:
#   the struct gets its tail.
# - fst's notes to its own developers ("#warning document origin of ...") are left out: every
#   build would print them for each source that includes the header.
# Files are written only when their content changes: rewriting them would rebuild the VST2 wrapper.
function(qv_write_if_changed path content)
    if(EXISTS "${path}")
        file(READ "${path}" current)
        if(current STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${content}")
endfunction()

# Replaces `from` by `to` in the variable named `var`, failing when fst.h no longer holds `from`.
function(qv_shim_replace var from to)
    string(FIND "${${var}}" "${from}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "fst.h changed shape: '${from}' was not found")
    endif()
    string(REPLACE "${from}" "${to}" replaced "${${var}}")
    set(${var} "${replaced}" PARENT_SCOPE)
endfunction()

function(qv_make_vst2_shim dir)
    set(out "${dir}/pluginterfaces/vst2.x")
    # The header is the build machine's, also when cross-compiling: it holds declarations only.
    find_file(QV_FST_HEADER fst.h PATHS /usr/include/pluginterfaces/fst NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QV_FST_HEADER)
        message(FATAL_ERROR "fst.h not found: install the Debian package fst-dev")
    endif()

    file(READ "${QV_FST_HEADER}" adjusted)
    qv_shim_replace(adjusted "t_fstSpeakerProperties speakers[]" "t_fstSpeakerProperties speakers[8]")
    qv_shim_replace(adjusted "FST_FLAG_UNKNOWN(PinIsActive)" "FST_FLAG(PinIsActive, 0)")
    qv_shim_replace(adjusted "FST_FLAG_UNKNOWN(PinIsStereo)" "FST_FLAG(PinIsStereo, 1)")
    qv_shim_replace(adjusted "FST_FLAG_UNKNOWN(PinUseSpeaker)" "FST_FLAG(PinUseSpeaker, 2)")
    qv_shim_replace(adjusted "char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);"
                             "char shortLabel[8];\n  char future[48];\n} FST_UNKNOWN(t_fstPinProperties);")
    string(REGEX REPLACE "\n# *warning [^\n]*" "" adjusted "${adjusted}")

    qv_write_if_changed("${out}/fst.h" "${adjusted}")
    foreach(name aeffect.h aeffectx.h)
        # fst marks the names it hasn't confirmed as deprecated; JUCE's wrapper uses them all, which
        # only buries real warnings.
        qv_write_if_changed("${out}/${name}"
            "#pragma once\n#define FST2VST 1\n#define FST_DONT_DEPRECATE_UNKNOWN 1\n#include \"fst.h\"\n")
    endforeach()
endfunction()
