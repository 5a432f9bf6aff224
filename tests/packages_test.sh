#!/usr/bin/env bash
# scripts/packages.sh's installing, against stand-ins for clang, dpkg-query,
# apt-get, id and sudo on the PATH (nothing is installed): the runtime package
# is the installed clang's major version's, every apt-get waits for the
# package manager's lock, apt-get refused for a lock is run again, and a clang
# that names no version stops with a message. A package installed, or provided
# by one that is, is not asked for again, and with nothing missing neither
# apt-get nor sudo runs; a user without root or sudo is told what to install.
# Where the package lists are there, every package named is a real one.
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
# dpkg-query -W -f=FORMAT [PACKAGE]: the packages in $FAKE_INSTALLED are
# installed ("all": every one asked about); listing them all gives what they
# provide, $FAKE_PROVIDES as dpkg's Provides field, and one removed package's.
cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/sh
if [ $# -ge 3 ]; then
  case " $FAKE_INSTALLED " in
    " all " | *" $3 "*) printf 'install ok installed'; exit 0 ;;
  esac
  exit 1
fi
[ -n "$FAKE_PROVIDES" ] && printf 'install ok installed\t%s\n' "$FAKE_PROVIDES"
printf 'deinstall ok config-files\tremoved-dev (= 1)\n'
exit 0
EOF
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
cat >"$stubs/id" <<'EOF'
#!/bin/sh
echo "${FAKE_UID:-0}"
EOF
chmod +x "$stubs"/*
# sudo notes that it ran and runs the command; it is on the PATH only where
# a case gives it.
mkdir "$stubs/sudo-dir"
cat >"$stubs/sudo-dir/sudo" <<'EOF'
#!/bin/sh
echo sudo >>"$APT_LOG.sudo"
exec "$@"
EOF
chmod +x "$stubs/sudo-dir/sudo"
# The other tools the script runs, without the machine's own sudo.
mkdir "$stubs/tools"
for tool in awk bash cat dirname env grep mktemp rm sed sleep tee; do
  ln -s "$(command -v "$tool")" "$stubs/tools/$tool"
done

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
  output=$(PATH="$stubs:$stubs/tools" bash -c 'set -euo pipefail; source "$1/scripts/packages.sh"; ensure_packages' _ "$root" 2>&1) || status=$?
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

# Each case: the packages asked for; those installed; what they provide; the
# user's id; whether there is a sudo; the packages apt-get must install (empty:
# apt-get must not run); whether the call must fail.
install_cases=(
  "qt6-svg-dev cmake|all||1000|no||ok"
  "libqt6svg6-dev cmake|cmake|libqt6svg6-dev (= 6.4.2-2), qt6-svg-abi|1000|no||ok"
  "qt6-svg-abi|cmake|libqt6svg6-dev (= 6.4.2-2), qt6-svg-abi|0|no||ok"
  "removed-dev cmake|cmake||0|no|removed-dev|ok"
  "qt6-svg-dev cmake|cmake||1000|no||fails"
  "qt6-svg-dev cmake|cmake||1000|yes|qt6-svg-dev|ok"
  "qt6-svg-dev ninja-build|||0|no|qt6-svg-dev ninja-build|ok"
)
for entry in "${install_cases[@]}"; do
  IFS='|' read -r asked installed provides uid sudo wanted outcome <<<"$entry"
  export APT_LOG="$stubs/apt.log" FAKE_INSTALLED="$installed" FAKE_PROVIDES="$provides" FAKE_UID="$uid"
  export FAKE_LOCK_REFUSALS=0
  rm -f "$APT_LOG" "$APT_LOG.refused" "$APT_LOG.sudo"
  path="$stubs:$stubs/tools"
  [ "$sudo" = yes ] && path="$stubs/sudo-dir:$path"
  status=0
  # shellcheck disable=SC2086 # the packages asked for are words
  output=$(PATH="$path" bash -c 'set -euo pipefail; source "$1/scripts/packages.sh"; shift; install_missing "$@"' \
    _ "$root" $asked 2>&1) || status=$?
  name="'$asked' (installed '$installed', uid $uid, sudo $sudo)"
  missing=${asked% cmake}
  if [ "$outcome" = fails ]; then
    if [ "$status" = 0 ] || ! grep -q "missing: $missing" <<<"$output" ||
      ! grep -q "apt-get install -y --no-install-recommends $missing" <<<"$output"; then
      echo "$name: the call did not fail naming the packages and how to install them ($status): $output"
      failed=1
    fi
  elif [ "$status" != 0 ]; then
    echo "$name: the call failed ($status): $output"
    failed=1
  fi
  if [ -z "$wanted" ]; then
    if [ -e "$APT_LOG" ] || [ -e "$APT_LOG.sudo" ]; then
      echo "$name: apt-get or sudo ran with nothing to install: $(cat "$APT_LOG" "$APT_LOG.sudo" 2>/dev/null)"
      failed=1
    fi
    continue
  fi
  if ! grep -q "install -y --no-install-recommends $wanted\$" "$APT_LOG" 2>/dev/null; then
    echo "$name: apt-get did not install just '$wanted': $(cat "$APT_LOG" 2>/dev/null)"
    failed=1
  fi
  if [ "$uid" != 0 ] && [ "$(grep -c sudo "$APT_LOG.sudo" 2>/dev/null)" != 2 ]; then
    echo "$name: apt-get update and install did not run through sudo"
    failed=1
  fi
done

# Every package named is one apt can install, not a name that only another
# package provides: apt-cache madison lists the versions of real ones only.
# Without package lists (a machine before its first apt-get update) there is
# nothing to ask.
if command -v apt-cache >/dev/null && [ -n "$(apt-cache madison dpkg 2>/dev/null)" ]; then
  # shellcheck source=scripts/packages.sh
  source "$root/scripts/packages.sh"
  for package in "${COINWISE_PACKAGES[@]}"; do
    if [ -z "$(apt-cache madison "$package" 2>/dev/null)" ]; then
      echo "$package is no package apt can install (only another's name, or none)"
      failed=1
    fi
  done
fi

[ "$failed" = 0 ] && echo "the packages are installed for the clang present, waiting for the package manager's lock, and only when missing"
exit "$failed"
