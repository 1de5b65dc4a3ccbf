#!/bin/sh
# Real X input for the window tests, as a person at the keyboard and mouse gives it: through the
# X server and the window manager. The one way every window test gives it (window_harness.h,
# atspi_reading.py), a Windows test under Wine too, through the host.
#   real_input.sh WINDOW [XDOTOOL_ARGUMENT...]
#   real_input.sh --state
# Waits until the window manager holds WINDOW active (_NET_ACTIVE_WINDOW): the window its own
# keys (Alt+F4) and title bar act on, and the one it gave the keyboard's focus. Qt may call a
# window active a moment before the window manager does, and input given in between goes
# elsewhere; the caller has waited for Qt's side. Then runs xdotool with the arguments, if there
# are any, and ends once the X server has the input. WINDOW is an X window id, or PID:TITLE for
# the top-level window of that process with that title. A busy machine may take long: after a
# minute it prints what the screen holds and fails.
# --state prints what the window manager and the X server hold: the active window, the input
# focus, the named windows and the logs run_under_xvfb.sh keeps beside the test.
set -u

screen_state() {
  echo "active: $(xprop -root _NET_ACTIVE_WINDOW)"
  echo "input focus: $(xdotool getwindowfocus)"
  xwininfo -root -tree | grep '"'
  for log in "${XDG_RUNTIME_DIR:-/nonexistent}"/openbox.log \
    "${XDG_RUNTIME_DIR:-/nonexistent}"/xvfb.log; do
    [ -s "$log" ] && echo "$log:" && tail -n 20 "$log"
  done
}

if [ "${1:-}" = --state ]; then
  screen_state
  exit 0
fi
window=$1
shift

# The window the window manager holds active, as a number; nothing when it names none.
active_window() {
  # _NET_ACTIVE_WINDOW(WINDOW): window id # 0x1a00007
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$active" ] && echo $((active))
}

is_active() {
  now=$(active_window) || return 1
  case $window in
  *:*)
    # _NET_WM_PID(CARDINAL) = 1234 and _NET_WM_NAME(UTF8_STRING) = "title"
    [ "$(xprop -id "$now" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')" = "${window%%:*}" ] &&
      [ "$(xprop -id "$now" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p')" = \
        "${window#*:}" ]
    ;;
  *) [ "$now" = "$window" ] ;;
  esac
}

polls=0
until is_active; do
  polls=$((polls + 1))
  if [ "$polls" -ge 1200 ]; then
    echo "the window manager never held window $window active:" >&2
    screen_state >&2
    exit 1
  fi
  sleep 0.05
done

[ $# -eq 0 ] && exit 0
exec xdotool "$@"
