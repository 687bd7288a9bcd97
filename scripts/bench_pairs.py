#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Paired runs of a figure and its baseline: the backup step of a save.

A busy machine moves both the figure and its baseline, but not always together over a
whole run, so the ratio of two medians taken minutes apart says little. Here each round
runs one figure and its baseline back to back, in one process (their order at random),
and the ratio is taken per round; what is printed is the median of the rounds' ratios,
with the lowest and highest. Given several benchmark programs (e.g. two builds), the
rounds take them in turn, so that each build meets the same conditions.

    scripts/bench_pairs.py [--rounds N] BENCH_PROGRAM [BENCH_PROGRAM...]

Run from the folder the disk figures should use (scripts/bench.sh uses build-bench/).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

PAIRS = [("save, tmpfs", "BM_Write_OnSaveDocument_Shm"),
         ("save, disk", "BM_Write_OnSaveDocument_Disk"),
         ("bare file operations (floor), tmpfs", "BM_Write_BareReplace_Shm"),
         ("bare file operations (floor), disk", "BM_Write_BareReplace_Disk")]


def run_pair(program, name):
    """Wall and processor time of `name` and of its baseline, one run each."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, f"--benchmark_filter=^{name}(_NoBackup)?/",
                        "--benchmark_enable_random_interleaving=true",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        text = open(out.name).read()
    if not text:
        return None  # a build without this pair
    data = json.loads(text)
    times = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            raise SystemExit(f"{b['name']}: {b.get('error_message', '')}")
        times[b["name"].replace("/real_time", "")] = (b["real_time"], b["cpu_time"])
    if name not in times or name + "_NoBackup" not in times:
        return None  # a build without this pair
    return times[name], times[name + "_NoBackup"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    ratios = {(p, n): ([], []) for p in args.programs for _, n in PAIRS}
    for _ in range(args.rounds):
        for _, name in PAIRS:
            for program in args.programs:
                pair = run_pair(program, name)
                if pair is None:
                    continue
                (wall, cpu), (base_wall, base_cpu) = pair
                ratios[(program, name)][0].append(wall / base_wall - 1)
                ratios[(program, name)][1].append(cpu / base_cpu - 1)
    print(f"load average {', '.join(f'{x:.2f}' for x in os.getloadavg())}, "
          f"{args.rounds} paired rounds each")
    for program in args.programs:
        print(program)
        for label, name in PAIRS:
            wall, cpu = ratios[(program, name)]
            if not wall:
                continue
            print(f"  {label:38} median {100 * statistics.median(wall):+6.1f} % "
                  f"(rounds {100 * min(wall):+.1f} to {100 * max(wall):+.1f}), "
                  f"processor time {100 * statistics.median(cpu):+6.1f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
