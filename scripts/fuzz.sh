#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the record-file reader for SECONDS seconds with AddressSanitizer and
# UndefinedBehaviorSanitizer, in its own clang build (build-fuzz/), and prints one line:
# how many inputs ran and how many crashed. Exit status 0 when nothing crashed.
#
#   scripts/fuzz.sh 60
#
# New inputs collect in build-fuzz/fuzz-corpus; a crashing input is left in
# build-fuzz/fuzz-artifacts/ (copy it to tests/fuzz/corpus/, where the corpus test reads
# it at every test run).
set -euo pipefail

seconds=${1:-}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "kullanım: $0 SANİYE" >&2
    exit 64
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
cxx=${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$cxx" ]; then
    echo "fuzz: clang++ bulunamadı (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    exit 1
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_BUILD_SHELL=OFF -DTELVARO_BUILD_TESTS=ON \
        >"$build/fuzz-configure.log" 2>&1 || { cat "$build/fuzz-configure.log" >&2; exit 1; }
fi
cmake --build "$build" --target fuzz_reader -j "$(nproc)" >"$build/fuzz-build.log" 2>&1 ||
    { tail -50 "$build/fuzz-build.log" >&2; exit 1; }

work=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
log=$build/fuzz.log
mkdir -p "$work" "$artifacts"
seeds=("$root/tests/fuzz/corpus")

set +e
"$build/tests/fuzz/fuzz_reader" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=32 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" >"$log" 2>&1
status=$?
set -e

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ -z "$execs" ]; then
    execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
fi
crashes=$(find "$artifacts" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
    -newer "$build/fuzz-build.log" | wc -l)
echo "fuzz_reader: ${execs:-0} execs in ${seconds}s, crashes: $crashes, exit $status (log: $log)"
if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    grep -m1 -E 'ERROR|reader fault|SUMMARY' "$log" >&2 || true
    exit 1
fi
