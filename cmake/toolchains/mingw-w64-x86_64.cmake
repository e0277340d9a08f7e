# Windows x86-64 with Debian's mingw-w64 cross compiler (posix threads, which std::thread needs).
set(QV_MINGW_TRIPLET x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake")
