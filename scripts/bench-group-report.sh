#!/usr/bin/env bash
# Measures `tiral --group-report` against `tiral-score` scoring the same survey export into a
# file, side by side in one run (processor time, medians), at 100,000 and 1,000,000 rows, and
# the report's peak memory (max RSS). The report reads and scores every row too, but writes no
# table; what it adds (Qt, the fonts, drawing three pages) does not grow with the group.
#
#   scripts/bench-group-report.sh [--runs N]   (medians of N runs, default 5)
#
# Both programs are built in Release in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs bench-group-report.sh "$@"

scripts/install-deps.sh

bench_build tiral tiral-score
tiral=$PWD/$build/app/tiral
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# Processor seconds (user + system) and peak KiB of one run; exit 1 (some rows failed) is a
# finished run.
measure() {
  { /usr/bin/time -f '%U %S %M' "$@" 2>&1 >/dev/null || true; } | tail -1 |
    awk '{ printf "%.3f %d\n", $1 + $2, $3 }'
}

echo "tiral --group-report against tiral-score -o: $(nproc) cores, medians of $runs runs"
printf '%-10s %12s %12s %8s %14s\n' rows "report s" "score s" ratio "report KiB"
for rows in 100000 1000000; do
  bench_survey_export "$rows" "$work/table.csv"
  report_times=() score_times=() peaks=()
  for _ in $(seq "$runs"); do
    read -r cpu peak < <(measure env -u DISPLAY "$tiral" --group-report "$work/g.pdf" \
      --norms "$norms" --decimal-point --table "$work/table.csv")
    report_times+=("$cpu")
    peaks+=("$peak")
    read -r cpu _ < <(measure "$score" --norms "$norms" --decimal-point \
      --table "$work/table.csv" -o "$work/t.csv")
    score_times+=("$cpu")
  done
  report_s=$(printf '%s\n' "${report_times[@]}" | bench_median)
  score_s=$(printf '%s\n' "${score_times[@]}" | bench_median)
  peak=$(printf '%s\n' "${peaks[@]}" | bench_median)
  awk -v n="$rows" -v r="$report_s" -v s="$score_s" -v p="$peak" \
    'BEGIN { printf "%-10d %12.3f %12.3f %7.2fx %14d\n", n, r, s, r / s, p }'
done
