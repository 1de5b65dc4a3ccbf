#!/usr/bin/env bash
# tiral --report on a terminal: a run over a second shows tiral-score's progress line, redrawn
# in place and removed at the end; with standard error in a file, nothing of it.
# Usage: report_progress_test.sh PROGRAM
set -euo pipefail

program=("$(realpath "$1")")
source "$(dirname "$0")/report_script.sh"

# Enough persons that writing their reports takes more than a second anywhere.
awk 'BEGIN {
  printf "Kennung"
  for (item = 1; item <= 72; ++item) printf ",%s%d", item <= 36 ? "SE" : "FE", (item - 1) % 36 + 1
  printf "\n"
  for (person = 1; person <= 150; ++person) {
    printf "P%03d", person
    for (item = 1; item <= 72; ++item) printf ",%d", (person + item) % 4 + 1
    printf "\n"
  }
}' >table.csv

# script(1) gives the program a pseudo-terminal for its standard streams.
env -u DISPLAY -u WAYLAND_DISPLAY script -qec "'${program[0]}' --report terminal --table table.csv" \
  terminal.log >/dev/null || fail "the run on a terminal ended with $?"
shown=$(cat terminal.log)
[[ "$shown" == *$'\rtiral: '*' rows ('*'/s'*$'\e[K'* ]] ||
  fail "no progress line on the terminal: $(cat -v terminal.log | head -c 400)"
[[ "$shown" == *$'\r\e[K'* ]] || fail "the progress line was not removed"
[ "$(ls terminal | wc -l)" -eq 150 ] || fail "the run on a terminal wrote $(ls terminal | wc -l) reports"

env -u DISPLAY -u WAYLAND_DISPLAY "${program[@]}" --report file --table table.csv 2>file.log ||
  fail "the run with standard error in a file ended with $?"
[ ! -s file.log ] || fail "a progress line went into a file: $(cat -v file.log | head -c 200)"

echo "tiral --report progress: passed"
