#!/usr/bin/env bash
# scripts/packages.sh's installing, against stand-ins for clang, dpkg-query,
# apt-get and id on the PATH (nothing is installed): the runtime package is
# the installed clang's major version's, every apt-get waits for the package
# manager's lock, apt-get refused for a lock is run again, and a clang that
# names no version stops with a message.
#   packages_test.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT

# clang prints $FAKE_CLANG_VERSION; no package is installed; apt-get notes its
# arguments, one call a line, and its first $FAKE_LOCK_REFUSALS calls fail as
# when another process holds the lists' lock; the user is root, so no sudo.
cat >"$stubs/clang" <<'EOF'
#!/bin/sh
[ "$1" = -dumpversion ] && [ -n "$FAKE_CLANG_VERSION" ] && echo "$FAKE_CLANG_VERSION"
EOF
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
cat >"$stubs/apt-get" <<'EOF'
#!/bin/sh
refused=$(cat "$APT_LOG.refused" 2>/dev/null || echo 0)
if [ "$refused" -lt "$FAKE_LOCK_REFUSALS" ]; then
  echo $((refused + 1)) >"$APT_LOG.refused"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)"
  exit 100
fi
echo "$*" >>"$APT_LOG"
EOF
printf '#!/bin/sh\necho 0\n' >"$stubs/id"
chmod +x "$stubs"/*

# Each case: clang's version, how many apt-get runs the lock refuses, the
# runtime package it must bring (empty: the run must fail).
cases=(
  "14.0.6|0|libclang-rt-14-dev"
  "19|0|libclang-rt-19-dev"
  "19.1.7|1|libclang-rt-19-dev"
  "|0|"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r version refusals runtime <<<"$entry"
  export APT_LOG="$stubs/apt.log" FAKE_CLANG_VERSION="$version" FAKE_LOCK_REFUSALS="$refusals"
  rm -f "$APT_LOG" "$APT_LOG.refused"
  status=0
  output=$(PATH="$stubs:$PATH" bash -c 'set -euo pipefail; source "$1/scripts/packages.sh"; ensure_packages' _ "$root" 2>&1) || status=$?
  if [ -z "$runtime" ]; then
    if [ "$status" = 0 ] || ! grep -q "no version" <<<"$output"; then
      echo "clang '$version': the run did not stop saying clang named no version (status $status)"
      failed=1
    fi
    continue
  fi
  if [ "$status" != 0 ]; then
    echo "clang '$version': the run failed ($status): $output"
    failed=1
    continue
  fi
  if ! grep -q "install .* $runtime\$" "$APT_LOG"; then
    echo "clang '$version': $runtime was not installed; apt-get ran: $(cat "$APT_LOG")"
    failed=1
  fi
  if grep -q "libclang-rt" <<<"$(grep -v " $runtime\$" "$APT_LOG")"; then
    echo "clang '$version': another clang runtime was installed: $(cat "$APT_LOG")"
    failed=1
  fi
  if grep -qv -- "-o DPkg::Lock::Timeout=[1-9]" "$APT_LOG"; then
    echo "clang '$version': an apt-get call does not wait for the lock: $(cat "$APT_LOG")"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "the packages are installed for the clang present, waiting for the package manager's lock"
exit "$failed"
