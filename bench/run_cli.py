#!/usr/bin/env python3
"""The command line's speed, on one core: a batch of 100,000 compound interest
rows (at least 20,000 rows a second), a batch of 10,000 loan amortization
rows with their schedules (at least 2,000 rows a second), and --calculate of
one file (within 150 ms from the command to its exit, the best of ten runs).
Each batch's rows are counted as they come, so a batch that stops early
fails rather than report a figure. --check runs small batches, checks the
counts and sets no speed goal.

usage: bench/run_cli.py [COINWISE] [--check]
"""

import os
import subprocess
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
args = [a for a in sys.argv[1:] if a != "--check"]
check = "--check" in sys.argv
program = args[0] if args else os.path.join(here, "..", "build", "bin", "coinwise")
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# One core, as the figures are promised.
one_core = ["taskset", "-c", "0"] if subprocess.run(["which", "taskset"], capture_output=True).returncode == 0 else []


def batch(key, header, rows, extra=()):
    """Runs a batch fed from a thread; its seconds, the lines it wrote and the
    distinct row numbers of a schedule's lines."""
    child = subprocess.Popen(one_core + [program, "--batch", key, *extra], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, env=environment)

    def feed():
        child.stdin.write(header)
        for start in range(0, len(rows), 1000):
            child.stdin.write(b"".join(rows[start:start + 1000]))
        child.stdin.close()

    begun = time.perf_counter()
    feeder = threading.Thread(target=feed)
    feeder.start()
    lines = 0
    numbers = set()
    for line in child.stdout:
        lines += 1
        if extra:
            numbers.add(line.split(b",", 1)[0])
    feeder.join()
    status = child.wait()
    seconds = time.perf_counter() - begun
    if status != 0:
        sys.exit(f"FAIL: the {key} batch ended with status {status}")
    return seconds, lines, len(numbers) - 1  # less the heading's "row"


failed = False
count = 1000 if check else 100000
compound = [b"%d,%d,%d.25,%d,\n" % (1 + k % 12, 1 + k % 100, 1 + k % 10, 100 + k) for k in range(count)]
seconds, lines, _ = batch("compound-interest", b"periods-per-year,periods,rate,present-value,future-value\n",
                          compound)
if lines != count + 1:
    sys.exit(f"FAIL: the compound interest batch wrote {lines - 1} rows of {count}")
rate = count / seconds
print(f"compound interest: {count} rows in {seconds:.2f} s, {rate:.0f} rows/s (goal 20000)")
failed |= not check and rate < 20000

count = 100 if check else 10000
loans = [b"L%d,01/15/2025,Monthly,%d,%d.5,%d,0\n" % (k, 120 + k % 240, 4 + k % 7, 10000 + k) for k in range(count)]
payments = sum(120 + k % 240 for k in range(count))
seconds, lines, rows = batch("loan-amortization", b"prepared-for,first-due-date,frequency,payments,rate,principal,balloon\n",
                             loans, ["--schedule"])
if rows != count or lines != payments + 1:
    sys.exit(f"FAIL: the loan batch wrote {rows} loans of {count}, {lines - 1} payments of {payments}")
rate = count / seconds
print(f"loan schedules: {count} loans ({payments} payments) in {seconds:.2f} s, {rate:.0f} rows/s (goal 2000)")
failed |= not check and rate < 2000

with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "plan.coinwise")
    with open(path, "w") as file:
        file.write("coinwise-calculation=1\ncalculator=compound-interest\nunknown=future-value\n"
                   "periods-per-year=4\nperiods=40\nrate=8\npresent-value=1000\nfuture-value=\n")
    best = None
    for _ in range(3 if check else 10):
        begun = time.perf_counter()
        done = subprocess.run(one_core + [program, "--calculate", path], capture_output=True, env=environment)
        elapsed = time.perf_counter() - begun
        if done.returncode != 0 or b"2208.04" not in done.stdout:
            sys.exit(f"FAIL: --calculate gave {done.returncode}: {done.stdout!r}")
        best = elapsed if best is None else min(best, elapsed)
    print(f"--calculate: {best * 1000:.0f} ms from the command to its exit (goal 150 ms)")
    failed |= not check and best > 0.150

sys.exit(1 if failed else 0)
