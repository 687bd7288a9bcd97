#!/usr/bin/env python3
"""Prints the benchmark figures of the 50,000-day book beside their baselines.

Reads Google Benchmark's JSON output. Each figure is paired with the two baselines
that touch the same number of bytes (its "bytes" counter): a read-sum over a buffer and
a memcpy between two buffers. The ratio to the read-sum is the one the targets use
(at most 3 times the cost of reading the same bytes from memory).
"""
import json
import sys

TARGET = 3.0
UNIT_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def main(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            print(f"{b['name']}: ERROR {b.get('error_message', '')}")
            continue
        # Medians of the repetitions when there are repetitions, else the single run.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        runs[name] = (b["real_time"] * UNIT_US[b["time_unit"]], int(b.get("bytes", 0)))

    base = {}
    for name, (t, n) in runs.items():
        if name.startswith("BM_Baseline_"):
            kind = name[len("BM_Baseline_"):].split("/")[0]
            base[(kind, n)] = t

    ctx = data.get("context", {})
    print(f"host: {ctx.get('host_name', '?')}, {ctx.get('num_cpus', '?')} CPUs at "
          f"{ctx.get('mhz_per_cpu', '?')} MHz, {ctx.get('library_build_type', '?')} library, "
          f"medians of {ctx.get('repetitions', data['benchmarks'][0].get('repetitions', 1))} runs")
    print()
    head = (f"{'figure':34} {'bytes':>9} {'time':>11} {'read-sum':>10} {'ratio':>7} "
            f"{'memcpy':>10} {'ratio':>7}  target")
    print(head)
    print("-" * len(head))
    failed = 0
    for name, (t, n) in runs.items():
        if name.startswith("BM_Baseline_"):
            continue
        rs, mc = base.get(("ReadSum", n)), base.get(("Memcpy", n))
        r1 = t / rs if rs else float("nan")
        r2 = t / mc if mc else float("nan")
        ok = r1 <= TARGET
        failed += not ok
        print(f"{name[3:].replace("/real_time", ""):34} {n:>9} {t:>9.1f}us {rs or 0:>8.1f}us {r1:>7.2f} "
              f"{mc or 0:>8.1f}us {r2:>7.2f}  {'within 3x' if ok else 'OVER 3x'}")
    print()
    print("time: median wall-clock time of one operation; ratio: time / baseline time.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
