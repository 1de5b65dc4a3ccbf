#!/usr/bin/env bash
# Writes the seeds of sav_table_fuzz with ReadStat's command-line tool: small SPSS data files of
# answers as survey tools export them (string and numeric ids, value labels, a declared missing
# value, system-missing cells), uncompressed, compressed by rows and compressed whole.
set -euo pipefail
cd "$(dirname "$0")"
out=seeds/sav_table
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

header=id
variables='{"type": "STRING", "name": "id"}'
for sheet in SE FE; do
  for item in $(seq 1 36); do
    header+=",$sheet$item"
    variables+=", {\"type\": \"NUMERIC\", \"name\": \"$sheet$item\", \"categories\": [
      {\"code\": 0, \"label\": \"Trifft nicht zu\"}, {\"code\": 3, \"label\": \"Trifft voll zu\"},
      {\"code\": -9, \"label\": \"keine Angabe\"}], \"missing\": {\"type\": \"DISCRETE\",
      \"values\": [-9]}}"
  done
done
row() {  # an id, then 72 answers from the pattern given
  local line=$1 pattern=$2
  for at in $(seq 0 71); do
    line+=",${pattern:$((at % ${#pattern})):1}"
  done
  echo "$line"
}
{
  echo "$header"
  row P01 1234
  row P02 0123
  row "Jörg" 3210
} | sed 's/,9/,-9/g' >"$scratch/labelled.csv"
sed -i '3s/,1,/,9,/; 3s/,2,/,,/' "$scratch/labelled.csv"
sed -i 's/,9,/,-9,/g' "$scratch/labelled.csv"
echo "{\"type\": \"SPSS\", \"variables\": [$variables]}" >"$scratch/labelled.json"
readstat "$scratch/labelled.csv" "$scratch/labelled.json" "$out/labelled.sav" >/dev/null
readstat "$out/labelled.sav" "$scratch/whole.zsav" >/dev/null
mv "$scratch/whole.zsav" "$out/compressed-whole.sav"

# Numeric ids, no labels.
sed '1!s/^[^,]*,/17,/' "$scratch/labelled.csv" | sed 's/,-9,/,4,/g' >"$scratch/numeric.csv"
echo "{\"type\": \"SPSS\", \"variables\": [{\"type\": \"NUMERIC\", \"name\": \"id\"}$(
  for sheet in SE FE; do for item in $(seq 1 36); do
    printf ', {"type": "NUMERIC", "name": "%s%s"}' "$sheet" "$item"; done; done)]}" \
  >"$scratch/numeric.json"
readstat "$scratch/numeric.csv" "$scratch/numeric.json" "$out/numeric-ids.sav" >/dev/null
ls -l "$out"
