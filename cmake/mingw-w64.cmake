# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain (the POSIX thread
# model, which std::thread and std::mutex need). Programs built with it run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TELVARO_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TELVARO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TELVARO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TELVARO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TELVARO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries go into each program, so that it runs without them beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs the test programs through Wine.
find_program(TELVARO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TELVARO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TELVARO_WINE})
endif()
