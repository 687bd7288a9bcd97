#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configuring against a Qt older than the program needs stops with a message that names
# both versions; the oldest Qt it needs is accepted.
#   qt_version_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in Qt 6 package of the given version: just enough for find_package to see it.
fake_qt() {
  local dir=$work/qt-$1/lib/cmake/Qt6
  mkdir -p "$dir"
  echo 'set(Qt6_FOUND TRUE)' >"$dir/Qt6Config.cmake"
  cat >"$dir/Qt6ConfigVersion.cmake" <<VERSION
set(PACKAGE_VERSION "$1")
if(PACKAGE_FIND_VERSION AND PACKAGE_VERSION VERSION_LESS PACKAGE_FIND_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
VERSION
  echo "$dir"
}

failures=0
old=$(fake_qt 6.2.4)
if out=$(cmake -S "$src" -B "$work/build-old" -DQt6_DIR="$old" -DTELVARO_BUILD_TESTS=OFF 2>&1); then
  echo "FAIL: configuring with Qt 6.2.4 went through"
  failures=$((failures + 1))
elif ! grep -q "Telvaro needs Qt 6.4 or newer; the Qt found is 6.2.4" <<<"$out"; then
  echo "FAIL: the message does not say which Qt is needed:"
  echo "$out" | tail -20
  failures=$((failures + 1))
fi

# 6.4 itself passes the check (the stand-in then lacks the components, which is the
# next, unrelated error).
ok=$(fake_qt 6.4.0)
out=$(cmake -S "$src" -B "$work/build-ok" -DQt6_DIR="$ok" -DTELVARO_BUILD_TESTS=OFF 2>&1 || true)
if grep -q "Telvaro needs Qt" <<<"$out"; then
  echo "FAIL: Qt 6.4.0 was refused"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "Qt version check: ok"
[ "$failures" -eq 0 ]
