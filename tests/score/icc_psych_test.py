#!/usr/bin/env python3
"""tiral-score --item-analysis --raters against R's psych::ICC on balanced groups: every person
with the same number of raters (2, 3 and 6; the raters of a person alike, somewhat alike, and no
more alike than any others), each FE scale's ICC(1) and ICC(1,k) against psych's
ICC1 and ICC1k (its one-way analysis of variance, lmer = FALSE) of the matrix of the raters' sums,
persons by raters. R is not needed by TIRAL; without Rscript or psych the test is skipped.

Usage: icc_psych_test.py TIRAL_SCORE EXAMPLES_FOLDER RSCRIPT
"""
import csv
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from reference_rules import check, failures, scale_sums

SKIP = 77
TOLERANCE = 1e-10

R_PROGRAM = """
suppressMessages(library(psych))
args <- commandArgs(trailingOnly = TRUE)
for (path in args) {
  results <- ICC(read.csv(path), lmer = FALSE)$results
  cat(sprintf("%.17g %.17g\\n", results$ICC[results$type == "ICC1"],
              results$ICC[results$type == "ICC1k"]))
}
"""


def answers(generator, tendency, spread):
    return [min(4, max(1, tendency + generator.choice(spread))) for _ in range(36)]


def main():
    program, examples, rscript = sys.argv[1:4]
    if not shutil.which(rscript) or subprocess.run(
            [rscript, "-e", "suppressMessages(library(psych))"], capture_output=True).returncode:
        print(f"skipped: {rscript} with the R package psych is not installed")
        sys.exit(SKIP)
    generator = random.Random(3304)
    norms = str(Path(examples, "normen-dezimalpunkt.txt"))
    with tempfile.TemporaryDirectory() as folder:
        for raters, tendencies, spread in ((2, [1, 2, 3, 4], [-1, 0, 0, 1]),
                                           (3, [2, 3], [-2, -1, 0, 1, 2]),
                                           (6, [2], [-1, 0, 1, 2])):
            self_path, other_path = Path(folder, "selbst.csv"), Path(folder, "fremd.csv")
            sums = []  # each person's raters' sums, rater by rater
            with self_path.open("w", newline="") as selves, \
                    other_path.open("w", newline="") as others:
                self_writer, other_writer = csv.writer(selves), csv.writer(others)
                self_writer.writerow(["id"] + [f"SE{i}" for i in range(1, 37)])
                other_writer.writerow(["id"] + [f"FE{i}" for i in range(1, 37)])
                for number in range(40):
                    self_writer.writerow([f"P{number}"] + answers(generator, 2, [0, 1]))
                    tendency = generator.choice(tendencies)
                    sums.append([])
                    for _ in range(raters):
                        rating = answers(generator, tendency, spread)
                        other_writer.writerow([f"P{number}"] + rating)
                        sums[-1].append(scale_sums(rating))
            items_path = Path(folder, "items.csv")
            run = subprocess.run([program, "--norms", norms, "--decimal-point", "--self",
                                  str(self_path), "--other", str(other_path), "--raters",
                                  "--min-raters", "1", "-o", str(Path(folder, "t.csv")),
                                  "--item-analysis", str(items_path)],
                                 capture_output=True, text=True)
            check(run.returncode == 0, f"{raters} raters: exit {run.returncode}: {run.stderr}")
            table = list(csv.reader(items_path.open(newline="")))
            written = {int(row[1]): row[11:13] for row in table[1:]
                       if row[0] == "FE" and row[6] == ""}
            matrices = []
            for scale in range(6):
                path = Path(folder, f"scale{scale + 1}.csv")
                with path.open("w", newline="") as file:
                    writer = csv.writer(file)
                    writer.writerow([f"rater{r + 1}" for r in range(raters)])
                    writer.writerows([person[r][scale] for r in range(raters)] for person in sums)
                matrices.append(str(path))
            r_run = subprocess.run([rscript, "-e", R_PROGRAM, *matrices], capture_output=True,
                                   text=True)
            check(r_run.returncode == 0, f"R: {r_run.stderr}")
            for scale, line in enumerate(r_run.stdout.split("\n")[:6], start=1):
                single, average = (float(value) for value in line.split())
                for text, expected, name in ((written[scale][0], single, "ICC(1)"),
                                             (written[scale][1], average, "ICC(1,k)")):
                    check(text != "" and abs(float(text) - expected) <= TOLERANCE,
                          f"{raters} raters, scale {scale}: {name} {text!r}, psych {expected!r}")
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print("ICC(1) and ICC(1,k) of 2, 3 and 6 raters per person agree with psych::ICC")


main()
