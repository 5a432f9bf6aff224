#!/bin/sh
# The built program refuses a command line it cannot follow as Unix programs
# do: a word on standard error, exit status 2, and no window opened.
set -u
program=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
check() { # expected message, then the arguments
  expected=$1
  shift
  said=$(QT_QPA_PLATFORM=offscreen timeout 20 "$program" "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "'$*' ended with status $status, not 2 (said: $said)"
  printf '%s\n' "$said" | grep -qxF "coinwise: $expected" ||
    fail "'$*' said '$said', not 'coinwise: $expected'"
  printf '%s\n' "$said" | grep -q '^Usage: coinwise ' || fail "'$*' gave no usage line: $said"
}
check "unknown option '--frobnicate'" --frobnicate
check "unknown option '-x'" -x
check "only one file can be opened at a time: extra operand 'b.coinwise'" a.coinwise b.coinwise
echo "options the program does not know and a second file are refused"
