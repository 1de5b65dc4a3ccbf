#!/usr/bin/env bash
# Measures tiral-score (Release build in build-bench) on generated data in a temporary folder:
#   1. 1,000 and 100,000 profile files: tiral-score over them against only reading them
#      (`cat` to /dev/null), side by side in one run, all with a warm cache; target <= 1.5x.
#      `head -c` reads them too: GNU cat maps a fresh buffer for every file, which costs much
#      on some virtual machines, so the ratio is also given against head;
#   2. a survey export of 1,000,000 persons: wall time, and processor time, which is the time on
#      one core also when other work shares the machine; target >= 1,000,000 rows/s;
#   3. peak memory (max RSS) at 100,000 profiles against 1,000; target within 10 %;
#   4. --make-norms, --summary and --item-analysis on the table of 1,000,000 rows against plain scoring of it,
#      side by side (processor time, medians); target <= 1.2x;
#   5. peak memory of --self/--other (two forms joined on the id) at 1,000 and 100,000 persons;
#   6. the table of 1,000,000 rows scored against a norm set (made from it, every scale given a
#      reliability, so that every standard score is worked out and written) against scoring it
#      with the 24-line norm file, side by side (processor time, medians), and their peak memory.
#   7. scoring the table of 1,000,000 rows (with a column of three roles) against a norm set,
#      without groups and by --norm-group-column, against a norm file of 24 lines with the same
#      figures (processor time, medians; peak memory); target <= 1.1x, memory flat.
# Usage: scripts/bench-score.sh [--runs N]   (medians of N runs, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/bench.sh

bench_runs bench-score.sh "$@"

scripts/install-deps.sh

bench_build tiral-score
score=$PWD/$build/score/tiral-score
norms=$PWD/examples/normen-dezimalpunkt.txt

bench_scratch

# Profile files as the window saves them: 72 answers, each line ending with CR LF.
make_profiles() {
  local count=$1 folder=$work/profiles-$1
  mkdir -p "$folder"
  awk -v count="$count" -v folder="$folder" 'BEGIN {
    srand(count)
    for (p = 1; p <= count; ++p) {
      file = sprintf("%s/%07d.txt", folder, p)
      text = ""
      for (i = 1; i <= 72; ++i) text = text (1 + int(rand() * 4)) "\r\n"
      printf "%s", text > file
      close(file)
    }
  }'
  find "$folder" -type f | sort >"$work/list-$count.txt"
}

# A survey export: header row, then an id and 72 answers per row.
make_table() {
  local rows=$1
  bench_survey_export "$rows" "$work/table.csv"
}

# tiral-score ends with 1 when some rows have an error (a random profile with six equal sums has
# no correlation); that is a finished run.
finished() {
  "$@" || [ $? -eq 1 ]
}

# Wall-clock seconds of one command, with its output thrown away.
seconds() {
  local start end
  start=$(date +%s%N)
  finished "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

read_all() { xargs -d '\n' cat <"$work/list-$1.txt"; }
read_all_head() { xargs -d '\n' head -q -c 1000000 <"$work/list-$1.txt"; }
score_list() { "$score" --norms "$norms" --decimal-point - <"$work/list-$1.txt"; }
score_folder() { "$score" --norms "$norms" --decimal-point "$work/profiles-$1"; }
score_to_file() {
  "$score" --norms "$norms" --decimal-point -o "$work/out.csv" - <"$work/list-$1.txt"
}

# Peak resident memory in KiB of one run of tiral-score; the last argument is its input.
peak_kib() {
  local input=$1
  shift
  { /usr/bin/time -f %M "$score" --norms "$norms" --decimal-point "$@" <"$input" 2>&1 >/dev/null ||
    true; } | tail -1
}

declare -A list_kib folder_kib
echo "tiral-score benchmark: $(nproc) cores, medians of $runs runs"
echo
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
printf '%-9s %8s %8s %9s %9s %10s %10s %10s %10s\n' profiles "cat s" "head s" "score s" \
  "folder s" "-o file s" "score/cat" "score/head" "folder/cat"
for count in 1000 100000; do
  make_profiles "$count"
  read_all "$count" >/dev/null  # warm the cache for both
  finished score_list "$count" >/dev/null
  cat_times=() head_times=() score_times=() folder_times=() file_times=()
  for _ in $(seq "$runs"); do
    cat_times+=("$(seconds read_all "$count")")
    head_times+=("$(seconds read_all_head "$count")")
    score_times+=("$(seconds score_list "$count")")
    folder_times+=("$(seconds score_folder "$count")")
    file_times+=("$(seconds score_to_file "$count")")
  done
  cat_s=$(printf '%s\n' "${cat_times[@]}" | bench_median)
  head_s=$(printf '%s\n' "${head_times[@]}" | bench_median)
  score_s=$(printf '%s\n' "${score_times[@]}" | bench_median)
  folder_s=$(printf '%s\n' "${folder_times[@]}" | bench_median)
  file_s=$(printf '%s\n' "${file_times[@]}" | bench_median)
  printf '%-9s %8.3f %8.3f %9.3f %9.3f %10.3f %10s %10s %10s\n' "$count" "$cat_s" "$head_s" \
    "$score_s" "$folder_s" "$file_s" "$(ratio "$score_s" "$cat_s")" \
    "$(ratio "$score_s" "$head_s")" "$(ratio "$folder_s" "$cat_s")"
done
echo "score: the paths on standard input, output to /dev/null; folder: the folder as argument;"
echo "-o file: the paths on standard input, output to a file (written, flushed, renamed)"

echo
rows=1000000
make_table "$rows"
finished "$score" --norms "$norms" --decimal-point --table "$work/table.csv" >/dev/null  # warm

# Wall-clock and processor seconds (user + system) of one run; tiral-score uses one thread, so
# its processor time is its time on one core, also when other work shares the machine.
wall_and_cpu() {
  { /usr/bin/time -f '%e %U %S' "$score" --norms "$norms" --decimal-point \
    --table "$work/table.csv" "$@" 2>&1 >/dev/null || true; } | tail -1 |
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}
echo "table of $rows rows ($(du -m "$work/table.csv" | cut -f1) MB):"
for output in /dev/null file; do
  walls=() cpus=()
  for _ in $(seq "$runs"); do
    if [ "$output" = file ]; then
      read -r wall cpu < <(wall_and_cpu -o "$work/out.csv")
    else
      read -r wall cpu < <(wall_and_cpu)
    fi
    walls+=("$wall")
    cpus+=("$cpu")
  done
  wall=$(printf '%s\n' "${walls[@]}" | bench_median)
  cpu=$(printf '%s\n' "${cpus[@]}" | bench_median)
  awk -v o="$output" -v w="$wall" -v c="$cpu" -v n="$rows" 'BEGIN {
    printf "  to %-9s  wall %.3f s (%.0f rows/s)  processor %.3f s (%.0f rows/s on one core)\n",
      o, w, n / w, c, n / c
  }'
done
echo
echo "peak memory (max RSS):"
for count in 1000 100000; do
  list_kib[$count]=$(peak_kib "$work/list-$count.txt" -)
  folder_kib[$count]=$(peak_kib /dev/null "$work/profiles-$count")
done
awk -v s="${list_kib[1000]}" -v l="${list_kib[100000]}" 'BEGIN {
  printf "  paths on standard input  1,000: %6d KiB  100,000: %6d KiB  ratio %.3f\n", s, l, l / s
}'
awk -v s="${folder_kib[1000]}" -v l="${folder_kib[100000]}" 'BEGIN {
  printf "  folder argument          1,000: %6d KiB  100,000: %6d KiB  ratio %.3f\n", s, l, l / s
}'
table_kib=$(peak_kib /dev/null --table "$work/table.csv")
echo "  table of $rows rows: $table_kib KiB"

echo
echo "the group's norms, summary and item analysis on the table of $rows rows, against plain scoring:"
# Processor seconds (user + system) of one run with these arguments.
cpu_of() {
  { /usr/bin/time -f '%U %S' "$score" --decimal-point --table "$work/table.csv" "$@" \
    2>&1 >/dev/null || true; } | tail -1 | awk '{ printf "%.3f\n", $1 + $2 }'
}
plain_cpus=() summary_cpus=() norms_cpus=() items_cpus=()
for _ in $(seq "$runs"); do
  plain_cpus+=("$(cpu_of --norms "$norms")")
  summary_cpus+=("$(cpu_of --norms "$norms" --summary "$work/summary.csv")")
  norms_cpus+=("$(cpu_of --make-norms "$work/made-norms.txt")")
  items_cpus+=("$(cpu_of --norms "$norms" --item-analysis "$work/items.csv")")
done
plain_cpu=$(printf '%s\n' "${plain_cpus[@]}" | bench_median)
summary_cpu=$(printf '%s\n' "${summary_cpus[@]}" | bench_median)
norms_cpu=$(printf '%s\n' "${norms_cpus[@]}" | bench_median)
items_cpu=$(printf '%s\n' "${items_cpus[@]}" | bench_median)
printf '  plain scoring      processor %.3f s\n' "$plain_cpu"
printf '  --summary          processor %.3f s  %s plain\n' "$summary_cpu" \
  "$(ratio "$summary_cpu" "$plain_cpu")"
printf '  --make-norms       processor %.3f s  %s plain\n' "$norms_cpu" \
  "$(ratio "$norms_cpu" "$plain_cpu")"
printf '  --item-analysis    processor %.3f s  %s plain\n' "$items_cpu" \
  "$(ratio "$items_cpu" "$plain_cpu")"
echo "  (--summary and --item-analysis write the table to /dev/null and their own to a file)"

echo
echo "against a norm set, the table of $rows rows, against the 24-line norm file:"
"$score" --decimal-point --table "$work/table.csv" --make-norm-set "$work/made-set.csv" 2>/dev/null
# Random answers give the scales an alpha near 0, some below it: every scale gets 0.8.
awk -F, -v OFS=, '/^#/ || /^group,/ { print; next } { $7 = "0.8"; print }' "$work/made-set.csv" \
  >"$work/set.csv"
file_cpus=() set_cpus=()
for _ in $(seq "$runs"); do
  file_cpus+=("$(cpu_of --norms "$norms")")
  set_cpus+=("$(cpu_of --norms "$work/set.csv")")
done
file_cpu=$(printf '%s\n' "${file_cpus[@]}" | bench_median)
set_cpu=$(printf '%s\n' "${set_cpus[@]}" | bench_median)
file_kib=$(peak_kib /dev/null --table "$work/table.csv")
set_kib=$({ /usr/bin/time -f %M "$score" --decimal-point --norms "$work/set.csv" \
  --table "$work/table.csv" 2>&1 >/dev/null || true; } | tail -1)
printf '  24-line norm file  processor %.3f s  %6d KiB\n' "$file_cpu" "$file_kib"
printf '  norm set           processor %.3f s  %6d KiB  %s the norm file\n' "$set_cpu" "$set_kib" \
  "$(ratio "$set_cpu" "$file_cpu")"

# Two survey forms of the same persons: the self-assessments in order, the external
# assessments in reverse order, so every person is looked up among those held.
make_forms() {
  local persons=$1
  awk -v persons="$persons" -v self="$work/self-$persons.csv" -v other="$work/other-$persons.csv" '
    BEGIN {
      srand(persons)
      header = "id"
      for (i = 1; i <= 36; ++i) header = header ",item" i
      print header > self
      print header > other
      for (p = 1; p <= persons; ++p) {
        line = "P" p
        for (i = 1; i <= 36; ++i) line = line "," (1 + int(rand() * 4))
        print line > self
      }
      for (p = persons; p >= 1; --p) {
        line = "P" p
        for (i = 1; i <= 36; ++i) line = line "," (1 + int(rand() * 4))
        print line > other
      }
    }'
}
echo
echo "two forms joined on the id (--self/--other), peak memory (max RSS) and processor time:"
for persons in 1000 100000; do
  make_forms "$persons"
  read -r kib cpu < <({ /usr/bin/time -f '%M %U %S' "$score" --norms "$norms" --decimal-point \
    --self "$work/self-$persons.csv" --other "$work/other-$persons.csv" 2>&1 >/dev/null ||
    true; } | tail -1 | awk '{ printf "%d %.3f\n", $1, $2 + $3 }')
  printf '  %7d persons: %7d KiB, processor %.3f s\n' "$persons" "$kib" "$cpu"
done

# The table again with a column of roles, and norms of it in both kinds: a norm file, a set
# without groups and a set of the three roles.
echo
echo "scoring the table of $rows rows against a norm set, against a norm file of 24 lines:"
awk -F, -v OFS=, 'NR == 1 { print $1, "Rolle", substr($0, length($1) + 2); next }
  { split("Leitung,Team,Azubi", roles, ","); print $1, roles[1 + NR % 3], substr($0, length($1) + 2) }' \
  "$work/table.csv" >"$work/roles.csv"
head -2001 "$work/roles.csv" >"$work/roles-sample.csv"
"$score" --make-norms "$work/file-norms.txt" --decimal-point --table "$work/roles-sample.csv" 2>/dev/null
"$score" --make-norm-set "$work/set.csv" --table "$work/roles-sample.csv" 2>/dev/null
"$score" --make-norm-set "$work/roles-set.csv" --norm-group-column Rolle \
  --table "$work/roles-sample.csv" 2>/dev/null
# Processor seconds and peak KiB of one run scoring the roles' table with these norms.
cpu_and_kib() {
  { /usr/bin/time -f '%U %S %M' "$score" --decimal-point --table "$work/roles.csv" "$@" \
    -o /dev/null 2>&1 || true; } | tail -1 | awk '{ printf "%.3f %d\n", $1 + $2, $3 }'
}
file_cpus=() set_cpus=() group_cpus=()
for _ in $(seq "$runs"); do
  read -r cpu file_kib < <(cpu_and_kib --norms "$work/file-norms.txt")
  file_cpus+=("$cpu")
  read -r cpu set_kib < <(cpu_and_kib --norms "$work/set.csv")
  set_cpus+=("$cpu")
  read -r cpu group_kib < <(cpu_and_kib --norms "$work/roles-set.csv" --norm-group-column Rolle)
  group_cpus+=("$cpu")
done
file_cpu=$(printf '%s\n' "${file_cpus[@]}" | bench_median)
set_cpu=$(printf '%s\n' "${set_cpus[@]}" | bench_median)
group_cpu=$(printf '%s\n' "${group_cpus[@]}" | bench_median)
printf '  norm file of 24 lines        processor %.3f s          %7d KiB\n' "$file_cpu" "$file_kib"
printf '  norm set without groups      processor %.3f s  %s  %7d KiB\n' "$set_cpu" \
  "$(ratio "$set_cpu" "$file_cpu")" "$set_kib"
printf '  set by --norm-group-column   processor %.3f s  %s  %7d KiB\n' "$group_cpu" \
  "$(ratio "$group_cpu" "$file_cpu")" "$group_kib"
