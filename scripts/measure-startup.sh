#!/usr/bin/env bash
# Measures the program's start-up to its first shown window and its peak memory, beside a bare
# Qt main window of the same size built the same way (the toolkit's floor), and prints the
# medians and the ratios. The bare window shows no text, so Qt never starts its font system
# (fontconfig, FreeType, HarfBuzz); the same window with a one-entry menu bar does, which shows
# how much of the difference any window with text pays.
#
#   scripts/measure-startup.sh [--runs N]      N measured runs of each (default 11)
#   scripts/measure-startup.sh --windows [--runs N]
#
# Both are built in Release in build-bench and started in turn under their own X server
# (Xvfb, no window manager). The clock runs from the start of the process to the X server's
# MapNotify for its window, watched with xev on the root window, so no polling stretches the
# times. The peak memory is the process's VmHWM, read one second after the window showed (its
# first frame drawn), just before it is ended. One unmeasured run of each warms the caches.
#
# With --windows, tiral.exe and the bare window of the Windows build (build-windows, made by
# scripts/build-windows.sh when missing; the same static Qt in both) are started under Wine,
# whose X11 driver maps their windows on the same X server. The session's Wine server and its
# services are running before the first start, as on a Windows desktop, so the times are those
# of the programs (with Wine's loader), not of Wine's own start. The sizes of the two .exe
# files, as built and stripped, are printed too.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=11
windows=false
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --windows) windows=true ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
if $windows; then
  build=build-windows
  [ -f "$build/CMakeCache.txt" ] || scripts/build-windows.sh "$build"
  cmake --build "$build" -j "$jobs" --target tiral bare_window wine_display_prefix
  wine64=$(sed -n 's/^TIRAL_WINE64:FILEPATH=//p' "$build/CMakeCache.txt")
  tiral=("$wine64" "$build/app/tiral.exe")
  bare=("$wine64" "$build/bench/bare_window.exe")
else
  build=build-bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIRAL_BUILD_APP=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target tiral bare_window
  tiral=("$build/app/tiral")
  bare=("$build/bench/bare_window")
fi

work=$(mktemp -d)
xvfb_pid=""
xev_pid=""
cleanup() {
  [ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null
  if $windows; then
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "measure-startup: $*" >&2
  exit 1
}

source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || fail "no X server"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8

if $windows; then
  # A prefix of this session's own, copied from the build's (as its tests do), with a Wine
  # server that stays until the end and the services started.
  source cmake/wine-prefix-copy.sh
  copy_wine_prefix "$build/wine-display-prefix" "$work/prefix"
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  PATH="$(dirname "$wine64"):$PATH"
  wineserver --persistent
  "$wine64" wineboot >/dev/null 2>&1
  sizes() {
    local stripped="$work/stripped.exe"
    x86_64-w64-mingw32-strip -o "$stripped" "$1"
    awk -v name="$(basename "$1")" -v built="$(stat -c %s "$1")" \
      -v stripped="$(stat -c %s "$stripped")" 'BEGIN {
        printf "%-28s %5.1f MB as built, %5.1f MB stripped\n", name, built / 1e6, stripped / 1e6 }'
  }
  sizes "${tiral[1]}"
  sizes "${bare[1]}"
fi

# Every window mapped on the screen is announced on this stream as it happens.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec {events}<"$work/events"
sleep 0.5  # xev selects its events before the first program starts

# Starts the program, waits for its window, and prints "<microseconds> <peak kB>".
measure() {
  local title=$1 program=$2 line window="" start end pid peak
  shift 2
  while read -r -t 0.2 line <&"$events"; do :; done  # events of the run before
  start=$EPOCHREALTIME
  "$program" "$@" >"$work/program.log" 2>&1 &
  pid=$!
  # Wine may map windows of its own first; the clock stops at the program's.
  while read -r -t 60 line <&"$events"; do
    if [[ $line == MapNotify* ]]; then
      end=$EPOCHREALTIME
      read -r line <&"$events"
      window=$(sed -n 's/.*window \(0x[0-9a-f]*\).*/\1/p' <<<"$line")
      xprop -id "$window" WM_NAME 2>/dev/null | grep -q "\"$title\"" && break
      window=""
    fi
  done
  [ -n "$window" ] || fail "$program showed no window $title: $(cat "$work/program.log")"
  sleep 1
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(( (${end/./} - ${start/./}) )) $peak"
}

median() {
  sort -n | awk '{ value[NR] = $1 } END {
    print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

measure_all() {
  measure TIRAL "${tiral[@]}" >>"$work/tiral.txt"
  measure "Bare Qt window" "${bare[@]}" >>"$work/bare.txt"
  measure "Bare Qt window" "${bare[@]}" --menu >>"$work/menu.txt"
}

measure_all  # warms the caches; not counted
: >"$work/tiral.txt"
: >"$work/bare.txt"
: >"$work/menu.txt"
for run in $(seq "$runs"); do
  measure_all
  echo "run $run of $runs (microseconds, peak kB): tiral $(tail -1 "$work/tiral.txt")," \
    "bare $(tail -1 "$work/bare.txt"), bare with menu $(tail -1 "$work/menu.txt")"
done

medians() {
  echo "$(cut -d' ' -f1 "$work/$1.txt" | median) $(cut -d' ' -f2 "$work/$1.txt" | median)"
}
{
  medians tiral
  medians bare
  medians menu
} | awk -v runs="$runs" '
  { time[NR] = $1; peak[NR] = $2 }
  END {
    printf "\nMedians of %d runs          start-up to shown window    peak memory (VmHWM)\n", runs
    printf "TIRAL                        %7.1f ms                  %6.1f MiB\n", time[1] / 1000, peak[1] / 1024
    printf "bare Qt window               %7.1f ms                  %6.1f MiB\n", time[2] / 1000, peak[2] / 1024
    printf "bare Qt window with a menu   %7.1f ms                  %6.1f MiB\n", time[3] / 1000, peak[3] / 1024
    printf "TIRAL / bare                 %7.2f                     %6.2f\n", time[1] / time[2], peak[1] / peak[2]
    printf "TIRAL / bare with a menu     %7.2f                     %6.2f\n", time[1] / time[3], peak[1] / peak[3]
  }'
