#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, checks that the sources are formatted, builds everything
# with warnings as errors, and runs every test: the full suite, then the record book and
# its file again under AddressSanitizer and UndefinedBehaviorSanitizer, then the Debian
# package (built, checked by lintian, installed into a throwaway root and removed), then
# the core built for Windows with its tests under Wine, then the window program for Windows
# with its installer, tried under Wine, then a short fuzz run of the file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

# Layout drift and a source without its licence line fail here, before the long build.
bash scripts/format.sh
bash scripts/spdx.sh

# The benchmarks and start-up probes are built too (not run), so that they keep compiling.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_WERROR=ON \
  -DTELVARO_BUILD_BENCHMARKS=ON -DBUILD_TESTING=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/package-test.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTELVARO_SANITIZE=ON \
  -DTELVARO_BUILD_SHELL=OFF -DTELVARO_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

bash scripts/windows-core.sh
# The window program for Windows (against Qt for Windows cross-built once into a cache
# outside the tree), its portable folder and installer, tried under Wine.
bash scripts/windows-app.sh

if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 60
fi
