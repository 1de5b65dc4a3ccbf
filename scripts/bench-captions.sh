#!/usr/bin/env bash
# Measures tiral-score on survey exports whose 72 answers are all captions: as the window writes
# them ("Trifft voll zu", 1.1 GB for a million rows), and in lower case after their codes
# ("4 - trifft voll zu", 1.4 GB), which are folded before they are compared. Processor time
# (user + system), medians of N runs, beside the same rows as codes (1..4).
#
#   scripts/bench-captions.sh [--runs N] [--rows R]   (defaults 5 runs, 1,000,000 rows)
#
# tiral-score is built in Release in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh
bench_runs_and_rows bench-captions.sh "$@"

scripts/install-deps.sh

bench_build tiral-score
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# ROWS persons with random answers written in STYLE: codes, captions, or coded captions.
export_in() {
  awk -v rows="$rows" -v style="$1" 'BEGIN {
    split("Trifft nicht zu,Trifft teilweise zu,Trifft zu,Trifft voll zu", caption, ",")
    srand(rows)
    header = "id"
    for (i = 1; i <= 72; ++i) header = header "," (i <= 36 ? "SE" i : "FE" (i - 36))
    print header
    for (r = 1; r <= rows; ++r) {
      line = "R" r
      for (i = 1; i <= 72; ++i) {
        value = 1 + int(rand() * 4)
        if (style == "codes") line = line "," value
        else if (style == "captions") line = line "," caption[value]
        else line = line "," value " - " tolower(caption[value])
      }
      print line
    }
  }' >"$work/$1.csv"
}

cpu_of() {
  { /usr/bin/time -f '%U %S' "$score" --norms "$norms" --decimal-point --table "$1" \
    2>&1 >/dev/null || true; } | tail -1 | awk '{ printf "%.3f\n", $1 + $2 }'
}

echo "tiral-score on a survey export of $rows rows, processor time, medians of $runs runs"
for style in codes captions coded; do
  export_in "$style"
  cpu_of "$work/$style.csv" >/dev/null  # warm the cache
  cpus=()
  for _ in $(seq "$runs"); do
    cpus+=("$(cpu_of "$work/$style.csv")")
  done
  printf '  %-9s %6d MB  processor %7.3f s\n' "$style" "$(du -m "$work/$style.csv" | cut -f1)" \
    "$(printf '%s\n' "${cpus[@]}" | bench_median)"
  rm "$work/$style.csv"
done
echo "(captions: \"Trifft voll zu\"; coded: \"4 - trifft voll zu\")"
