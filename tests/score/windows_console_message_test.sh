#!/usr/bin/env bash
# Under Wine: tiral-score.exe and tiral.exe write their messages to a console as UTF-16 text
# (WriteConsoleW, one call with the whole line), so that an umlaut in a path shows whatever the
# console's code page; the C library would hand each byte of the UTF-8 over as a character of
# its own. Wine passes the bytes of either way on to a Linux terminal alike, so the test reads
# Wine's trace of the console calls instead of the terminal.
# Usage: windows_console_message_test.sh WINE64 PREFIX TIRAL_SCORE_EXE TIRAL_EXE
set -euo pipefail

wine64=$1
prefix=$2
score=$3
tiral=$4
runner=$(realpath "$(dirname "$0")/../../cmake/run-under-wine.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Gets the build's prefix ready (and its Wine server running), then runs the program on a
# pseudo-terminal, which Wine gives it as a console; prints Wine's trace of the console calls.
on_console() {
  "$runner" "$wine64" "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all,trace+console WINEDLLOVERRIDES="mscoree,mshtml=d" \
    script -qec "$(printf '%q ' "$wine64" "$@")" console.log >/dev/null || true
  grep -a '^[0-9a-f]*:trace:console:WriteConsoleW' console.log || true
}

mkdir Prüfung
calls=$(on_console "$score" --norms Prüfung/fehlt.txt Prüfung/profil.txt)
grep -qF 'L"tiral-score: Pr\00fcfung/fehlt.txt: File not found\n"' <<<"$calls" ||
  fail "tiral-score.exe did not write its message as UTF-16: $calls"

calls=$(on_console "$tiral" --report Prüfung/bericht.pdf Prüfung/fehlt.txt)
grep -qF 'L"tiral: Pr\00fcfung/fehlt.txt: File not found\n"' <<<"$calls" ||
  fail "tiral.exe did not write its message as UTF-16: $calls"

echo "messages on a console under Wine: passed"
