#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (build-bench/), runs them, and prints each figure of
# the 50,000-day book beside the cost of touching the same number of bytes in memory.
# Extra arguments go to the benchmark program (e.g. --benchmark_filter=Read); TELVARO_JOBS
# says how many compilers build (default: one per processor).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
reps=${TELVARO_BENCH_REPETITIONS:-5}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTELVARO_BUILD_BENCHMARKS=ON -DTELVARO_BUILD_TESTS=OFF -DTELVARO_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" -j "${TELVARO_JOBS:-$(nproc)}" --target telvaro_bench

json="$build/bench-results.json"
# The disk files go to the build folder (a real disk, not tmpfs) unless told otherwise.
cd "$build"
# Repetitions interleaved at random, so that a figure and its baseline share the same
# conditions on a busy machine.
"$build/bench/telvaro_bench" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json "$@" >/dev/null

python3 "$root/scripts/bench_report.py" "$json"

# The recovery journal's cost on the window's thread (it needs the desktop layer, which the
# build above leaves out): run from the usual build folder when it is there, configured
# with -DTELVARO_BUILD_BENCHMARKS=ON.
if [ -x "$root/build/bench/telvaro_journal_stall" ]; then
    "$root/build/bench/telvaro_journal_stall"
fi
