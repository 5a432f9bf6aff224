# shellcheck shell=bash
# What the end-to-end scripts share, sourced by each: a private X server, on
# request a private session bus with the accessibility bus on it, the program
# started as a user starts it, and waiting for its windows. Everything started
# here is stopped when the script exits.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
#   e2e_require Xvfb xdotool       # fails, naming what is missing
#   e2e_start_display              # DISPLAY set to a free server of our own
#   e2e_start_accessibility        # DBUS_SESSION_BUS_ADDRESS and AT-SPI (optional)
#   e2e_start_program PROGRAM      # its pid in E2E_PROGRAM
#   window=$(e2e_wait_window '^Coinwise$' "the main window did not appear")
#   e2e_wait_focus "$window" "the main window did not take the keyboard"
#   e2e_wait_gone "$window" "the main window did not close"
#   e2e_start_focused PROGRAM TITLE  # both, and the keyboard given to that window
#   e2e_open_calculator LETTER TITLE # a calculator from its menu item, with the keyboard
#   shown=$(e2e_copy_selection)    # the focused field's selected text, through the clipboard

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
E2E_PROGRAM=""
E2E_PYTHON=/usr/bin/python3 # Debian's, which has pyatspi
E2E_ACCESSIBLE=0

# Runs as the script exits, under its `set -e`: nothing here may fail, or a
# script whose check passed would end in failure (a process that has already
# ended cannot be killed, and that is no fault).
e2e_cleanup() {
  local pid
  for pid in "$E2E_PROGRAM" "${E2E_PIDS[@]}"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$E2E_WORK" || true
  return 0
}
trap e2e_cleanup EXIT

# Says what went wrong, with what the program printed, and ends the script.
e2e_fail() {
  echo "$*" >&2
  if [ -s "$E2E_WORK/program.log" ]; then
    echo "the program printed:" >&2
    tail -n 40 "$E2E_WORK/program.log" >&2
  fi
  exit 1
}

e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || e2e_fail "needs $tool"
  done
}

# An X server on a display number it chooses itself, so that scripts running
# side by side never take the same one. It must not reset when its last client
# leaves (-noreset): the program connecting during such a reset, right after
# the readiness check below has left, would find no server. It counts as
# started once a client can connect; one that cannot be reached is replaced,
# up to three times.
e2e_start_display() {
  local attempt _
  for attempt in 1 2 3; do
    rm -f "$E2E_WORK/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$E2E_WORK/display" >/dev/null 2>&1 &
    local server=$!
    E2E_PIDS+=("$server")
    for _ in $(seq 100); do [ -s "$E2E_WORK/display" ] && break; sleep 0.1; done
    if [ -s "$E2E_WORK/display" ]; then
      export DISPLAY=":$(head -1 "$E2E_WORK/display")"
      for _ in $(seq 50); do
        xdotool getmouselocation >/dev/null 2>&1 && return 0
        sleep 0.1
      done
    fi
    kill "$server" 2>/dev/null || true
  done
  e2e_fail "no X server could be started and reached"
}

# A session bus of our own and the accessibility bus on it, so that nothing of
# the user's desktop is read or changed; programs started afterwards are read
# over it.
e2e_start_accessibility() {
  local launcher=${ATSPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}
  e2e_require dbus-daemon
  [ -x "$launcher" ] || e2e_fail "needs at-spi2-core ($launcher)"
  "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_fail "needs python3-pyatspi"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$E2E_WORK/address" 4>"$E2E_WORK/pid"
  local _
  for _ in $(seq 50); do [ -s "$E2E_WORK/pid" ] && break; sleep 0.1; done
  E2E_PIDS+=("$(head -1 "$E2E_WORK/pid")")
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$E2E_WORK/address")
  export DBUS_SESSION_BUS_ADDRESS
  export XDG_RUNTIME_DIR=$E2E_WORK
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  E2E_PIDS+=("$!")
  local owned
  # A program asks the session bus for the accessibility bus as it starts;
  # the launcher must own its name by then.
  for _ in $(seq 300); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null || true)
    if [[ $owned == *"boolean true"* ]]; then
      E2E_ACCESSIBLE=1
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the accessibility bus did not start"
}

# Starts the program on the real X server, readable over the accessibility bus
# when that was started.
e2e_start_program() {
  if [ "$E2E_ACCESSIBLE" = 1 ]; then
    QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" >"$E2E_WORK/program.log" 2>&1 &
  else
    QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 "$@" >"$E2E_WORK/program.log" 2>&1 &
  fi
  E2E_PROGRAM=$!
}

# Prints the id of the first visible window whose title matches, waiting up to
# thirty seconds (a loaded machine starts programs slowly); fails with the
# message when none appears.
e2e_wait_window() {
  local found="" _
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  e2e_fail "$2"
}

# Waits until the window WINDOW has the keyboard (as a dialog takes it when it
# opens), so that keys sent next reach it; fails with the message when it
# does not within thirty seconds.
e2e_wait_focus() {
  local _
  for _ in $(seq 300); do
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "$2"
}

# Waits until the window WINDOW is no longer shown (closed or hidden); fails
# with the message when it still is after thirty seconds.
e2e_wait_gone() {
  local shown _
  for _ in $(seq 300); do
    shown=$(xdotool search --onlyvisible --name . 2>/dev/null || true)
    grep -qx "$1" <<<"$shown" || return 0
    sleep 0.1
  done
  e2e_fail "$2"
}

# Copies the focused field's selected text (Ctrl+C) and prints it. The
# clipboard first holds a marker no field shows, so the copy is seen by its
# replacing that; waits up to thirty seconds for each.
e2e_copy_selection() {
  local marker="(nothing copied)" text="" _
  printf '%s' "$marker" | xclip -selection clipboard -i
  for _ in $(seq 300); do
    [ "$(xclip -selection clipboard -o 2>/dev/null || true)" = "$marker" ] && break
    sleep 0.1
  done
  xdotool key --delay 40 ctrl+c
  for _ in $(seq 300); do
    text=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ "$text" != "$marker" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

# Types the sample loan into the Loan Amortization dialog, which has the
# keyboard in its first field: "Sample Borrower", due 11/30/1994, the
# frequency left monthly, 14 payments at 12 % of 1000 with a balloon of 200.
# Tab selects the text of the field it reaches, so typing replaces it.
e2e_type_sample_loan() {
  xdotool type --delay 20 "Sample Borrower"
  xdotool key --delay 40 Tab
  xdotool type --delay 20 "11/30/1994"
  xdotool key --delay 40 Tab Tab
  xdotool type --delay 20 "14"
  xdotool key --delay 40 Tab
  xdotool type --delay 20 "12"
  xdotool key --delay 40 Tab
  xdotool type --delay 20 "1000"
  xdotool key --delay 40 Tab
  xdotool type --delay 20 "200"
}

# Opens the calculator whose Calculations menu item has LETTER for its
# mnemonic, and waits until its dialog, titled TITLE, takes the keyboard.
#   e2e_open_calculator LETTER TITLE
e2e_open_calculator() {
  local dialog
  xdotool key --delay 40 alt+c "$1"
  dialog=$(e2e_wait_window "^$2\$" "the $2 dialog did not open")
  e2e_wait_focus "$dialog" "the $2 dialog did not take the keyboard"
}

# Starts the program and gives the keyboard to its window titled TITLE (a
# regular expression), as a user's click would.
e2e_start_focused() {
  e2e_start_program "$1"
  local window
  window=$(e2e_wait_window "$2" "the window '$2' did not appear")
  xdotool windowfocus --sync "$window"
}
