#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the parts of Qt that Telvaro uses (Core, Gui, Widgets, Network and the
# windows platform plugin) for 64-bit Windows, from Debian's own qt6-base source (the
# same version as the installed qt6-base-dev, whose host tools the build uses), with
# Debian's mingw-w64 toolchain. Installs into a cache outside the work tree and does
# nothing when that cache is complete, so later runs on this machine reuse it. Prints
# the install prefix on its last line.
#
#   TELVARO_CACHE   the cache folder (default: $XDG_CACHE_HOME/telvaro or ~/.cache/telvaro)
#   TELVARO_JOBS    how many compilers run at once (default: one per processor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TELVARO_JOBS:-$(nproc)}
version=6.4.2

cache=${TELVARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telvaro}

# Only what the program needs: no OpenGL, SQL, D-Bus, printing, tests or examples; the
# bundled third-party libraries; no tablet events (Debian's repacked source lacks
# wintab.h, which the platform plugin would need for them).
options=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF -DFEATURE_sql=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF
  -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_ssl=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_accessibility=ON -DFEATURE_freetype=ON
)
hash=$(printf '%s\n' "$version" "${options[@]}" "$(cat "$root/cmake/mingw-w64-qt.cmake")" |
  sha256sum | cut -c1-12)
prefix="$cache/qt-$version-mingw-$hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

bash "$root/scripts/deps.sh" g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools \
  qt6-tools-dev-tools cmake ninja-build dpkg-dev xz-utils
started=$(date +%s)

# The source, fetched with a private apt configuration that adds deb-src for the
# machine's own suite (the machine's configuration stays as it is).
src_root="$cache/src"
src="$src_root/qtbase-everywhere-src-$version"
if [ ! -f "$src/CMakeLists.txt" ]; then
  aptdir="$cache/apt"
  mkdir -p "$aptdir/lists/partial" "$aptdir/archives/partial" "$src_root"
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat >"$aptdir/sources.list" <<LIST
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
LIST
  aptopts=(-o "Dir::Etc::sourcelist=$aptdir/sources.list" -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::lists=$aptdir/lists" -o "Dir::Cache::archives=$aptdir/archives"
    -o "APT::Get::List-Cleanup=0")
  apt-get "${aptopts[@]}" update -q
  want=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  (cd "$src_root" && apt-get "${aptopts[@]}" source -q --download-only "qt6-base=$want")
  rm -rf "$src"
  orig=$(ls "$src_root"/qt6-base_*.orig.tar.xz | head -n1)
  tar -C "$src_root" -xf "$orig"
  # The orig tarball unpacks as qtbase-everywhere-src-<version>; Debian's patches
  # are not needed for a cross build.
  test -f "$src/CMakeLists.txt"
fi

build="$cache/qt-build-$hash"
mkdir -p "$build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-qt.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$build/configure.log" 2>&1 ||
  { tail -n 60 "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"
cmake --install "$build" >/dev/null
touch "$prefix/.complete"
echo "Qt for Windows built in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
