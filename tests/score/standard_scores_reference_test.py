#!/usr/bin/env python3
"""tiral-score against a norm set on random groups, every standard score's column against a
computation of its own: T, PR (from the norm sample's sums, or the normal distribution), the
confidence interval of the sum (of the raters' mean over the raters behind it), pr_from, r_t,
the self-other differences with their critical differences and whether they are meaningful, and
the note that says why a figure is empty.

Nothing of the program is reused: the sums are worked out here from the answers (exact
fractions: prorated sums, the raters' means), the figures with exact fractions where they are
rational, in 50 digits where a root comes in, with statistics.NormalDist for Φ and Φ⁻¹.

The groups:
- one table with gaps, prorated (at most one gap a scale), against a norm set written here with
  every kind of scale: a distribution or none, no reliability, reliability 0, SD 0;
- the same group against the norm set it makes of itself (--make-norm-set): its T-values have
  mean 50 and SD 10 on every scale, its percentile ranks a mean of 50 (the mid-ranks' mean);
- several raters with gaps and too few raters for some, against that hand-made set, with a
  --confidence other than 95, the perspectives' T and PR, and the summary's T-values.

Usage: standard_scores_reference_test.py TIRAL_SCORE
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
from statistics import NormalDist

from reference_rules import SCALE_KEY, check, close, exact_correlation, failures

getcontext().prec = 50
NORMAL = NormalDist()
NO_SUM, SD_ZERO, NO_RELIABILITY = "no sum", "SD 0", "no reliability"
STANDARD_COLUMNS = [f"{a}_{figure}_{s}" for a in ("se", "fe")
                    for figure in ("t", "pr", "ci_low", "ci_high") for s in range(1, 7)] + \
    ["pr_from", "r_t"] + [f"{figure}_{s}" for figure in ("diff", "diff_critical",
                                                         "diff_significant")
                          for s in range(1, 7)] + ["note"]


def decimal_of(value):
    value = Fraction(value)
    return Decimal(value.numerator) / Decimal(value.denominator)


def sheet_sums(answers, most_gaps):
    """Each scale's sum (a fraction), the answered items' mean times the number of items, or
    None with more gaps than allowed."""
    sums = []
    for items in SCALE_KEY:
        given = [answers[item - 1] for item in items if answers[item - 1] is not None]
        if given and len(items) - len(given) <= most_gaps:
            sums.append(Fraction(sum(given) * len(items), len(given)))
        else:
            sums.append(None)
    return sums


class Norms:
    """One scale's norms as the set's row gives them."""

    def __init__(self, mean, sd, reliability, distribution):
        self.mean, self.sd = Fraction(mean), Fraction(sd)
        self.reliability = None if reliability is None else Fraction(reliability)
        self.distribution = distribution  # [(sum as a fraction, count)], or []

    def sem(self):
        """SD·√(1 − reliability) in 50 digits, or None and why."""
        if self.sd == 0:
            return None, SD_ZERO
        if self.reliability is None:
            return None, NO_RELIABILITY
        return decimal_of(self.sd) * decimal_of(1 - self.reliability).sqrt(), None


def read_norm_set(path):
    """{(assessment, scale): Norms} of a set without groups."""
    norms = {}
    with open(path, newline="", encoding="utf-8") as file:
        lines = [line for line in file if not line.startswith("#")]
    for row in csv.DictReader(lines):
        distribution = []
        for pair in row["distribution"].split():
            total, count = pair.split(":")
            distribution.append((Fraction(float(total)), int(count)))
        reliability = row["reliability"]
        norms[(row["assessment"], int(row["scale"]))] = Norms(
            float(row["mean"]), float(row["sd"]),
            float(reliability) if reliability else None, distribution)
    return norms


def standing(total, norms, z, raters):
    """T, PR, whether PR is from the distribution, and the interval, each (value, why)."""
    figures = {"from_distribution": bool(norms.distribution)}
    sem, sem_why = norms.sem()
    if total is None:
        for name in ("t", "pr", "ci_low", "ci_high"):
            figures[name] = (None, NO_SUM)
        return figures
    # The sum as the table holds it, a double: a prorated 100/3 is the norm sample's 100/3.
    total = Fraction(float(total))
    deviation = total - norms.mean
    figures["t"] = (None, SD_ZERO) if norms.sd == 0 else (50 + 10 * deviation / norms.sd, None)
    if norms.distribution:
        below = sum(count for value, count in norms.distribution if value < total)
        equal = sum(count for value, count in norms.distribution if value == total)
        n = sum(count for _, count in norms.distribution)
        figures["pr"] = (Fraction(100 * (2 * below + equal), 2 * n), None)
    elif norms.sd == 0:
        figures["pr"] = (None, SD_ZERO)
    else:
        figures["pr"] = (100 * NORMAL.cdf(float(deviation / norms.sd)), None)
    if sem is None:
        figures["ci_low"] = figures["ci_high"] = (None, sem_why)
    else:
        half = Decimal(z) * sem / Decimal(raters).sqrt()
        figures["ci_low"] = (decimal_of(total) - half, None)
        figures["ci_high"] = (decimal_of(total) + half, None)
    return figures


def expected_scores(se_sums, fe_sums, fe_raters, norms, z):
    """Every new column's expected (value, why), and the note."""
    se = [standing(se_sums[s], norms[("SE", s + 1)], z, 1) for s in range(6)]
    fe = [standing(fe_sums[s], norms[("FE", s + 1)], z, fe_raters[s] or 1) for s in range(6)]
    columns = {}
    for name, sheet in (("se", se), ("fe", fe)):
        for figure in ("t", "pr", "ci_low", "ci_high"):
            for s in range(6):
                columns[f"{name}_{figure}_{s + 1}"] = sheet[s][figure]
    sources = {figure["from_distribution"] for figure in se + fe}
    columns["pr_from"] = ("mixed" if len(sources) == 2 else
                          "distribution" if True in sources else "normal", None)
    for s in range(6):
        diff = (None, NO_SUM) if se_sums[s] is None or fe_sums[s] is None else \
            (Fraction(float(se_sums[s])) - Fraction(float(fe_sums[s])), None)
        se_sem, se_why = norms[("SE", s + 1)].sem()
        fe_sem, fe_why = norms[("FE", s + 1)].sem()
        if diff[0] is None:
            critical = (None, NO_SUM)
        elif se_sem is None or fe_sem is None:
            critical = (None, se_why or fe_why)
        else:
            critical = (Decimal(z) * (se_sem ** 2 + fe_sem ** 2 / (fe_raters[s] or 1)).sqrt(), None)
        columns[f"diff_{s + 1}"] = diff
        columns[f"diff_critical_{s + 1}"] = critical
        if diff[0] is None or critical[0] is None:
            columns[f"diff_significant_{s + 1}"] = (None, diff[1] or critical[1])
        else:
            columns[f"diff_significant_{s + 1}"] = (abs(decimal_of(diff[0])) > critical[0], None)
    t_values = [columns[f"{name}_t_{s + 1}"] for name in ("se", "fe") for s in range(6)]
    missing = [why for value, why in t_values if value is None]
    if missing:
        columns["r_t"] = (None, missing[0])
    else:
        exact = exact_correlation([value for value, _ in t_values[:6]],
                                  [value for value, _ in t_values[6:]])
        columns["r_t"] = (None, "spread") if exact is None else (exact, None)
    columns["note"] = (note_of(columns), None)
    return columns


def note_of(columns):
    """Reason by reason, the figures it empties and their scales ("1-6", "2, 4")."""
    parts = []
    for reason in (NO_SUM, SD_ZERO, NO_RELIABILITY):
        named = []
        for figure in ("se_t", "se_pr", "se_ci", "fe_t", "fe_pr", "fe_ci", "diff",
                       "diff_critical", "diff_significant"):
            column = figure.replace("_ci", "_ci_low")
            scales = [s for s in range(1, 7) if columns[f"{column}_{s}"] == (None, reason)]
            if scales:
                named.append(f"{figure} {runs(scales)}")
        if columns["r_t"] == (None, reason):
            named.append("r_t")
        if named:
            parts.append(f"{reason}: {', '.join(named)}")
    if columns["r_t"] == (None, "spread"):
        parts.append("r_t: Invalid floating point operation")
    return "; ".join(parts)


def runs(scales):
    texts = []
    start = previous = scales[0]
    for scale in scales[1:] + [None]:
        if scale is not None and scale == previous + 1:
            previous = scale
            continue
        texts.append(str(start) if start == previous else f"{start}-{previous}")
        if scale is not None:
            start = previous = scale
    return ", ".join(texts)


def shortest(text):
    """Whether a real's text is the shortest that reads back as its double."""
    return repr(float(text)).removesuffix(".0") == text or text == repr(float(text))


def compare(row, expected, who):
    for name, (value, why) in expected.items():
        text = row[name]
        what = f"{who} {name}"
        if name == "note" or name == "pr_from":
            check(text == value, f"{what}: {text!r}, expected {value!r}")
            continue
        if value is None:
            check(text == "", f"{what}: {text!r}, expected empty ({why})")
            continue
        if text == "":
            check(False, f"{what}: empty, expected {value}")
            continue
        if name.startswith("diff_significant"):
            check(text == ("1" if value else "0"), f"{what}: {text!r}, expected {value}")
            continue
        check(shortest(text), f"{what}: {text!r} is not the shortest text of its double")
        actual = float(text)
        if name.startswith(("se_pr", "fe_pr")) and not isinstance(value, Fraction):
            # Φ in Python loses digits to 1 + erf in the lower tail: percent to 1e-9.
            check(abs(actual - value) <= 1e-9, f"{what}: {actual!r}, expected {value!r}")
        else:
            close(actual, float(value), what, relative=1e-13)


def significant_edge(expected):
    """Whether some |diff| lies so near its critical difference that doubles cannot tell."""
    for s in range(1, 7):
        diff, critical = expected[f"diff_{s}"][0], expected[f"diff_critical_{s}"][0]
        if diff is not None and critical is not None and \
                abs(abs(decimal_of(diff)) - critical) < Decimal("1e-9"):
            return True
    return False


def write_hand_set(path):
    """Every kind of scale: distributions on SE 1, SE 2 and FE 1; no reliability on scale 3;
    reliability 0 on scale 4; SD 0 on FE 6."""
    rows = ["# written by hand for the test", "group,assessment,scale,n,mean,sd,reliability,"
            "distribution"]
    for assessment in ("SE", "FE"):
        for scale in range(1, 7):
            items = len(SCALE_KEY[scale - 1])
            mean = 2.5 * items + (0.3 if assessment == "SE" else -0.2)
            sd = 0 if (assessment, scale) == ("FE", 6) else 0.45 * items
            reliability = {1: "0.81", 2: "0.7", 3: "", 4: "0", 5: "0.9", 6: "0.62"}[scale]
            n = distribution = ""
            if (assessment, scale) in (("SE", 1), ("SE", 2), ("FE", 1)):
                sums = sorted({random.randint(items, 4 * items) for _ in range(12)})
                counts = [random.randint(1, 4) for _ in sums]
                # Sums with a fraction, as a prorated sample has.
                sums = [total + (0.5 if at % 3 == 0 else 0) for at, total in enumerate(sums)]
                n = str(sum(counts))
                distribution = " ".join(f"{total:g}:{count}" for total, count in zip(sums, counts))
            rows.append(f",{assessment},{scale},{n},{mean!r},{sd!r},{reliability},{distribution}")
    Path(path).write_text("\n".join(rows) + "\n", encoding="utf-8")


def answer(gap_share):
    return None if random.random() < gap_share else random.randint(1, 4)


def run(program, arguments, folder):
    result = subprocess.run([program] + arguments, cwd=folder, capture_output=True, text=True,
                            check=False)
    if result.returncode not in (0, 1):
        sys.exit(f"{' '.join(arguments)}: exit status {result.returncode}: {result.stderr}")
    return result


def read_table(path, delimiter=","):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file, delimiter=delimiter))


def check_one_table(program, folder):
    persons = {}
    header = ["id"] + [f"SE{i}" for i in range(1, 37)] + [f"FE{i}" for i in range(1, 37)]
    lines = [",".join(header)]
    for number in range(300):
        share = random.choice([0.0, 0.0, 0.02, 0.05, 0.1, 0.3])
        answers = [answer(share) for _ in range(72)]
        persons[f"P{number:03d}"] = answers
        lines.append(",".join([f"P{number:03d}"] +
                              ["" if value is None else str(value) for value in answers]))
    Path(folder, "group.csv").write_text("\n".join(lines) + "\n", encoding="utf-8")
    write_hand_set(Path(folder, "hand.csv"))
    common = ["--table", "group.csv", "--id", "id", "--missing", "prorate", "--max-missing", "1"]
    for confidence, delimiter in ((None, ","), ("99.5", ";"), ("80", ",")):
        z = NORMAL.inv_cdf(1 - (1 - float(confidence or 95) / 100) / 2)
        arguments = common + ["--norms", "hand.csv", "-o", "hand-out.csv",
                              "--delimiter", delimiter]
        if confidence:
            arguments += ["--confidence", confidence]
        run(program, arguments, folder)
        norms = read_norm_set(Path(folder, "hand.csv"))
        rows = read_table(Path(folder, "hand-out.csv"), delimiter)
        check(len(rows) == len(persons), f"{len(rows)} rows for {len(persons)} persons")
        skipped = 0
        for row in rows:
            answers = persons[row["source"]]
            if delimiter == ";":
                row = {name: value.replace(",", ".") if name != "note" else value
                       for name, value in row.items()}
            se, fe = sheet_sums(answers[:36], 1), sheet_sums(answers[36:], 1)
            expected = expected_scores(se, fe, [1] * 6, norms, z)
            if significant_edge(expected):
                skipped += 1
                continue
            compare(row, expected, f"P={confidence or 95} {row['source']}")
        check(skipped < 3, f"{skipped} persons at the edge of significance")
    return persons, common


def check_own_set(program, folder, persons, common):
    """The group against the set it made: the SE and FE T-values of the persons with every sum
    have mean 50 and SD 10 where every person has a sum; PR has mean 50."""
    run(program, common + ["--norms", "hand.csv", "--make-norm-set", "own.csv", "-o",
                           "first.csv"], folder)
    run(program, common + ["--norms", "own.csv", "-o", "own-out.csv", "--summary",
                           "own-summary.csv"], folder)
    norms = read_norm_set(Path(folder, "own.csv"))
    z = NORMAL.inv_cdf(0.975)
    rows = read_table(Path(folder, "own-out.csv"))
    for row in rows:
        answers = persons[row["source"]]
        expected = expected_scores(sheet_sums(answers[:36], 1), sheet_sums(answers[36:], 1),
                                   [1] * 6, norms, z)
        if not significant_edge(expected):
            compare(row, expected, f"own set {row['source']}")
    summary = {row["figure"]: row for row in read_table(Path(folder, "own-summary.csv"))}
    for name in ("se", "fe"):
        for scale in range(1, 7):
            t_values = [float(row[f"{name}_t_{scale}"]) for row in rows
                        if row[f"{name}_t_{scale}"]]
            ranks = [Fraction(row[f"{name}_pr_{scale}"]) for row in rows
                     if row[f"{name}_pr_{scale}"]]
            figure = summary[f"{name}_t_{scale}"]
            check(int(figure["n"]) == len(t_values),
                  f"summary {name}_t_{scale} n {figure['n']}, expected {len(t_values)}")
            close(float(figure["mean"]), 50.0, f"own set: mean T of {name} {scale}", 1e-12)
            close(float(figure["sd"]), 10.0, f"own set: SD of T of {name} {scale}", 1e-12)
            close(float(figure["min"]), min(t_values), f"summary {name}_t_{scale} min")
            close(float(figure["max"]), max(t_values), f"summary {name}_t_{scale} max")
            close(float(sum(ranks) / len(ranks)), 50.0, f"own set: mean PR of {name} {scale}",
                  1e-12)


def check_raters(program, folder):
    """Several raters with gaps, at least two needed for all others and for each scale's mean;
    the perspectives' T and PR from their means."""
    perspectives = ["Vorgesetzte/r", "Kolleg/in"]
    self_lines = ["Kennung," + ",".join(f"item_{i:02d}" for i in range(1, 37))]
    other_lines = ["Kennung,Perspektive," + ",".join(f"item_{i:02d}" for i in range(1, 37))]
    persons = {}
    for number in range(150):
        person = f"R{number:03d}"
        share = random.choice([0.0, 0.0, 0.05, 0.2])
        self_answers = [answer(share) for _ in range(36)]
        ratings = []
        for _ in range(random.choice([0, 1, 2, 2, 3, 4, 6])):
            ratings.append((random.choice(perspectives),
                            [answer(random.choice([0.0, 0.05, 0.3])) for _ in range(36)]))
        persons[person] = (self_answers, ratings)
        self_lines.append(",".join([person] + ["" if v is None else str(v)
                                               for v in self_answers]))
        for perspective, values in ratings:
            other_lines.append(",".join([person, perspective] +
                                        ["" if v is None else str(v) for v in values]))
    Path(folder, "self.csv").write_text("\n".join(self_lines) + "\n", encoding="utf-8")
    Path(folder, "other.csv").write_text("\n".join(other_lines) + "\n", encoding="utf-8")
    confidence = "90"
    z = NORMAL.inv_cdf(1 - (1 - 0.90) / 2)
    run(program, ["--self", "self.csv", "--other", "other.csv", "--id", "Kennung", "--raters",
                  "--perspective", "Perspektive", "--min-raters", "1",
                  "--missing", "prorate", "--max-missing", "1", "--norms", "hand.csv",
                  "--confidence", confidence, "-o", "raters-out.csv",
                  "--perspectives", "raters-perspectives.csv", "--summary",
                  "raters-summary.csv"], folder)
    norms = read_norm_set(Path(folder, "hand.csv"))
    rows = read_table(Path(folder, "raters-out.csv"))
    check(len(rows) == len(persons), f"{len(rows)} rater rows for {len(persons)} persons")
    t_values = {f"{name}_t_{s}": [] for name in ("se", "fe") for s in range(1, 7)}
    for row in rows:
        self_answers, ratings = persons[row["source"]]
        if not ratings:
            # No rating to join: an error row, none of its figures written.
            check(row["error"] != "" and all(row[name] == "" for name in STANDARD_COLUMNS),
                  f"raters {row['source']} without ratings: {row}")
            continue
        se = sheet_sums(self_answers, 1)
        rater_sums = [sheet_sums(values, 1) for _, values in ratings]
        fe, counts = [], []
        for s in range(6):
            sums = [sums[s] for sums in rater_sums if sums[s] is not None]
            counts.append(len(sums))
            fe.append(sum(sums) / len(sums) if sums else None)
        for s in range(6):
            text = row[f"fe_sum_{s + 1}"]
            check((text == "") == (fe[s] is None),
                  f"{row['source']} fe_sum_{s + 1}: {text!r}, expected {fe[s]}")
        expected = expected_scores(se, fe, counts, norms, z)
        if not significant_edge(expected):
            compare(row, expected, f"raters {row['source']}")
        for name, values in t_values.items():
            if row[name]:
                values.append(float(row[name]))
        # Each perspective's mean, as its own row shows it.
        for prow in read_perspectives(folder).get(row["source"], []):
            members = [sheet_sums(values, 1) for perspective, values in ratings
                       if perspective == prow["perspective"]]
            for s in range(6):
                sums = [sums[s] for sums in members if sums[s] is not None]
                mean = sum(sums) / len(sums) if sums else None
                figures = standing(mean, norms[("FE", s + 1)], z, len(sums) or 1)
                for figure in ("t", "pr"):
                    name = f"fe_{figure}_{s + 1}"
                    compare(prow, {name: figures[figure]}, f"perspective {row['source']} "
                            f"{prow['perspective']}")
    summary = {row["figure"]: row for row in read_table(Path(folder, "raters-summary.csv"))}
    for name, values in t_values.items():
        figure = summary[name]
        check(int(figure["n"]) == len(values), f"raters summary {name} n {figure['n']}, "
              f"expected {len(values)}")
        if values:
            close(float(figure["mean"]), float(sum(Fraction(v) for v in values) / len(values)),
                  f"raters summary {name} mean", 1e-13)


_perspectives = {}


def read_perspectives(folder):
    if not _perspectives:
        for row in read_table(Path(folder, "raters-perspectives.csv")):
            _perspectives.setdefault(row["source"], []).append(row)
    return _perspectives


def main():
    program = str(Path(sys.argv[1]).resolve())
    random.seed(3305)
    with tempfile.TemporaryDirectory() as folder:
        persons, common = check_one_table(program, folder)
        check_own_set(program, folder, persons, common)
        check_raters(program, folder)
    if failures:
        for failure in failures[:40]:
            print(failure)
        sys.exit(f"{len(failures)} failures")
    print("every standard score as worked out here")


main()
