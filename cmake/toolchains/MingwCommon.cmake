# Shared by the mingw-w64 toolchain files; QV_MINGW_TRIPLET names the target.
# QV_CROSS_PREFIX is where tools/cross-build.sh installed the static third-party libraries.
set(CMAKE_SYSTEM_NAME Windows)
if(QV_MINGW_TRIPLET MATCHES "^x86_64")
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
    set(CMAKE_SYSTEM_PROCESSOR x86)
endif()

set(CMAKE_C_COMPILER ${QV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${QV_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QV_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_CROSS_PREFIX)
set(QV_CROSS_PREFIX "" CACHE PATH "Prefix holding the target's static third-party libraries")

set(CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW_TRIPLET})
if(QV_CROSS_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${QV_CROSS_PREFIX}")
    # pkg-config sees only the target's .pc files, never the build machine's.
    set(ENV{PKG_CONFIG_LIBDIR} "${QV_CROSS_PREFIX}/lib/pkgconfig:/usr/${QV_MINGW_TRIPLET}/lib/pkgconfig")
    set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The modules must load on a machine with nothing but Windows itself: no MinGW runtime DLLs.
foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT " -static -static-libgcc -static-libstdc++")
endforeach()
