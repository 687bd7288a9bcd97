#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the record book, its file layer and telvaro-book for 64-bit Windows with
# Debian's mingw-w64 toolchain (into build-mingw/), and runs the core's unit tests under
# Wine. Installs what it needs (as root, or with sudo). No display is needed.
#   TELVARO_JOBS    how many compilers run at once (default: one per processor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-mingw"
jobs=${TELVARO_JOBS:-$(nproc)}

bash "$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix wine64 googletest cmake ninja-build

toolchain="$root/cmake/mingw-w64.cmake"

# GoogleTest from Debian's sources, built by the same toolchain.
gtest_prefix="$build/googletest"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build/googletest-build" -j "$jobs"
  cmake --install "$build/googletest-build" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_WERROR=ON -DTELVARO_BUILD_SHELL=OFF \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
cmake --build "$build" -j "$jobs" --target telvaro-book telvaro_core_tests

# A Wine of its own in the build folder: nothing of the user's, no display.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# Wine hands Unix arguments over in the Unix locale's encoding: UTF-8, whatever this
# machine's language.
export LC_ALL=C.UTF-8
"$wine" "$build/cli/telvaro-book.exe" --version
# A book with Turkish letters in its name, in a folder with spaces, made, copied and read
# back through the wide command line.
books="$build/wine-books/Kaza Defterlerim"
rm -rf "$build/wine-books"
mkdir -p "$books"
win=$("$wine" winepath -w "$books" 2>/dev/null | tr -d '\r')
first="$win\\Kaza Defterim ğüşıöç.nmz"
second="$win\\İkinci Defter.nmz"
printf 'gizli\n' | "$wine" "$build/cli/telvaro-book.exe" new "$first"
printf 'gizli\n' | "$wine" "$build/cli/telvaro-book.exe" copy "$first" "$second"
cmp "$books/Kaza Defterim ğüşıöç.nmz" "$books/İkinci Defter.nmz"
shown=$(printf 'gizli\n' | "$wine" "$build/cli/telvaro-book.exe" show "$second" | tr -d '\r')
case "$shown" in
  *'"records":'*) echo "telvaro-book.exe made, copied and read \"$second\"" ;;
  *) echo "telvaro-book.exe show gave: $shown" >&2; exit 1 ;;
esac
# The test program itself, so that its own count of passed and failed tests shows.
"$wine" "$build/tests/telvaro_core_tests.exe"
