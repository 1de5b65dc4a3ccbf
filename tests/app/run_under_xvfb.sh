#!/usr/bin/env bash
# Runs one GUI test program on its own X server with a window manager, as on a desktop, and
# always stops both afterwards. Usage: run_under_xvfb.sh PROGRAM [ARGUMENTS...]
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

# The server picks a free display and writes its number, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1920x1280x24 -nolisten tcp 3>"$workdir/display" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$workdir/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    cat "$workdir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$workdir/display" ]; then
  echo "Xvfb gave no display number" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$workdir/display")"

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# Openbox announces itself on the root window once it manages windows.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  cat "$workdir/openbox.log" >&2
  echo "openbox did not start" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$workdir"
export LANG="${LANG:-C.UTF-8}"
export LC_ALL="${LC_ALL:-C.UTF-8}"
status=0
"$@" || status=$?
exit "$status"
