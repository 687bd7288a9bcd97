#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Telvaro needs, builds it (the window program and telvaro-book) and starts
# it. Any arguments go to the program, for example a record file to open; a relative path
# is taken from the folder the script was called from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Everything of the build runs in the source folder; the program itself keeps the
# caller's folder, so "bash scripts/run.sh kitap.nmz" opens ./kitap.nmz.
(
    cd "$root"
    bash scripts/deps.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)" --target telvaro telvaro-book
) >&2
exec "$root/build/shell/telvaro" "$@"
