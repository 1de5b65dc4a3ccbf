#!/usr/bin/env bash
# Measures tiral-score --change (Release build in build-bench) on two generated waves of
# 1,000,000 persons, each a survey export scored by tiral-score against a norm set made from the
# first wave (its empty reliabilities set to 0.8), in a temporary folder, with a warm cache:
#   1. --change on both tables sorted by source against only reading both tables record by
#      record with the reader tiral-score reads them with (bench/read_tables.cpp); target <= 2x;
#   2. --change on the tables as scored (ids R1..R1000000, not in byte order), which holds the
#      figures of the earlier and reads each row of the later again where it stands;
#   3. peak memory (max RSS) of the sorted run at 1,000,000 persons against 10,000 (flat), and of
#      the run in any order.
# Usage: scripts/bench-change.sh [--runs N] [--rows N]   (medians of N runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs_and_rows bench-change.sh "$@"

scripts/install-deps.sh

bench_build tiral-score read_tables
score=$PWD/$build/score/tiral-score
read_tables=$PWD/$build/bench/read_tables
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# A survey export of ROWS persons with answers drawn from SEED.
export_of() {
  bench_survey_export "$1" "$3" "$2"
}

# The table sorted by its first column, the header kept first.
sorted() {
  { head -n 1 "$1"; tail -n +2 "$1" | LC_ALL=C sort -t, -k1,1; } >"$2"
}

# Two waves of ROWS persons into $work/ROWS-{earlier,later}{,-sorted}.csv, and the set.
make_waves() {
  local rows=$1
  export_of "$rows" 1 "$work/export-earlier.csv"
  export_of "$rows" 2 "$work/export-later.csv"
  "$score" --norms "$norms" --decimal-point --table "$work/export-earlier.csv" \
    --make-norm-set "$work/made-set.csv" -o /dev/null 2>/dev/null || [ $? -eq 1 ]
  awk -F, -v OFS=, '!/^#/ && NR > 1 && $7 == "" && $1 != "group" { $7 = "0.8" } { print }' \
    "$work/made-set.csv" >"$work/set.csv"
  for wave in earlier later; do
    "$score" --norms "$work/set.csv" --table "$work/export-$wave.csv" \
      -o "$work/$rows-$wave.csv" 2>/dev/null || [ $? -eq 1 ]
    sorted "$work/$rows-$wave.csv" "$work/$rows-$wave-sorted.csv"
  done
  rm -f "$work/export-earlier.csv" "$work/export-later.csv"
}

seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000000" | bc
}

change() {
  "$score" --change "$work/$1-earlier$2.csv" "$work/$1-later$2.csv" --norms "$work/set.csv" \
    -o "$work/change.csv"
}

peak_kib() {
  /usr/bin/time -f %M "$score" --change "$work/$1-earlier$2.csv" "$work/$1-later$2.csv" \
    --norms "$work/set.csv" -o "$work/change.csv" 2>&1 >/dev/null | tail -n 1
}

make_waves 10000
make_waves "$rows"
# Warm the cache.
"$read_tables" "$work/$rows-earlier-sorted.csv" "$work/$rows-later-sorted.csv" >/dev/null
read_times=() sorted_times=() any_times=()
for ((run = 0; run < runs; ++run)); do
  read_times+=("$(seconds "$read_tables" "$work/$rows-earlier-sorted.csv" "$work/$rows-later-sorted.csv")")
  sorted_times+=("$(seconds change "$rows" -sorted)")
  any_times+=("$(seconds change "$rows" "")")
done
read_s=$(printf '%s\n' "${read_times[@]}" | bench_median)
sorted_s=$(printf '%s\n' "${sorted_times[@]}" | bench_median)
any_s=$(printf '%s\n' "${any_times[@]}" | bench_median)
echo "$rows persons, medians of $runs runs:"
echo "  reading both tables:        $read_s s"
echo "  --change, sorted by source: $sorted_s s  ($(echo "scale=2; $sorted_s / $read_s" | bc)x reading)"
echo "  --change, in any order:     $any_s s  ($(echo "scale=2; $any_s / $read_s" | bc)x reading)"
echo "peak memory (max RSS):"
echo "  sorted, 10000 persons:      $(peak_kib 10000 -sorted) KiB"
echo "  sorted, $rows persons:    $(peak_kib "$rows" -sorted) KiB"
echo "  any order, $rows persons: $(peak_kib "$rows" "") KiB"
