#!/usr/bin/env bash
# The program answers --help, --version and a wrong option without a display: it must read its
# command line before the toolkit starts.
# Usage: command_line_no_display_test.sh VERSION [EMULATOR...] PROGRAM
set -euo pipefail

version=$1
shift
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program with no display at all; sets status and fills out and err.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${program[@]}" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run --help
[ "$status" -eq 0 ] || fail "--help ended with $status: $err"
[ "$(head -n 1 <<<"$out")" = "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [OPTION]... [PROFILE]" ] ||
  fail "--help printed: $out"
[ -z "$err" ] || fail "--help wrote to stderr: $err"

run --version
[ "$status" -eq 0 ] || fail "--version ended with $status: $err"
[ "$out" = "tiral $version" ] || fail "--version printed: $out"
[ -z "$err" ] || fail "--version wrote to stderr: $err"

run --bogus profile.txt
[ "$status" -eq 2 ] || fail "an unknown option ended with $status, not 2"
[ -z "$out" ] || fail "an unknown option printed to stdout: $out"
[ "$(head -n 1 <<<"$err")" = "tiral: unknown option '--bogus'" ] ||
  fail "an unknown option wrote: $err"

echo "command line without a display: passed"
