#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the window program, a plain Qt window beside it and the opening probe in
# Release (build-startup/), then measures offscreen: the program's start-up with no
# file against the plain window's, the opening of the 50,000-day book as a share of
# that start-up, and peak memory with that book open against the plain window's.
# Prints medians, ratios (the start-up one per paired round) and the targets, then the
# progress window's and the backups window's first openings; exits 1 when a target is
# missed. --callgrind adds the instruction counts of one start-up each.
# Options go to bench/startup/measure_startup.py (--runs N, --warmups N, --seed N);
# TELVARO_STARTUP_RUNS sets the number of counted runs too (default 21); TELVARO_JOBS how
# many compilers build (default: one per processor).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-startup"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTELVARO_BUILD_BENCHMARKS=ON -DTELVARO_BUILD_SHELL=ON >/dev/null
cmake --build "$build" -j "${TELVARO_JOBS:-$(nproc)}" --target telvaro baseline_window open_largest open_backups progress_open

status=0
python3 "$root/bench/startup/measure_startup.py" --build "$build" "$@" || status=1
# The progress window's first opening, paired against a plain window of the same make;
# run whatever the figures above said, so that every target is printed.
"$build/bench/startup/progress_open" || status=1
# The backups window of the 50,000-day book with 1,000 backups, against a plain dialog
# with a list of as many rows in the same process (medians of 5 runs).
python3 - "$build" <<'PY' || status=1
import os, statistics, subprocess, sys, tempfile
build = sys.argv[1]
with tempfile.TemporaryDirectory() as scratch:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=scratch + "/data")
    book = scratch + "/largest.nmz"
    subprocess.run([build + "/bench/startup/open_largest", "--write-book", book], env=env,
                   check=True, capture_output=True)
    runs = []
    for _ in range(5):
        out = subprocess.run([build + "/bench/startup/open_backups", book, "1000"], env=env,
                             check=True, capture_output=True, text=True).stdout
        runs.append(dict(line.split("=", 1) for line in out.split()))
window = statistics.median(int(r["window_ns"]) for r in runs) / 1e6
plain = statistics.median(int(r["plain_ns"]) for r in runs) / 1e6
ratio = statistics.median(int(r["window_ns"]) / int(r["plain_ns"]) for r in runs)
met = window < 100
print(f"backups window, {runs[0]['copies']} backups of the 50,000-day book: {window:.1f} ms "
      f"(a plain dialog with as many rows: {plain:.1f} ms, {ratio:.2f}x); "
      f"target < 100 ms: {'met' if met else 'MISSED'}")
sys.exit(0 if met else 1)
PY
exit "$status"
