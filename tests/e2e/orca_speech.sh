#!/usr/bin/env bash
# The built program in a real X server, heard through the screen reader Orca
# itself: Orca runs on the private session and accessibility buses in debug
# mode, and what it would speak is read from its debug log (no speech server
# is started; Orca logs each line it speaks all the same). A loan is typed from
# the keyboard, moved through by word with Ctrl+Left (which froze the program
# while Orca asked for the word at the end of the text), the fields are read
# whole as Tab comes back to them, Calculate's payment is heard where the focus
# is and again, under its caption, on coming back to the dialog and in the
# screen review (the keypad's lines), and the chart's values are heard as its
# cursor moves.
#   orca_speech.sh PATH-TO-COINWISE
set -euo pipefail
coinwise=$1
# Orca hears keys through a listener of its own, which a machine busy with
# other tests can starve, so that a key reaches it late or as another; a run
# that fails is therefore made once more from the start, Orca and the program
# new, and only a second failure fails the test (a fault of the program's
# own, such as the freeze, fails both).
if [ -z "${ORCA_SPEECH_ATTEMPT:-}" ]; then
  ORCA_SPEECH_ATTEMPT=1 "$0" "$@" && exit 0
  echo "the first run failed; once more from the start" >&2
  ORCA_SPEECH_ATTEMPT=2 exec "$0" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
e2e_require Xvfb xdotool orca
e2e_start_display
e2e_start_accessibility

log=$E2E_WORK/orca.log
# Orca's settings, its GSettings and any file it writes stay in the work
# folder; SPEECHD_CMD names a command that refuses, so no speech server is
# spawned to outlive the test.
mkdir -p "$E2E_WORK/orca-prefs" "$E2E_WORK/home"
# Orca reads its user's customizations from its settings; these write its
# debug log a line at a time, so that it is read as Orca writes it.
cat >"$E2E_WORK/orca-prefs/orca-customizations.py" <<'CUSTOM'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
CUSTOM
HOME=$E2E_WORK/home XDG_CONFIG_HOME=$E2E_WORK/home XDG_DATA_HOME=$E2E_WORK/home \
  XDG_CACHE_HOME=$E2E_WORK/home GSETTINGS_BACKEND=memory SPEECHD_CMD=/bin/false \
  "$E2E_PYTHON" "$here/orca_private.py" "$(command -v orca)" -u "$E2E_WORK/orca-prefs" \
  --debug-file "$log" -d braille >"$E2E_WORK/orca.out" 2>&1 &
orca_pid=$!
# Orca takes a moment to end; the test ends once it has (or has been killed).
orca_stop() {
  local _
  kill "$orca_pid" 2>/dev/null || true
  for _ in $(seq 30); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$orca_pid" 2>/dev/null || true
  e2e_cleanup
}
trap orca_stop EXIT

# Whether Orca speaks, within SECONDS, a line that starts with SPOKEN after
# the lines it had spoken when the step began (MARK, from orca_mark).
orca_mark() {
  grep -c "SPEECH OUTPUT: " "$log" 2>/dev/null || true
}
orca_heard() {
  local mark=$1 spoken=$2 seconds=$3 _
  for _ in $(seq $((seconds * 10))); do
    if grep "SPEECH OUTPUT: " "$log" 2>/dev/null | tail -n +"$((mark + 1))" |
      grep -qF "SPEECH OUTPUT: '$spoken"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# The same within twenty seconds (a loaded machine is slow), or the test fails
# with the message and the last lines spoken.
orca_wait_spoken() {
  orca_heard "$1" "$2" 20 && return 0
  echo "Orca spoke last:" >&2
  grep "SPEECH OUTPUT: " "$log" 2>/dev/null | tail -n 15 | sed 's/^[0-9:.]* - //' >&2 || true
  echo "Orca's log ends:" >&2
  tail -n 5 "$log" "$E2E_WORK/orca.out" >&2 2>/dev/null || true
  [ -z "${ORCA_LOG_COPY:-}" ] || cp "$log" "$ORCA_LOG_COPY" || true
  e2e_fail "$3"
}
# Presses Ctrl and KEY as a person does, Ctrl held a moment before and after:
# Orca learns of the modifier from its own key event, which a busy machine can
# deliver after the arrow's, and a bare arrow moves by character.
orca_ctrl_key() {
  xdotool keydown ctrl
  sleep 0.3
  xdotool key "$1"
  sleep 0.3
  xdotool keyup ctrl
}
# Types TEXT into the focused field slowly enough for Orca, which hears each
# key before the program does.
orca_type() {
  xdotool type --delay 100 "$1"
  sleep 0.3
}

orca_wait_spoken 0 "Screen reader on." "Orca did not start"
mark=$(orca_mark)
e2e_start_focused "$coinwise" '^Coinwise$'
orca_wait_spoken "$mark" "Coinwise frame." "Orca did not hear the main window"

# The menu, opened while the window is still being activated, may close again
# at once: up to three tries, each given ten seconds to open the menu and
# five to open the dialog.
opened=""
for _ in 1 2 3; do
  sleep 2
  mark=$(orca_mark)
  xdotool key --delay 400 alt+c
  orca_heard "$mark" "Simple Interest." 10 || continue
  sleep 0.7 # the menu takes the keyboard a moment after it shows
  mark=$(orca_mark)
  xdotool key l
  for _ in $(seq 50); do
    opened=$(xdotool search --onlyvisible --name '^Loan Amortization$' 2>/dev/null || true)
    [ -n "$opened" ] && break 2
    sleep 0.1
  done
  xdotool key Escape Escape
done
[ -n "$opened" ] || e2e_fail "the Loan Amortization dialog did not open"
orca_wait_spoken "$mark" "Prepared for: text." "Orca did not hear the first field take the focus"

orca_type "Sample Borrower"
mark=$(orca_mark)
orca_ctrl_key Left
orca_wait_spoken "$mark" "Borrower'" "Ctrl+Left from the end of the text was not heard as the word 'Borrower'"
mark=$(orca_mark)
orca_ctrl_key Left
orca_wait_spoken "$mark" "Sample'" "Ctrl+Left was not heard as the word 'Sample'"

xdotool key Tab
sleep 0.3
orca_type "1/2/2027"
mark=$(orca_mark)
xdotool key shift+Tab
orca_wait_spoken "$mark" "Sample Borrower selected." "the name was not read whole as Shift+Tab came back to it"
mark=$(orca_mark)
xdotool key Tab
orca_wait_spoken "$mark" "1/2/2027 selected." "the date was not read whole as Tab came back to it"

# The list, then the numbers; Enter is Calculate, which gives the focus to
# Schedule.
xdotool key Tab Tab
sleep 0.3
for value in 14 12 1000 200; do
  orca_type "$value"
  xdotool key Tab
  sleep 0.3
done
mark=$(orca_mark)
xdotool key Return
orca_wait_spoken "$mark" "notification Periodic Payment (\$): 63.52." \
  "Calculate's payment was not heard with its caption"

# Schedule (Enter) and back (Esc): the dialog is heard with its result; the
# screen review's line above the buttons reads the result under its caption.
mark=$(orca_mark)
xdotool key Return
orca_wait_spoken "$mark" "Loan Amortization Schedule text." "the schedule did not open"
mark=$(orca_mark)
xdotool key Escape
orca_wait_spoken "$mark" "Loan Amortization dialog Periodic Payment (\$): 63.52." \
  "coming back to the dialog was not heard with its result"
orca_wait_spoken "$mark" "Calculate push button." "the focus was not heard on Calculate"
mark=$(orca_mark)
xdotool key KP_Up
orca_wait_spoken "$mark" "Calculate Schedule Cancel" "the screen review did not start on the buttons"
mark=$(orca_mark)
xdotool key KP_Home
orca_wait_spoken "$mark" "Periodic Payment (\$): 63.52'" "the screen review did not read the result with its caption"

mark=$(orca_mark)
xdotool key ctrl+g
orca_wait_spoken "$mark" "Remaining principal falls from 1000.00" "the chart's description was not heard"
mark=$(orca_mark)
xdotool key Right
orca_wait_spoken "$mark" "Payment 1, due 1/02/2027: remaining principal 946.48" "Right was not heard as the first payment's values"
mark=$(orca_mark)
xdotool key End
orca_wait_spoken "$mark" "Payment 14, due 2/02/2028: remaining principal 0.00" "End was not heard as the last payment's values"

echo "Orca hears the fields, the payment and the chart right"
