#!/usr/bin/env python3
"""tiral-score's --summary and --make-norms on a random group, against a computation of its own.

Nothing of the program is reused: the scale key, the bands, the correlation, the agreement and
the statistics are worked out here from the questionnaire's rules, with exact fractions where
the program must be exact (sums, means, medians, counts) and within a few units in the last
place where it rounds (deviations, correlations).

Usage: group_reference_test.py TIRAL_SCORE EXAMPLES_FOLDER FIXTURES_FOLDER
"""
import csv
import math
import random
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path

getcontext().prec = 50

# The items of each scale (items 9 and 10 count in four scales).
SCALE_KEY = [
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    [11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
    [21, 22, 23, 24, 25, 26, 27, 28, 9, 10],
    [29, 30, 31, 32, 33, 34, 35, 36],
    [1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15],
    [3, 4, 5, 9, 10, 11, 17, 18],
]
CAPTIONS = {4: "Trifft voll zu", 3: "Trifft zu", 2: "Trifft teilweise zu", 1: "Trifft nicht zu"}
# Deviations and correlations are rounded once more than the exact value; allow that much.
RELATIVE = 1e-14

failures = []


def check(holds, what):
    if not holds:
        failures.append(what)


def close(actual, expected, what):
    check(math.isclose(actual, expected, rel_tol=RELATIVE, abs_tol=1e-15),
          f"{what}: {actual!r}, expected {expected!r}")


def scale_sums(answers):
    return [sum(answers[item - 1] for item in scale) for scale in SCALE_KEY]


def band(total, mean, deviation):
    thresholds = [mean - 2 * deviation, mean - deviation, mean, mean + deviation,
                  mean + 2 * deviation]
    for number, threshold in enumerate(thresholds, start=1):
        if total < threshold:
            return number
    return 5


def correlation(se, fe):
    """Exact product-moment correlation of the six sums, or None without spread."""
    se_mean = Fraction(sum(se), 6)
    fe_mean = Fraction(sum(fe), 6)
    products = sum((x - se_mean) * (y - fe_mean) for x, y in zip(se, fe))
    se_squares = sum((x - se_mean) ** 2 for x in se)
    fe_squares = sum((y - fe_mean) ** 2 for y in fe)
    if se_squares == 0 or fe_squares == 0:
        return None
    root = (Decimal(se_squares.numerator) / Decimal(se_squares.denominator) *
            Decimal(fe_squares.numerator) / Decimal(fe_squares.denominator)).sqrt()
    return float(Decimal(products.numerator) / Decimal(products.denominator) / root)


def exact_deviation(values):
    fractions = [Fraction(value) for value in values]
    mean = sum(fractions) / len(fractions)
    variance = sum((value - mean) ** 2 for value in fractions) / (len(fractions) - 1)
    return float((Decimal(variance.numerator) / Decimal(variance.denominator)).sqrt())


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return float(ordered[middle])
    return (float(ordered[middle - 1]) + float(ordered[middle])) / 2


def main():
    program, examples, fixtures = sys.argv[1:4]
    norm_lines = Path(examples, "normen-dezimalpunkt.txt").read_text().split()
    norms = [float(line) for line in norm_lines]
    equal_sums = [int(line) for line in Path(fixtures, "equal_se_sums.txt").read_text().split()]

    generator = random.Random(1705)
    people = []
    for number in range(1, 401):
        answers = [generator.randint(1, 4) for _ in range(72)]
        people.append((f"R{number:03d}", answers))
    people.insert(17, ("equal", equal_sums))
    rows = []
    for person, answers in people:
        cells = [CAPTIONS[value] if generator.random() < 0.2 else str(value) for value in answers]
        rows.append([person] + cells)
    bad = [["seven"] + ["2"] * 71 + ["7"], ["short"] + ["1"] * 71]
    rows[40:40] = bad

    with tempfile.TemporaryDirectory() as folder:
        table = Path(folder, "group.csv")
        with table.open("w", newline="") as file:
            writer = csv.writer(file, lineterminator="\r\n")
            writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)] +
                            [f"FE{i}" for i in range(1, 37)])
            writer.writerows(rows)
        summary_path = Path(folder, "summary.csv")
        norms_path = Path(folder, "norms.txt")
        scored = subprocess.run(
            [program, "--norms", str(Path(examples, "normen-dezimalpunkt.txt")),
             "--decimal-point", "--table", str(table), "--summary", str(summary_path),
             "-o", str(Path(folder, "scored.csv"))], capture_output=True, text=True)
        check(scored.returncode == 1, f"scoring ended with {scored.returncode}: {scored.stderr}")
        made = subprocess.run(
            [program, "--make-norms", str(norms_path), "--decimal-point", "--table", str(table)],
            capture_output=True, text=True)
        check(made.returncode == 1, f"--make-norms ended with {made.returncode}: {made.stderr}")
        check(made.stderr.endswith(f"norms from {len(people)} profiles (2 left out)\n"),
              f"--make-norms said: {made.stderr}")
        summary = list(csv.reader(summary_path.open(newline="")))
        norm_file = norms_path.read_bytes().decode()

    # The reference.
    figures = {}
    bands = {}
    # The norm file holds the SE pairs on lines 1-12, the FE pairs on lines 13-24.
    for sheet, offset, first_norm in (("se", 0, 0), ("fe", 36, 12)):
        for scale in range(6):
            name = f"{sheet}_sum_{scale + 1}"
            mean = norms[first_norm + 2 * scale]
            deviation = norms[first_norm + 2 * scale + 1]
            values = [scale_sums(answers[offset:offset + 36])[scale] for _, answers in people]
            figures[name] = values
            counts = [0] * 5
            for value in values:
                counts[band(value, mean, deviation) - 1] += 1
            bands[name] = counts
    correlations = [correlation(scale_sums(a[:36]), scale_sums(a[36:])) for _, a in people]
    figures["r"] = [r for r in correlations if r is not None]
    check(len(figures["r"]) == len(people) - 1, "one person has no correlation")
    figures["agreement_percent"] = [
        round(sum(1 for x, y in zip(a[:36], a[36:]) if x == y) / 36 * 100) for _, a in people]

    check(summary[0] == ["figure", "n", "mean", "sd", "median", "min", "max",
                         "band_1", "band_2", "band_3", "band_4", "band_5"],
          f"summary header {summary[0]}")
    check([row[0] for row in summary[1:]] == list(figures), "summary rows")
    for row in summary[1:]:
        name = row[0]
        values = figures[name]
        exact = name != "r"
        check(int(row[1]) == len(values), f"{name} n")
        mean = float(sum(Fraction(v) for v in values) / len(values))
        (check(float(row[2]) == mean, f"{name} mean {row[2]}, expected {mean!r}") if exact
         else close(float(row[2]), mean, f"{name} mean"))
        close(float(row[3]), exact_deviation(values), f"{name} sd")
        (check(float(row[4]) == median(values), f"{name} median") if exact
         else close(float(row[4]), median(values), f"{name} median"))
        close(float(row[5]), min(values), f"{name} min")
        close(float(row[6]), max(values), f"{name} max")
        if name in bands:
            check([int(cell) for cell in row[7:]] == bands[name], f"{name} bands {row[7:]}")
        else:
            check(row[7:] == [""] * 5, f"{name} has no bands")

    lines = norm_file.split("\r\n")
    check(len(lines) == 25 and lines[24] == "", "the norm file has 24 lines, each ending CR LF")
    for pair, name in enumerate([f"se_sum_{s}" for s in range(1, 7)] +
                                [f"fe_sum_{s}" for s in range(1, 7)]):
        values = figures[name]
        mean = float(Fraction(sum(values), len(values)))
        check(float(lines[2 * pair]) == mean, f"norm mean of {name}: {lines[2 * pair]}")
        close(float(lines[2 * pair + 1]), exact_deviation(values), f"norm deviation of {name}")
        for line in lines[2 * pair:2 * pair + 2]:
            check(repr(float(line)).removesuffix(".0") == line,
                  f"{line} is the shortest text of its number")

    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"summary and norms of {len(people)} profiles agree with the reference")


main()
