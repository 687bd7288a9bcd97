#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the window program, a plain Qt window beside it and the opening probe in
# Release (build-startup/), then measures offscreen: the program's start-up with no
# file against the plain window's, the opening of the 50,000-day book as a share of
# that start-up, and peak memory with that book open against the plain window's.
# Prints medians, ratios (the start-up one per paired round) and the targets; exits 1
# when a target is missed. --callgrind adds the instruction counts of one start-up each.
# Options go to bench/startup/measure_startup.py (--runs N, --warmups N, --seed N);
# TELVARO_STARTUP_RUNS sets the number of counted runs too (default 21).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-startup"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTELVARO_BUILD_BENCHMARKS=ON -DTELVARO_BUILD_SHELL=ON >/dev/null
cmake --build "$build" --target telvaro baseline_window open_largest open_backups progress_open

python3 "$root/bench/startup/measure_startup.py" --build "$build" "$@"
# The progress window's first opening, paired against a plain window of the same make.
"$build/bench/startup/progress_open"
