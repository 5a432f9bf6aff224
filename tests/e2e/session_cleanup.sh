#!/usr/bin/env bash
# The end-to-end session's cleanup, as each script meets it on exit under
# `set -euo pipefail`: a process that has already ended leaves the script's own
# exit status as it was, a process still running is stopped, and the session's
# work folder goes. No X server is needed.
#   session_cleanup.sh
set -euo pipefail
session="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/session.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each case: its name, the script's body after sourcing the session, the exit
# status the script must end with.
cases=(
  "a program that has ended|true & E2E_PROGRAM=\$!; wait \$!|0"
  "a helper that has ended|true & E2E_PIDS+=(\$!); wait \$!|0"
  "a helper that has ended after a running one|sleep 300 & E2E_PIDS+=(\$!); true & E2E_PIDS+=(\$!); wait \$!|0"
  "a failed check|true & E2E_PROGRAM=\$!; wait \$!; exit 3|3"
)

# Gone, or a zombie waiting for whoever adopted it to reap it.
stopped() {
  local stat
  stat=$(ps -o stat= -p "$1" 2>/dev/null || true)
  [ -z "$stat" ] || [ "${stat:0:1}" = Z ]
}

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name body expected <<<"$entry"
  cat >"$scratch/script.sh" <<EOF
set -euo pipefail
source "$session"
echo "\$E2E_WORK" >"$scratch/work"
sleep 300 & E2E_PIDS+=(\$!)
echo \$! >"$scratch/running"
$body
EOF
  status=0
  bash "$scratch/script.sh" || status=$?
  running=$(cat "$scratch/running")
  if [ "$status" != "$expected" ]; then
    echo "$name: the script ended with $status, not $expected"
    failed=1
  fi
  for _ in $(seq 50); do stopped "$running" && break; sleep 0.1; done
  if ! stopped "$running"; then
    echo "$name: a process still running was not stopped"
    kill "$running" 2>/dev/null || true
    failed=1
  fi
  if [ -e "$(cat "$scratch/work")" ]; then
    echo "$name: the work folder was left behind"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "the session's cleanup stops what runs and keeps the script's exit status"
exit "$failed"
