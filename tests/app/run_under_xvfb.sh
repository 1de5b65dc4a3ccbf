#!/usr/bin/env bash
# Runs one GUI test program on its own X server with a window manager, as on a desktop, and
# always stops both afterwards. Usage: run_under_xvfb.sh PROGRAM [ARGUMENTS...]
# TIRAL_TEST_SCREEN (for example 1366x768x24) sets the screen size; the default is a large one.
set -euo pipefail

workdir=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$workdir" ${TIRAL_TEST_SCREEN:+"$TIRAL_TEST_SCREEN"}

# The server takes connections a moment after it has named its display; a window manager
# started before that gives up at once.
server_ready() {
  for _ in $(seq 1 600); do
    xprop -root >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Openbox announces itself on the root window once it manages windows; a busy machine may take
# a while. One that ended without managing anything (it could not reach the server, seen now and
# then on a loaded machine) is started again once the server answers.
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
for _ in 1 2 3 4 5; do
  server_ready || break
  openbox --sm-disable >>"$workdir/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 600); do
    wm_ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  wm_ready && break
  kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  wm_pid=""
  sleep 0.5
done
if ! wm_ready; then
  cat "$workdir/openbox.log" "$workdir/xvfb.log" >&2
  kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server on $DISPLAY has ended" >&2
  echo "openbox did not start" >&2
  exit 1
fi

# The first key Openbox sees given makes it drop all its key grabs and take them again (a burst
# of requests on that key, none on later ones); a key that comes in between, such as the F4 of a
# test's Alt+F4, goes to the window instead. So that first key is given here. Openbox handles its
# events in turn: once it has answered a later request (two changes of the number of desktops,
# the second undoing the first), it is done with the key.
# Waits until Openbox names its number of desktops (that number, if one is given) and prints it.
desktops_when() {
  local now
  for _ in $(seq 1 600); do
    now=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.* = //p')
    if [ -n "$now" ] && { [ -z "$1" ] || [ "$now" = "$1" ]; }; then
      echo "$now"
      return 0
    fi
    sleep 0.1
  done
  echo "openbox never set its number of desktops${1:+ to $1}" >&2
  return 1
}
configured=$(desktops_when "")
xdotool key shift
xdotool set_num_desktops $((configured + 1))
desktops_when $((configured + 1)) >/dev/null
xdotool set_num_desktops "$configured"
desktops_when "$configured" >/dev/null

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$workdir"
# Every test starts without any settings the desktop or Qt may have stored.
export XDG_CONFIG_HOME="$workdir/config"
mkdir -p "$XDG_CONFIG_HOME"
export LANG="${LANG:-C.UTF-8}"
export LC_ALL="${LC_ALL:-C.UTF-8}"
status=0
"$@" || status=$?
exit "$status"
