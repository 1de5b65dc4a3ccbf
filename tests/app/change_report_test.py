#!/usr/bin/env python3
"""tiral --change-report and --group-change-report read back with pdftotext against what
tiral-score writes for the same two waves: every person's earlier and later sums, change, RCI
and its verdict as the --change row has them; self against others at both times as each wave's
table has diff_s, judged by the critical difference z·√(SEM_SE² + SEM_FE²/k) of the norm set
(k the n_raters of the change's rule); both tables with their times and the
norm set on page 1; the programme's n, mean change, SD, d_z and counts as --change-summary has
them, and as many RCIs in the distribution as the summary counts. Two programmes: one sheet of
each assessment with gaps prorated, error rows and persons measured once; several raters whose
count changes between the waves (1 to 5 among them), against a norm set with groups. And the
runs that must write nothing.

Usage: change_report_test.py EXAMPLES_FOLDER TIRAL_SCORE [EMULATOR...] TIRAL
"""
import csv
from decimal import ROUND_HALF_UP, Decimal
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path
from statistics import NormalDist

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pdf_shapes import page_shapes  # noqa: E402

failures = []
SCALES = range(1, 7)
VERDICTS = {"1": "verl\u00e4sslich h\u00f6her", "-1": "verl\u00e4sslich niedriger",
            "0": "keine verl\u00e4ssliche Ver\u00e4nderung", "": "\u2013"}
ROW = re.compile(r"\b(SE|FE)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(" +
                 "|".join(map(re.escape, VERDICTS.values())) + r")")
SIGNIFICANCE = r"(bedeutsam h\u00f6her|bedeutsam niedriger|nein|\u2013)"
FIGURE = r"(-?\d+\.\d\d|\u2013)"
DIFFERENCE = re.compile(FIGURE + r"\s+" + FIGURE + r"\s+" + SIGNIFICANCE + r"\s+" + FIGURE +
                        r"\s+" + FIGURE + r"\s+" + SIGNIFICANCE)
SUMMARY = re.compile(r"(\d+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s*$", re.M)
SE_COLOUR, FE_COLOUR, WHITE = (0x1F, 0x3F, 0x8F), (0xC0, 0x39, 0x2B), (255, 255, 255)
GRID_COLOUR = (0xB8, 0xB8, 0xB8)
# Drawing units in a millimetre: Qt's PDF writer draws in units of 0.12 pt.
MM = 72 / 25.4 / 0.12
TOLERANCE = 0.05  # mm
# 1 March 2026, 10:00 UTC and 1 September 2026, 09:30 UTC: the waves' times.
EARLIER_TIME, LATER_TIME = 1772359200, 1788255000


def check(holds, what):
    if not holds:
        failures.append(what)


def shown(value, decimals=2):
    """A figure as the reports show it: the double rounded, halves away from zero, a figure
    rounded to zero without a sign."""
    if value == "":
        return "\u2013"
    text = str(Decimal(float(value)).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_UP))
    return text[1:] if text.startswith("-") and float(text) == 0 else text


def shown_change(value):
    text = shown(value)
    return "+" + text if value != "" and float(text) > 0 else text


def read_chart(path):
    """Page 1's chart: the sum at each of the axis' lines (from its labels), and the marks and
    interval bars within it from the top down, in millimetres from the page's left edge."""
    shapes = page_shapes(path)
    lines = [shape for shape in shapes if shape.stroke == GRID_COLOUR and shape.kind == "path" and
             abs(shape.left - shape.right) < 1e-6 and shape.bottom - shape.top > 40 * MM]
    top, bottom = lines[0].top, lines[0].bottom
    words = subprocess.run(["pdftotext", "-f", "1", "-l", "1", "-bbox", str(path), "-"],
                           capture_output=True, check=True).stdout.decode()
    labels = {}
    for x_min, x_max, y_max, word in re.findall(
            r'xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">(\d+)</word>',
            words):
        labels[(float(x_min) + float(x_max)) / 2 * 25.4 / 72] = (float(y_max) * 25.4 / 72,
                                                                 int(word))
    axis = {}
    for line in lines:
        x = line.left / MM
        near_labels = [sum_ for place, (y, sum_) in labels.items()
                       if abs(place - x) < 1.0 and top / MM - 6 < y <= top / MM + 0.5]
        if near_labels:
            axis[near_labels[0]] = x
    inside = [shape for shape in shapes if top < shape.top and shape.bottom < bottom]
    marks = sorted((shape for shape in inside if shape.kind == "path" and
                    shape.stroke in (SE_COLOUR, FE_COLOUR) and shape.fill is not None),
                   key=lambda shape: shape.centre[1])
    bars = sorted((shape for shape in inside if shape.kind == "path" and shape.fill is None and
                   shape.stroke in (SE_COLOUR, FE_COLOUR) and abs(shape.top - shape.bottom) < 1e-6
                   and shape.right - shape.left > 1e-6), key=lambda shape: shape.top)
    return (axis, [(shape.stroke, shape.fill != WHITE, shape.centre[0] / MM) for shape in marks],
            [(shape.stroke, shape.left / MM, shape.right / MM) for shape in bars])


def read_table(path):
    with open(path, newline="", encoding="utf-8-sig") as file:
        return list(csv.DictReader(file))


def answers(rng, gaps):
    values = [str(rng.randint(1, 4)) for _ in range(36)]
    if gaps:
        for _ in range(rng.choice([0, 0, 1, 2])):
            values[rng.randrange(36)] = ""
    return values


def norm_set(rng, path, groups, zero_sd=None):
    """A norm set by hand, reliability 0 among the reliabilities and the SD 0 at `zero_sd` (an
    assessment and scale); returns the SD and reliability of each group, assessment and
    scale."""
    norms = {}
    lines = ["# Beispielnormen f\u00fcr den Test", "group,assessment,scale,n,mean,sd,reliability,"
             "distribution"]
    for group in groups:
        for assessment in ("SE", "FE"):
            for scale in SCALES:
                sd, reliability = rng.randint(15, 45) / 10, rng.choice([0, 0.6, 0.75, 0.85])
                if (assessment, scale) == zero_sd:
                    sd = 0.0
                norms[(group.casefold(), assessment, scale)] = (sd, reliability)
                lines.append(f"{group},{assessment},{scale},,{rng.randint(140, 200) / 10!r},"
                             f"{sd!r},{reliability!r},")
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return norms


def main():
    examples = Path(sys.argv[1]).resolve()
    score_path = sys.argv[2]
    program = sys.argv[3:]
    emulator, tiral = program[:-1], program[-1]
    score = emulator + [score_path]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment["TZ"] = "UTC"
    rng = random.Random(342)

    def run(command, folder):
        done = subprocess.run([str(part) for part in command], cwd=folder, capture_output=True,
                              env=environment)
        return done.returncode, done.stdout.decode(), done.stderr.decode().replace("\r", "")

    def pages(path):
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", str(path), "-"],
                              capture_output=True, check=True).stdout.decode()
        return text.replace("\u2212", "-").split("\f")

    scales_file = examples / "skalen.txt"

    z = NormalDist().inv_cdf(0.975)

    def programme(folder, name, tables, norms, norm_sds):
        """Scores both waves, compares them with tiral-score and reads both reports back."""
        results = {}
        for wave, (arguments, time) in tables.items():
            results[wave] = Path(folder, f"{name}-{wave}.csv")
            status, _, err = run([*score, "--norms", norms, *arguments,
                                  "--missing", "prorate", "-o", results[wave]], folder)
            check(status in (0, 1), f"{name} {wave}: tiral-score ended with {status}: {err}")
            os.utime(results[wave], (time, time))
        change, summary = Path(folder, f"{name}-change.csv"), Path(folder, f"{name}-summary.csv")
        status, _, err = run([*score, "--change", results["earlier"], results["later"], "--norms",
                              norms, "-o", change, "--change-summary", summary], folder)
        check(status == 1, f"{name}: --change ended with {status}: {err}")
        rows = read_table(change)
        waves = {wave: {row["source"]: row for row in read_table(path)}
                 for wave, path in results.items()}

        out = Path(folder, f"{name}-reports")
        status, stdout, err = run([*emulator, tiral, "--change-report", out, results["earlier"],
                                   results["later"], "--norms", norms, "--scales", scales_file],
                                  folder)
        check(status == 1, f"{name}: --change-report ended with {status}: {err}")
        check(stdout == "", f"{name}: --change-report wrote to standard output")
        compared = [row for row in rows if row["error"] == ""]
        check(len(compared) >= 5 and len(compared) < len(rows),
              f"{name}: {len(compared)} of {len(rows)} compared")
        for row in rows:
            report = out / (row["source"] + ".pdf")
            if row["error"]:
                check(not report.exists(), f"{name} {row['source']}: a report, not compared")
                check(f"tiral: \"{row['source']}\": {row['error']}; no report\n" in err,
                      f"{name} {row['source']}: not said why there is no report: {err}")
                continue
            if not report.exists():
                failures.append(f"{name} {row['source']}: no report")
                continue
            text = pages(report)
            check(len(text) == 3 and text[2].strip() == "", f"{name}: {len(text) - 1} pages")
            first = text[0]
            for line in (f"Ver\u00e4nderung: {row['source']}",
                         f"Erste Messung: {results['earlier'].name} (Stand: 01.03.2026, 10:00 Uhr)",
                         f"Zweite Messung: {results['later'].name} (Stand: 01.09.2026, 09:30 Uhr)",
                         f"Normen: {Path(norms).name}" + (
                             f", Gruppe {waves['later'][row['source']]['norm_group']}"
                             if "norm_group" in waves["later"][row["source"]] else ""),
                         "Beispielnormen f\u00fcr den Test",
                         "Konfidenzintervall (95 %)", "verl\u00e4sslich h\u00f6her bei RCI > 1.96"):
                check(line in first, f"{name} {row['source']}: page 1 lacks {line!r}")
            expected = []
            for scale in SCALES:
                for sheet in ("se", "fe"):
                    figures = [row[f"{sheet}_{kind}_{scale}"] for kind in ("earlier", "later")]
                    expected.append((sheet.upper(), shown(figures[0]), shown(figures[1]),
                                     shown_change(row[f"{sheet}_change_{scale}"]),
                                     shown(row[f"{sheet}_rci_{scale}"]),
                                     VERDICTS[row[f"{sheet}_reliable_{scale}"]]))
            # The chart: each sum's mark, earlier hollow and later filled, and its interval,
            # sum ∓ z·SEM/√k, where the axis' labels put them.
            axis, marks, bars = read_chart(report)
            low, high = min(axis), max(axis)

            def place(value):
                return axis[low] + (value - low) / (high - low) * (axis[high] - axis[low])

            group = waves["later"][row["source"]].get("norm_group", "").casefold()
            expected_marks, expected_bars = [], []
            for scale in SCALES:
                for sheet, colour in (("se", SE_COLOUR), ("fe", FE_COLOUR)):
                    for wave, filled in (("earlier", False), ("later", True)):
                        value = row[f"{sheet}_{wave}_{scale}"]
                        if value == "":
                            continue
                        raters = int(waves[wave][row["source"]].get("n_raters") or 1)
                        sd, reliability = norm_sds[(group, sheet.upper(), scale)]
                        reach = z * sd * math.sqrt(1 - reliability) / math.sqrt(
                            raters if sheet == "fe" else 1)
                        expected_marks.append((colour, filled, place(float(value))))
                        if sd > 0:
                            expected_bars.append((colour, place(float(value) - reach),
                                                  place(float(value) + reach)))
            check(len(axis) >= 7 and all(axis[a] < axis[b] for a, b in zip(sorted(axis),
                                                                              sorted(axis)[1:])),
                  f"{name} {row['source']}: the chart's axis {axis}")
            check(len(marks) == len(expected_marks) and all(
                got[:2] == want[:2] and abs(got[2] - want[2]) < TOLERANCE
                for got, want in zip(marks, expected_marks)),
                f"{name} {row['source']}: the chart's marks\n{marks}\n{expected_marks}")
            check(len(bars) == len(expected_bars) and all(
                got[0] == want[0] and abs(got[1] - want[1]) < TOLERANCE and
                abs(got[2] - want[2]) < TOLERANCE for got, want in zip(bars, expected_bars)),
                f"{name} {row['source']}: the chart's intervals\n{bars}\n{expected_bars}")
            lacking = any(row[f"{sheet}_rci_{scale}"] == "" for sheet in ("se", "fe")
                          for scale in SCALES)
            check(("Ohne RCI (\u2013) bleibt eine Skala" in first) == lacking,
                  f"{name} {row['source']}: why a scale has no RCI")
            got = ROW.findall(first)
            check(got == expected, f"{name} {row['source']}: the table of change\n{got}\n{expected}")
            # Self against others at each time: the wave's difference against the critical
            # difference of the change's rule, the FE error that of the mean of n_raters.
            differences = DIFFERENCE.findall(text[1])
            expected = []
            group = waves["later"][row["source"]].get("norm_group", "").casefold()
            for scale in SCALES:
                cells = []
                for wave in ("earlier", "later"):
                    scored = waves[wave][row["source"]]
                    raters = int(scored.get("n_raters") or 1)
                    norms_of = [norm_sds[(group, sheet, scale)] for sheet in ("SE", "FE")]
                    diff = scored[f"diff_{scale}"]
                    # An SD of 0 gives no critical difference, as it gives no interval; nor does
                    # a scale without a difference, so it tells nothing of raters not shown.
                    if diff == "" or any(sd == 0 for sd, _ in norms_of):
                        cells += [shown(diff), "\u2013", "\u2013"]
                        continue
                    errors = [sd * math.sqrt(1 - reliability) for sd, reliability in norms_of]
                    critical = z * math.sqrt(errors[0] ** 2 + errors[1] ** 2 / raters)
                    verdict = ("nein" if abs(float(diff)) <= critical else
                               "bedeutsam h\u00f6her" if float(diff) > 0 else "bedeutsam niedriger")
                    cells += [shown(diff), shown(critical), verdict]
                expected.append(tuple(cells))
            check(differences == expected,
                  f"{name} {row['source']}: self against others\n{differences}\n{expected}")

        # The later table's rows in another order give the same reports.
        shuffled = Path(folder, f"{name}-shuffled")
        shuffled.mkdir()
        lines = results["later"].read_text(encoding="utf-8").splitlines(keepends=True)
        body = lines[1:]
        rng.shuffle(body)
        moved = shuffled / results["later"].name
        moved.write_text(lines[0] + "".join(body), encoding="utf-8")
        os.utime(moved, (LATER_TIME, LATER_TIME))
        again = Path(folder, f"{name}-again")
        run([*emulator, tiral, "--change-report", again, results["earlier"], moved, "--norms",
             norms, "--scales", scales_file], folder)

        def without_date(path):
            return [re.sub(r"Erstellt: .*", "", page) for page in pages(path)]

        for report in sorted(out.iterdir()):
            check((again / report.name).exists() and
                  without_date(report) == without_date(again / report.name),
                  f"{name} {report.name}: another report from the table in another order")
        check(len(list(again.iterdir())) == len(list(out.iterdir())),
              f"{name}: other reports from the table in another order")

        group = Path(folder, f"{name}-group.pdf")
        status, _, err = run([*emulator, tiral, "--group-change-report", group,
                              results["earlier"], results["later"], "--norms", norms,
                              "--scales", scales_file], folder)
        check(status == 1, f"{name}: --group-change-report ended with {status}: {err}")
        for row in rows:
            if row["error"]:
                check(f"tiral: left out \"{row['source']}\": {row['error']}\n" in err,
                      f"{name}: not said who was left out: {err}")
        text = pages(group)
        check(f"Verglichen: {len(compared)} Personen" in text[0], f"{name}: the count compared")
        got = SUMMARY.findall(text[0])
        expected = [(figures["n"], shown_change(figures["mean_change"]),
                     shown(figures["sd_change"]), shown(figures["d_z"]),
                     figures["reliably_higher"], figures["unchanged"], figures["reliably_lower"])
                    for figures in read_table(summary)]
        check(got == expected, f"{name}: the group's change\n{got}\n{expected}")
        # Each panel's bars add up to the persons with an RCI on the scale.
        counted = sum(int(figures["reliably_higher"]) + int(figures["unchanged"]) +
                      int(figures["reliably_lower"]) for figures in read_table(summary))
        bars = sum(int(number) for number in re.findall(r"^\s*(\d+(?:\s+\d+)*)\s*$", text[1],
                                                          re.M) for number in number.split())
        check(bars == counted, f"{name}: {bars} RCIs in the distribution, {counted} counted")
        return results

    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        # One sheet of each assessment, gaps prorated, error rows, persons measured once.
        plain_norms = folder / "normen-satz.csv"
        plain_sds = norm_set(rng, plain_norms, [""], zero_sd=("SE", 2))
        header = ["Kennung"] + [f"SE{item:02}" for item in range(1, 37)] + \
            [f"FE{item:02}" for item in range(1, 37)]
        ids = [f"P{number:02}" for number in range(1, 15)]
        waves = {}
        for wave, time, members in (("earlier", EARLIER_TIME, ids[:-2]),
                                    ("later", LATER_TIME, ids[2:])):
            rows = [[person] + answers(rng, True) + answers(rng, True) for person in members]
            rows[3][5] = "7"  # an error row
            path = folder / f"umfrage-{wave}.csv"
            with open(path, "w", newline="", encoding="utf-8") as file:
                csv.writer(file, delimiter=";").writerows([header] + rows)
            waves[wave] = (["--table", path, "--id", "Kennung"], time)
        results = programme(folder, "plain", waves, plain_norms, plain_sds)

        # Several raters, their count changing between the waves, a norm set with groups.
        group_norms = folder / "gruppen-satz.csv"
        group_sds = norm_set(rng, group_norms, ["Leitung", "Team"])
        ids = [f"R{number:02}" for number in range(1, 13)]
        roles = {person: rng.choice(["Leitung", "Team"]) for person in ids}
        counts = {"earlier": {person: rng.choice([1, 2, 3]) for person in ids},
                  "later": {person: rng.choice([4, 5]) for person in ids}}
        counts["earlier"]["R01"], counts["later"]["R01"] = 1, 5
        counts["later"]["R02"] = 0  # no rater: an error row
        waves = {}
        for wave, time, members in (("earlier", EARLIER_TIME, ids[:-1]),
                                    ("later", LATER_TIME, ids)):
            self_path, other_path = folder / f"selbst-{wave}.csv", folder / f"fremd-{wave}.csv"
            with open(self_path, "w", newline="", encoding="utf-8") as file:
                csv.writer(file).writerows(
                    [["Kennung", "Rolle"] + [str(item) for item in range(1, 37)]] +
                    [[person, roles[person]] + answers(rng, True) for person in members])
            with open(other_path, "w", newline="", encoding="utf-8") as file:
                csv.writer(file).writerows(
                    [["Kennung"] + [str(item) for item in range(1, 37)]] +
                    [[person] + answers(rng, True) for person in members
                     for _ in range(counts[wave][person])])
            waves[wave] = (["--self", self_path, "--other", other_path, "--id", "Kennung",
                            "--raters", "--min-raters", "1", "--norm-group-column", "Rolle"],
                           time)
        programme(folder, "raters", waves, group_norms, group_sds)

        # What must write nothing, with exit status 2.
        earlier, later = results["earlier"], results["later"]
        for what, arguments in (
                ("no --norms", ["--change-report", folder / "none", earlier, later]),
                ("a norm file of 24 lines",
                 ["--change-report", folder / "none", earlier, later, "--norms",
                  examples / "normen-dezimalpunkt.txt"]),
                ("a profile beside", ["--change-report", folder / "none", earlier, later,
                                      "--norms", plain_norms, examples / "profil.txt"]),
                ("one table only", ["--change-report", folder / "none", earlier]),
                ("no result table", ["--group-change-report", folder / "none.pdf", earlier,
                                     examples / "umfrage.csv", "--norms", plain_norms]),
                ("the output an input", ["--group-change-report", earlier, earlier, later,
                                         "--norms", plain_norms])):
            before = sorted(folder.iterdir())
            status, _, err = run([*emulator, tiral, *arguments], folder)
            check(status == 2, f"{what}: ended with {status}")
            check(err.startswith("tiral: "), f"{what}: said {err!r}")
            check(sorted(folder.iterdir()) == before, f"{what}: wrote something")
        # A folder of reports from before is written into only with --replace.
        status, _, err = run([*emulator, tiral, "--change-report", folder / "plain-reports",
                              earlier, later, "--norms", plain_norms], folder)
        check(status == 2 and "--replace" in err, f"a folder of reports from before: {err}")
        status, _, err = run([*emulator, tiral, "--change-report", folder / "plain-reports",
                              earlier, later, "--norms", plain_norms, "--replace"], folder)
        check(status == 1 and "left from before" not in err, f"--replace: {status}: {err}")

    for failure in failures[:30]:
        print(failure)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("both reports of change as tiral-score computes them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
