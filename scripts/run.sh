#!/usr/bin/env bash
# Installs what Telvaro needs, builds it and starts it (any arguments go to the program,
# for example a record file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target telvaro
exec ./build/shell/telvaro "$@"
