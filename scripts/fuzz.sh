#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in build-fuzz and runs them.
#
#   scripts/fuzz.sh --smoke              each target briefly over its seed corpus (seconds)
#   scripts/fuzz.sh [--seconds N] [T..]  each target (or the named ones) for N seconds, default
#                                        300, as many at a time as there are cores; what they
#                                        find that is new is kept in build-fuzz/corpus/<target>
#
# A property violation, crash, leak or hang stops that target; its input is written to
# build-fuzz/findings/ and the script fails. Replay one with: build-fuzz/<target> <file>
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=false
seconds=300
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) smoke=true ;;
    --seconds) seconds="$2"; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
all_targets=(line_reader_fuzz norm_file_fuzz norm_set_fuzz profile_file_fuzz label_files_fuzz real_text_fuzz
             number_format_fuzz csv_record_reader_fuzz answer_table_fuzz table_layouts_fuzz
             score_options_fuzz command_line_fuzz safe_file_name_fuzz rated_forms_fuzz
             column_labels_fuzz
             text_decoder_fuzz sav_table_fuzz result_join_fuzz)
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# The targets rewrite one small file per input; memory-backed storage keeps that cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

seeds_of() {
  case "$1" in
    real_text_fuzz) echo fuzz/seeds/real_text ;;
    number_format_fuzz) ;;
    answer_table_fuzz) echo tests/score/fixtures fuzz/seeds/answer_table ;;
    csv_record_reader_fuzz | table_layouts_fuzz | text_decoder_fuzz) echo tests/score/fixtures ;;
    safe_file_name_fuzz) echo fuzz/seeds/safe_file_name ;;
    score_options_fuzz) echo fuzz/seeds/score_options ;;
    command_line_fuzz) echo fuzz/seeds/command_line ;;
    column_labels_fuzz) echo fuzz/seeds/column_labels ;;
    sav_table_fuzz) echo fuzz/seeds/sav_table ;;
    norm_set_fuzz) echo fuzz/seeds/norm_set ;;
    *) echo tests/files/fixtures examples ;;
  esac
}

mkdir -p "$build/findings" "$build/logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target; prints one line of outcome; returns non-zero on a finding.
run_target() {
  local target=$1 corpus log status=0
  log="$build/logs/$target.log"
  if $smoke; then
    corpus="$scratch/$target"  # the smoke run leaves the kept corpus alone
    mkdir -p "$corpus"
  else
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
  fi
  local options=(-artifact_prefix="$build/findings/$target-" -timeout=10 -max_len=9000
                 -print_final_stats=1)
  if $smoke; then
    options+=(-runs=3000 -max_total_time=10)
  else
    options+=(-max_total_time="$seconds")
  fi
  # shellcheck disable=SC2046
  "$build/$target" "${options[@]}" "$corpus" $(seeds_of "$target") >"$log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "$target: ${runs:-?} inputs, no finding"
  else
    echo "$target: FINDING (exit $status), see $log and $build/findings/"
    grep -E 'Property violated|ERROR:|SUMMARY' "$log" | head -5 | sed 's/^/  /'
  fi
  return $status
}

failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

if [ $failed -ne 0 ]; then
  echo "Fuzzing found a problem."
  exit 1
fi
