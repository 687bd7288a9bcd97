# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling Qt and the window program for 64-bit Windows with Debian's mingw-w64
# toolchain. Unlike the core's toolchain file, programs link the C++ runtime as DLLs:
# Qt's DLLs and the program must share one runtime, so the runtime DLLs travel with them.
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
