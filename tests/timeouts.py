#!/usr/bin/python3
"""Names every test of the build that has no time limit of its own: one that
hangs would hold up the whole run until ctest's default limit, if any, ends it.
The benchmarks' short runs are registered with the benchmarks and left out.

  timeouts.py CTEST BUILD-DIR
"""
import json
import subprocess
import sys


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True, capture_output=True, text=True)
    untimed = []
    count = 0
    for test in json.loads(listing.stdout)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if "bench" in properties.get("LABELS", []):
            continue
        count += 1
        if float(properties.get("TIMEOUT", 0)) <= 0:
            untimed.append(test["name"])
    for name in untimed:
        print("no time limit: " + name)
    if count == 0:
        print("no tests listed")
        return 1
    return 1 if untimed else 0


if __name__ == "__main__":
    sys.exit(main())
