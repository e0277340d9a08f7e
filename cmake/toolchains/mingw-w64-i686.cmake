# Windows i386 with Debian's mingw-w64 cross compiler (posix threads, which std::thread needs).
set(QV_MINGW_TRIPLET i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake")

# Exports are stdcall-decorated on i386 (GetPluginFactory@0); hosts look them up undecorated.
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--kill-at")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--kill-at")
