#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark figures of the 50,000-day book beside their baselines.

Reads Google Benchmark's JSON output. Each figure is paired with the two baselines
that touch the same number of bytes (its "bytes" counter): a read-sum over a buffer and
a memcpy between two buffers. The ratio to the read-sum is the one the targets use
(at most 3 times the cost of reading the same bytes from memory); it is given for the
wall-clock time and, because a busy machine stretches wall-clock times, for the
processor time of the benchmark's own thread as well.
"""
import json
import sys

TARGET = 3.0
# Figures held to a tighter bound than TARGET.
TARGETS = {"Read_OnOpenDocument": 2.0}
# A save's backup step: the save with the backup against the same save without, in the
# same run; the step may add at most this share.
BACKUP_STEP_TARGET = 0.10
BACKUP_PAIRS = [("tmpfs (/dev/shm)", "BM_Write_OnSaveDocument_Shm"),
                ("disk", "BM_Write_OnSaveDocument_Disk")]
# The same with the bare file operations alone: what keeping the newest replaced versions
# costs by itself, under any backup step (no target of its own).
FLOOR_PAIRS = [("tmpfs (/dev/shm)", "BM_Write_BareReplace_Shm"),
               ("disk", "BM_Write_BareReplace_Disk")]
UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def main(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    reps = 1
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            print(f"{b['name']}: ERROR {b.get('error_message', '')}")
            continue
        # Medians of the repetitions when there are repetitions, else the single run.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        reps = max(reps, int(b.get("repetitions", 1)))
        name = b.get("run_name", b["name"]).replace("/real_time", "")
        unit = UNIT_US[b["time_unit"]]
        runs[name] = (b["real_time"] * unit, b["cpu_time"] * unit, int(b.get("bytes", 0)))

    base = {}
    for name, (wall, cpu, n) in runs.items():
        if name.startswith("BM_Baseline_"):
            kind = name[len("BM_Baseline_"):].split("/")[0]
            base[(kind, n)] = (wall, cpu)

    ctx = data.get("context", {})
    print(f"{ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, "
          f"load average {', '.join(f'{x:.2f}' for x in ctx.get('load_avg', []))}, "
          f"medians of {reps} runs")
    print()
    head = (f"{'figure':36} {'bytes':>9} {'wall':>10} {'cpu':>10} | {'read-sum':>8} "
            f"{'ratio':>6} {'cpu':>6} | {'memcpy':>8} {'ratio':>6} | target")
    print(head)
    print("-" * len(head))
    for name, (wall, cpu, n) in sorted(runs.items()):
        if name.startswith("BM_Baseline_"):
            continue
        rs_wall, rs_cpu = base.get(("ReadSum", n), (float("nan"), float("nan")))
        mc_wall, _ = base.get(("Memcpy", n), (float("nan"), float("nan")))
        r_wall, r_cpu, r_mc = wall / rs_wall, cpu / rs_cpu, wall / mc_wall
        target = TARGETS.get(name[3:], TARGET)
        verdict = f"within {target:g}x" if r_wall <= target else f"over {target:g}x"
        print(f"{name[3:]:36} {n:>9} {wall:>8.1f}us {cpu:>8.1f}us | {rs_wall:>6.1f}us "
              f"{r_wall:>6.2f} {r_cpu:>6.2f} | {mc_wall:>6.1f}us {r_mc:>6.2f} | {verdict}")
    print()
    for label, name in BACKUP_PAIRS:
        with_backup, without = runs.get(name), runs.get(name + "_NoBackup")
        if not with_backup or not without:
            continue
        share_wall = with_backup[0] / without[0] - 1
        share_cpu = with_backup[1] / without[1] - 1
        verdict = "met" if share_wall < BACKUP_STEP_TARGET else "MISSED"
        print(f"backup step of a save, {label}: {with_backup[0]:.1f} against {without[0]:.1f} us, "
              f"{100 * share_wall:+.1f} % (processor time {100 * share_cpu:+.1f} %); "
              f"target < {100 * BACKUP_STEP_TARGET:.0f} %: {verdict}")
    for label, name in FLOOR_PAIRS:
        with_backup, without = runs.get(name), runs.get(name + "_NoBackup")
        if not with_backup or not without:
            continue
        print(f"floor of keeping the newest versions alive, bare file operations, {label}: "
              f"{with_backup[0]:.1f} against {without[0]:.1f} us, "
              f"{100 * (with_backup[0] / without[0] - 1):+.1f} % "
              f"(processor time {100 * (with_backup[1] / without[1] - 1):+.1f} %)")
    print()
    print("wall, cpu: median wall-clock and processor time of one operation.")
    print("ratio: wall time / the baseline's wall time; cpu: the same for processor time.")
    print("target: read-sum ratio (wall) at most 3 (reading the book through the document: 2).")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
