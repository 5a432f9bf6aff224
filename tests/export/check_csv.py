#!/usr/bin/env python3
"""Reads an exported CSV file as a spreadsheet would, with Python's csv module,
and fails (naming the row) unless it has the columns and values it should.

    check_csv.py schedule FILE PRINCIPAL   the schedule's payments
    check_csv.py calculator FILE [LABEL VALUE]
                                           a calculator's items, one of them
                                           the row LABEL,VALUE
"""

import csv
import datetime
import sys

SCHEDULE_HEADING = ["Payment Number", "Due Date", "Payment", "Principal Portion", "Interest Portion",
                    "Remaining Principal"]


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def read(path):
    with open(path, newline="", encoding="utf-8") as source:
        data = source.read()
    if "\n" in data.replace("\r\n", ""):
        fail("a line ends without CR LF")
    return list(csv.reader(data.splitlines(keepends=True)))


def check_schedule(path, principal):
    rows = read(path)
    if rows[0] != SCHEDULE_HEADING:
        fail(f"heading {rows[0]}")
    portions = 0.0
    for number, row in enumerate(rows[1:], 1):
        if len(row) != 6:
            fail(f"row {number}: {len(row)} columns")
        if int(row[0]) != number:
            fail(f"row {number}: payment number {row[0]}")
        datetime.date.fromisoformat(row[1])
        amounts = [float(cell) for cell in row[2:]]
        if any("." not in cell or len(cell.split(".")[1]) != 2 for cell in row[2:]):
            fail(f"row {number}: amounts {row[2:]} not with two decimals")
        portions += amounts[1]
    if float(rows[-1][5]) != 0.0:
        fail(f"the last remaining principal is {rows[-1][5]}")
    # Each portion is rounded to the cent on its own.
    if abs(portions - principal) > 0.005 * (len(rows) - 1) + 1e-9:
        fail(f"the principal portions add up to {portions:.2f}, not {principal:.2f}")


def check_calculator(path, expected):
    rows = read(path)
    if rows[0] != ["Item", "Value"]:
        fail(f"heading {rows[0]}")
    for number, row in enumerate(rows[1:], 1):
        if row and len(row) not in (2, 3):
            fail(f"row {number}: {row}")
    if expected and expected not in rows:
        fail(f"no row {expected} in {rows}")


if __name__ == "__main__":
    if sys.argv[1] == "schedule":
        check_schedule(sys.argv[2], float(sys.argv[3]))
    else:
        check_calculator(sys.argv[2], sys.argv[3:5])
