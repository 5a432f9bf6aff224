#!/usr/bin/env python3
"""A batch's memory does not grow with its rows: the peak resident size of a
batch of 100,000 compound interest rows is that of one of 1,000, give or take
a few megabytes, and every row is written."""

import os
import subprocess
import sys
import threading

program = sys.argv[1]
HEADER = b"periods-per-year,periods,rate,present-value,future-value\n"


def row(k):
    return b"%d,%d,%d.5,%d,\n" % (1 + k % 12, 1 + k % 100, 1 + k % 10, 100 + k)


def peak_kb(rows):
    """Runs a batch of `rows` rows, fed and read as streams; its peak RSS in kB."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    child = subprocess.Popen([program, "--batch", "compound-interest"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, env=environment)

    def feed():
        child.stdin.write(HEADER)
        for start in range(0, rows, 1000):
            child.stdin.write(b"".join(row(k) for k in range(start, min(rows, start + 1000))))
        child.stdin.close()

    feeder = threading.Thread(target=feed)
    feeder.start()
    lines = sum(1 for _ in child.stdout)
    feeder.join()
    _, raw, usage = os.wait4(child.pid, 0)
    status = os.waitstatus_to_exitcode(raw)
    if status != 0 or lines != rows + 1:
        print(f"FAIL: {rows} rows gave status {status} and {lines} lines, not {rows + 1}", file=sys.stderr)
        sys.exit(1)
    return usage.ru_maxrss


small = peak_kb(1000)
large = peak_kb(100000)
print(f"peak RSS: 1,000 rows {small} kB, 100,000 rows {large} kB")
if large > small + 8 * 1024:
    print("FAIL: the batch's memory grows with its rows", file=sys.stderr)
    sys.exit(1)
