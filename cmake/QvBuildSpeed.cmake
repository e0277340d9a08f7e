# How our own targets compile quickly. Nearly every source includes the JUCE module headers, whose
# parsing is most of a translation unit's cost, so:
# - our larger targets precompile those headers once (QV_PRECOMPILE_HEADERS);
# - the shared code and the harness compile in unity batches, which also pays once a batch for the
#   template instantiations the JUCE headers leave to every translation unit (QV_UNITY_BUILD).
#   A batch would hide a source that leans on an include of a neighbour, so the sanitizer build
#   compiles one file at a time and the test command catches such a source on every run. The tests
#   stay one file at a time everywhere: their many file-local helpers would share names in a batch.
# The JUCE module sources and the plug-in wrappers compile as JUCE lays them out.
option(QV_PRECOMPILE_HEADERS "Precompile the JUCE headers (and GoogleTest's) in our own targets" ON)
if(QV_SANITIZE)
    option(QV_UNITY_BUILD "Compile the shared code, the harness and the tools in unity batches" OFF)
else()
    option(QV_UNITY_BUILD "Compile the shared code, the harness and the tools in unity batches" ON)
endif()
# 0 puts each target's sources into one batch: a quick way to see every name two sources share.
set(QV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

set(QV_JUCE_PRECOMPILED
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_dsp/juce_dsp.h>)

# GCC 12 warns (-Wdangling-pointer) where JUCE's ListenerList keeps the address of its local
# iterator while it calls the listeners, which it takes back before returning; the warning shows in
# nearly every JUCE module source. It is turned off for those sources only: our own code keeps it.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wdangling-pointer QV_HAS_DANGLING_POINTER_WARNING)
set(QV_JUCE_SOURCE_WARNING_OPTIONS)
if(QV_HAS_DANGLING_POINTER_WARNING)
    list(APPEND QV_JUCE_SOURCE_WARNING_OPTIONS -Wno-dangling-pointer)
endif()

# qv_fast_build(TARGET [PCH | PCH_GTEST | PCH_FROM other] [UNITY]): the JUCE headers precompiled for
# the target (PCH_GTEST adds GoogleTest's) or taken from another target, which must be compiled with
# the same position independence (-fPIC or -fPIE) for GCC to accept its header; UNITY batches the
# target's own sources. Small targets are quicker without a header of their own.
function(qv_fast_build target)
    cmake_parse_arguments(arg "PCH;PCH_GTEST;UNITY" "PCH_FROM" "" ${ARGN})
    if(QV_PRECOMPILE_HEADERS)
        if(arg_PCH_FROM)
            target_precompile_headers(${target} REUSE_FROM ${arg_PCH_FROM})
        elseif(arg_PCH)
            target_precompile_headers(${target} PRIVATE ${QV_JUCE_PRECOMPILED})
        elseif(arg_PCH_GTEST)
            target_precompile_headers(${target} PRIVATE ${QV_JUCE_PRECOMPILED} <gtest/gtest.h> <gmock/gmock.h>)
        endif()
    endif()
    # The JUCE module sources a target carries compile alone and without our prefix header; in the
    # sanitizer build unoptimised (see the top CMakeLists.txt).
    file(GLOB juce_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_source_files_properties(${juce_sources} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    set(juce_options ${QV_JUCE_SOURCE_WARNING_OPTIONS})
    if(QV_SANITIZE)
        list(APPEND juce_options -O0)
    endif()
    if(juce_options)
        set_source_files_properties(${juce_sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${juce_options}")
    endif()
    if(QV_UNITY_BUILD AND arg_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
    endif()
endfunction()
