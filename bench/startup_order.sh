#!/usr/bin/env bash
# Writes cli/startup.order, the list of coinwise's functions that run while it
# starts, shows its window and exits from its File menu: one input section per
# line, for the linker to lay side by side (cli/CMakeLists.txt). Start-up then
# pages in the few dozen kilobytes those functions take, not every page of the
# program they would otherwise be spread over.
#
# Run it after changing what start-up or exit does, on a build of the current
# sources, and commit what it writes. A list gone stale costs memory, never
# correctness: a function it misses is linked where it would be without it,
# and bench/run_startup.sh shows what start-up then takes.
#
# usage: bench/startup_order.sh [BUILD_DIR] [OUTPUT]
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$repo_root/build}"
output="${2:-$repo_root/cli/startup.order}"
program="$build_dir/bin/coinwise"
if [[ ! -x "$program" ]]; then
    echo "startup_order.sh: $program is missing or not executable; build first" >&2
    exit 2
fi

# shellcheck source=../tests/e2e/session.sh
source "$repo_root/tests/e2e/session.sh"
e2e_require Xvfb xdotool valgrind python3

e2e_start_display
profile="$E2E_WORK/callgrind.out"
# Started as a desktop starts it, the windowing system left to the program to
# choose, as bench/run_startup.sh starts it.
valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" "$program" >"$E2E_WORK/program.log" 2>&1 &
E2E_PROGRAM=$!
window=$(e2e_wait_window '^Coinwise$' "the main window did not appear")
xdotool windowfocus --sync "$window"
# What runs once the window is up (its first paint, timers) is part of start-up.
sleep 2
xdotool key --delay 300 alt+f x
wait "$E2E_PROGRAM" || e2e_fail "coinwise did not exit cleanly from its File menu"
E2E_PROGRAM=""

python3 - "$profile" "$output" <<'EOF'
import re
import sys

profile, output = sys.argv[1], sys.argv[2]

# Callgrind names each object and function once in full, then by number.
objects, functions = {}, {}
current_object = None
ran = []
for line in open(profile, encoding="utf-8", errors="replace"):
    match = re.match(r"(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
    if not match:
        continue
    kind, number, name = match.groups()
    table = objects if kind.endswith("ob") else functions
    if name:
        table[number] = name
    if kind == "ob":
        current_object = objects.get(number, "")
    elif kind == "fn" and current_object.endswith("/coinwise"):
        ran.append(functions[number])

sections = []
for name in ran:
    name = name.split("'")[0]  # a recursive call's depth
    if name.startswith("0x") or name.startswith("("):
        continue  # code of no known function
    # A function's cold part lies in .text.unlikely; a constructor or
    # destructor is named for its complete object but placed by its base one.
    if name.endswith(".cold"):
        names = [".text.unlikely." + name[: -len(".cold")]]
    else:
        names = [".text." + name]
        for whole, base in (("C1E", "C2E"), ("D1E", "D2E")):
            if whole in name:
                names.append(".text." + name.replace(whole, base))
    for section in names:
        if section not in sections:
            sections.append(section)

with open(output, "w", encoding="utf-8") as listing:
    listing.write("# Written by bench/startup_order.sh: the functions that run as coinwise starts\n")
    listing.write("# and exits, which the linker lays side by side. Do not edit by hand.\n")
    listing.write(".text.startup.*\n")
    # Sorted, so that a new profile's list differs from the last by what
    # start-up now runs, not by the order the profile happened to name it in.
    for section in sorted(sections):
        listing.write(section + "\n")
print(f"startup_order.sh: {len(sections)} sections written to {output}")
EOF
