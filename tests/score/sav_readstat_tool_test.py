#!/usr/bin/env python3
"""tiral-score's SPSS tables, converted back to CSV by ReadStat's own command-line tool.

For the example group as a survey export, as two forms (one person without a self-assessment)
and as profile files (one with an undefined r, one that is no profile), with the summary and the
item analysis: every table written as .sav and converted by `readstat` gives the rows of the same
table written as CSV. The tool prints numbers with 14 significant digits, so numbers are
compared to within that; texts, gaps and the header exactly.

Usage: sav_readstat_tool_test.py TIRAL_SCORE READSTAT EXAMPLES_FOLDER FIXTURES_FOLDER
"""
import csv
import math
import subprocess
import sys
import tempfile
from pathlib import Path


def table(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.reader(file))


def as_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def compare(name, expected, converted):
    problems = []
    if len(expected) != len(converted):
        return [f"{name}: {len(converted)} rows, not {len(expected)}"]
    for row, (want, got) in enumerate(zip(expected, converted)):
        if len(want) != len(got):
            problems.append(f"{name}, row {row}: {len(got)} fields, not {len(want)}")
            continue
        for column, (field, value) in enumerate(zip(want, got)):
            number, read = as_number(field), as_number(value)
            if row > 0 and number is not None and read is not None:
                same = math.isclose(number, read, rel_tol=1e-13, abs_tol=1e-13)
            else:
                same = field == value
            if not same:
                problems.append(f"{name}, row {row}, {want[column] if row == 0 else expected[0][column]}: "
                                f"{value!r}, not {field!r}")
    return problems


def main():
    program, readstat, examples, fixtures = sys.argv[1:5]
    runs = {
        "survey": ["--table", f"{examples}/umfrage.csv", "--id", "Kennung"],
        "forms": ["--self", f"{examples}/selbst.csv", "--other", f"{examples}/fremd.csv",
                  "--id", "Kennung"],
        "profiles": [f"{examples}/profil.txt", f"{fixtures}/equal_se_sums.txt",
                     f"{examples}/items.txt"],
    }
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for name, inputs in runs.items():
            for suffix in ("csv", "sav"):
                outputs = ["-o", f"{folder}/{name}.{suffix}",
                           "--summary", f"{folder}/{name}-summary.{suffix}",
                           "--item-analysis", f"{folder}/{name}-items.{suffix}"]
                subprocess.run([program, "--norms", f"{examples}/normen-dezimalpunkt.txt",
                                "--decimal-point", *outputs, *inputs], capture_output=True)
            for output in (name, f"{name}-summary", f"{name}-items"):
                converted = f"{folder}/{output}-converted.csv"
                subprocess.run([readstat, f"{folder}/{output}.sav", converted], check=True,
                               capture_output=True)
                problems += compare(output, table(f"{folder}/{output}.csv"), table(converted))
    for problem in problems:
        print(problem)
    print("FAIL" if problems else "every table the same")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
