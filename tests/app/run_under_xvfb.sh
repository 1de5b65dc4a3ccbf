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

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$workdir"

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# Openbox announces itself on the root window once it manages windows; a busy machine may take
# a while.
for _ in $(seq 1 600); do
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
