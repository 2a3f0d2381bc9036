# Cross-builds 64-bit Windows programs with Debian's MinGW-w64 compilers, in their POSIX threads
# variant, which gives the C++ standard library its threads, mutexes and condition variables.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VC_MINGW_PREFIX}-windres)

# Libraries and headers come only from the MinGW sysroot, never from the host's /usr/include;
# programs (the build's own tools) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${VC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs are run, and listed, through Wine.
find_program(VC_WINE64 wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VC_WINE64})
