#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, opening and peak memory of the window program, beside a plain Qt window.

Run by scripts/measure_startup.sh after it has built the three programs:

  telvaro          the program, started with no file, ending right after its window's
                   first paint (TELVARO_QUIT_AFTER_SHOW=1)
  telvaro, listen  the same, ending once it also listens for open requests, which a
                   start with no file does only after that paint
                   (TELVARO_QUIT_AFTER_SHOW=listen)
  baseline_window  a plain Qt Widgets main window of about the same make, ending right
                   after its first paint
  open_largest     the program's application object on a new book, then the 50,000-day
                   book opened through its own opening path (password answered in code)

Every program runs offscreen (QT_QPA_PLATFORM=offscreen) with scratch profile folders
of its own, so nothing is written into the user's home. Each round runs the programs
one right after another, in a shuffled order, so that a program and its baseline share
the conditions of a busy machine; the first rounds are warm-ups and are not counted.
The start-up ratio is taken per round (the program's run against the baseline's run of
the same round) and the median of those ratios is the figure: a burst of load from
someone else's build then spoils one pair, not the comparison of two medians taken at
different moments. Wall-clock times are taken here, around the whole process (launch
to exit); peak memory is the process's maximum resident set as the kernel reports it
to wait4().

With --callgrind the program and the baseline are also run once each under valgrind's
callgrind, and the ratio of the instructions they executed is printed: a figure that
the machine's load does not move.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1024.0  # ru_maxrss is in KiB; the figures are shown in MiB

START_RATIO_TARGET = 1.15
OPEN_SHARE_TARGET = 0.10
MEMORY_DELTA_TARGET_MB = 10.0


class Run:
    def __init__(self, wall_ns, cpu_ns, maxrss_kb, values):
        self.wall_ns = wall_ns
        self.cpu_ns = cpu_ns
        self.maxrss_kb = maxrss_kb
        self.values = values


def key_values(text):
    out = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep and value.strip().lstrip("-").isdigit():
            out[key.strip()] = int(value)
    return out


def run(cmd, env, cwd):
    """Runs cmd to its end; wall time from just before the launch to its exit."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        launched = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        proc = subprocess.Popen(cmd, stdout=out, stderr=err, env=env, cwd=cwd)
        _, status, usage = os.wait4(proc.pid, 0)
        ended = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        stdout = out.read().decode(errors="replace")
        stderr = err.read().decode(errors="replace")
    if proc.returncode != 0:
        sys.exit(f"{' '.join(cmd)} ended with status {proc.returncode}:\n{stdout}{stderr}")
    values = key_values(stdout)
    # In-process moments are absolute readings of the same monotonic clock.
    for key, value in key_values(stderr).items():
        if key.endswith("_ns"):
            values[key[:-3] + "_after_launch_ns"] = value - launched
    cpu_ns = int((usage.ru_utime + usage.ru_stime) * 1e9)
    return Run(ended - launched, cpu_ns, usage.ru_maxrss, values)


def count_instructions(cmd, env, cwd):
    """Instructions one run of cmd executes, as callgrind counts them."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        proc = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                               *cmd], env=env, cwd=cwd, capture_output=True, text=True)
        if proc.returncode != 0:
            sys.exit(f"callgrind of {' '.join(cmd)} ended with status {proc.returncode}:\n"
                     f"{proc.stderr}")
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    sys.exit(f"callgrind gave no count for {' '.join(cmd)}")


def median(xs):
    return statistics.median(xs)


def spread(xs):
    """Lower and upper quartile, to show how steady a median is."""
    if len(xs) < 4:
        return min(xs), max(xs)
    q = statistics.quantiles(xs, n=4)
    return q[0], q[2]


def ms(ns):
    return ns / 1e6


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="the build folder")
    ap.add_argument("--runs", type=int, default=int(os.environ.get("TELVARO_STARTUP_RUNS", 21)))
    ap.add_argument("--warmups", type=int, default=3)
    ap.add_argument("--seed", type=int, default=None, help="seed of the shuffled order")
    ap.add_argument("--callgrind", action="store_true",
                    help="also count the instructions of one start-up of each under callgrind")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    programs = {
        "telvaro": [os.path.join(build, "shell", "telvaro")],
        "baseline": [os.path.join(build, "bench", "startup", "baseline_window")],
    }
    programs["listen"] = programs["telvaro"]
    open_largest = os.path.join(build, "bench", "startup", "open_largest")
    for p in [programs["telvaro"][0], programs["baseline"][0], open_largest]:
        if not os.access(p, os.X_OK):
            sys.exit(f"not built: {p}")

    scratch = tempfile.mkdtemp(prefix="telvaro-startup.")
    try:
        book = os.path.join(scratch, "largest.nmz")
        programs["open"] = [open_largest, book]
        # Each program has profile folders of its own: the program registers itself (its
        # own path) at every start and rewrites what another program left there, which
        # a user's installed copy does only once.
        envs = {}
        for name in programs:
            env = dict(os.environ)
            for var, sub in [("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                             ("XDG_RUNTIME_DIR", "runtime"), ("XDG_STATE_HOME", "state")]:
                path = os.path.join(scratch, name, sub)
                os.makedirs(path, 0o700)
                env[var] = path
            env["QT_QPA_PLATFORM"] = "offscreen"
            env["TELVARO_QUIT_AFTER_SHOW"] = "listen" if name == "listen" else "1"
            env["TELVARO_REPORT_SHOWN"] = "1"
            envs[name] = env

        run([open_largest, "--write-book", book], envs["open"], scratch)

        rng = random.Random(args.seed)
        results = {name: [] for name in programs}
        names = list(programs)
        for round_no in range(args.warmups + args.runs):
            rng.shuffle(names)
            for name in names:
                r = run(programs[name], envs[name], scratch)
                if round_no >= args.warmups:
                    results[name].append(r)
        instructions = None
        if args.callgrind:
            instructions = {name: count_instructions(programs[name], envs[name], scratch)
                            for name in ("telvaro", "listen", "baseline")}
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    tel, base, opn = results["telvaro"], results["baseline"], results["open"]
    lis = results["listen"]
    for r in opn:
        if r.values.get("records") != 50000:
            sys.exit("open_largest did not read the whole book")

    def col(rs, f):
        return [f(r) for r in rs]

    # The rounds pair up: the i-th run of each program is of the same round.
    pair_ratios = [t.wall_ns / b.wall_ns for t, b in zip(tel, base)]
    pair_cpu_ratios = [t.cpu_ns / b.cpu_ns for t, b in zip(tel, base)]
    listen_ratios = [t.wall_ns / b.wall_ns for t, b in zip(lis, base)]
    # What the listen after the first paint adds, per round.
    listen_cost = [t.wall_ns - p.wall_ns for t, p in zip(lis, tel)]
    lis_wall = median(col(lis, lambda r: r.wall_ns))
    tel_wall = median(col(tel, lambda r: r.wall_ns))
    base_wall = median(col(base, lambda r: r.wall_ns))
    tel_cpu = median(col(tel, lambda r: r.cpu_ns))
    base_cpu = median(col(base, lambda r: r.cpu_ns))
    base_shown = median(col(base, lambda r: r.values["shown_after_launch_ns"]))
    app_shown = median(col(opn, lambda r: r.values["shown_after_launch_ns"]))
    open_ns = median(col(opn, lambda r: r.values["open_ns"]))
    open_call_ns = median(col(opn, lambda r: r.values["open_call_ns"]))
    tel_rss = median(col(tel, lambda r: r.maxrss_kb)) / MB
    base_rss = median(col(base, lambda r: r.maxrss_kb)) / MB
    open_rss = median(col(opn, lambda r: r.maxrss_kb)) / MB

    start_ratio = median(pair_ratios)
    open_share = open_ns / tel_wall
    mem_delta = open_rss - base_rss

    def verdict(ok):
        return "met" if ok else "MISSED"

    def q(rs, f):
        lo, hi = spread(col(rs, f))
        return f"{ms(lo):.1f}..{ms(hi):.1f}"

    rows = [
        ("start-up, no file (launch to exit) [3]", f"{ms(tel_wall):.1f} ms",
         f"{ms(base_wall):.1f} ms", f"{start_ratio:.2f}x", f"<= {START_RATIO_TARGET:.2f}x",
         verdict(start_ratio <= START_RATIO_TARGET)),
        ("  the same, processor time", f"{ms(tel_cpu):.1f} ms", f"{ms(base_cpu):.1f} ms",
         f"{median(pair_cpu_ratios):.2f}x", "", ""),
        ("start-up, then listening (launch to exit) [4]", f"{ms(lis_wall):.1f} ms",
         f"{ms(base_wall):.1f} ms", f"{median(listen_ratios):.2f}x", "", ""),
        ("  the listen after the first paint adds", f"{ms(median(listen_cost)):+.1f} ms", "",
         "", "", ""),
        ("  window shown (launch to shown) [1]", f"{ms(app_shown):.1f} ms",
         f"{ms(base_shown):.1f} ms", f"{app_shown / base_shown:.2f}x", "", ""),
        ("open 50,000-day book, to figures painted", f"{ms(open_ns):.2f} ms",
         f"{ms(tel_wall):.1f} ms [2]", f"{100 * open_share:.1f}%",
         f"< {100 * OPEN_SHARE_TARGET:.0f}%", verdict(open_share < OPEN_SHARE_TARGET)),
        ("  of which the Open call itself", f"{ms(open_call_ns):.2f} ms", "", "", "", ""),
        ("peak memory, largest book open", f"{open_rss:.1f} MB", f"{base_rss:.1f} MB",
         f"{mem_delta:+.1f} MB", f"<= +{MEMORY_DELTA_TARGET_MB:.0f} MB",
         verdict(mem_delta <= MEMORY_DELTA_TARGET_MB)),
        ("  peak memory, no file (telvaro)", f"{tel_rss:.1f} MB", f"{base_rss:.1f} MB",
         f"{tel_rss - base_rss:+.1f} MB", "", ""),
    ]
    if instructions:
        ti, bi = instructions["telvaro"], instructions["baseline"]
        li = instructions["listen"]
        rows.insert(2, ("  the same, instructions (callgrind)", f"{ti / 1e6:.0f} M",
                        f"{bi / 1e6:.0f} M", f"{ti / bi:.2f}x", "", ""))
        rows.insert(4, ("  the same, instructions (callgrind)", f"{li / 1e6:.0f} M",
                        f"{bi / 1e6:.0f} M", f"{li / bi:.2f}x", "", ""))
    load = ", ".join(f"{x:.2f}" for x in os.getloadavg())
    print(f"{os.cpu_count()} CPUs, load average {load}; medians of {args.runs} runs "
          f"(after {args.warmups} warm-ups), offscreen")
    print()
    head = ("figure", "value", "baseline", "ratio", "target", "")
    widths = [46, 11, 16, 9, 10, 6]
    line = lambda cells: " ".join(f"{c:<{w}}" if i == 0 else f"{c:>{w}}"
                                  for i, (c, w) in enumerate(zip(cells, widths)))
    print(line(head))
    print("-" * (sum(widths) + len(widths) - 1))
    for row in rows:
        print(line(row))
    print()
    print("Spread (lower..upper quartile, ms): "
          f"telvaro {q(tel, lambda r: r.wall_ns)}, baseline {q(base, lambda r: r.wall_ns)}, "
          f"open {q(opn, lambda r: r.values['open_ns'])}")
    print("[1] in-process moment of the window's first paint: open_largest's start-up on a")
    print("    new book (the program's own set-up, before it opens the book) and the")
    print("    baseline window.")
    print("[2] the share is taken of the program's start-up, launch to exit, above.")
    lo, hi = spread(pair_ratios)
    print(f"[3] median of the {len(pair_ratios)} per-round ratios (quartiles {lo:.2f}..{hi:.2f});")
    print("    value and baseline are the medians of each program's own runs.")
    lo, hi = spread(listen_ratios)
    print("[4] the program ending once it listens for open requests, paired with the same")
    print(f"    baseline run (quartiles {lo:.2f}..{hi:.2f}); what it adds is the median of the")
    print("    per-round differences from the run above.")
    ok = (start_ratio <= START_RATIO_TARGET and open_share < OPEN_SHARE_TARGET
          and mem_delta <= MEMORY_DELTA_TARGET_MB)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
