# Sourced by the scripts and tests that need an X server of their own.
# start_xvfb WORKDIR [SCREEN]: starts Xvfb on a display it picks itself (so parallel runs never
# collide), exports DISPLAY and sets xvfb_pid; the caller stops the server.
start_xvfb() {
  local workdir=$1 screen=${2:-1920x1280x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local attempt
  # Polls for the state; the limit is generous because a busy machine starts a server slowly.
  for attempt in $(seq 1 600); do
    [ -s "$workdir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$workdir/display" ]; then
    cat "$workdir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$workdir/display")"
}
