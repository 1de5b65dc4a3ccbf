#!/usr/bin/env python3
"""The person report's chart read back from the PDF: where each mark stands, against where the
sums put it by a computation of its own.

The marks are read from page 1's drawing: the SE circles, the FE squares and, with several
raters, the bars of their range and the perspectives' marks; the chart's frame and band lines
tell where its columns are. Expected: each sum within the column of its band, as far across as
it lies between the band's thresholds (band 1 from the scale's smallest sum, band 5 to its
largest), half a square kept free at either edge of a column; without norms one column over the
scale's range. Two different sums never share a place, which the band's middle gave them before.
Against a norm set with reliabilities each sum's confidence interval is a bar, SE just above the
marks, FE just under them, from sum − z·SEM to sum + z·SEM placed by the same rule (the others'
mean with SEM/√k for k raters), z from Python's NormalDist.

Usage: report_chart_test.py EXAMPLES_FOLDER FIXTURES_FOLDER [EMULATOR...] TIRAL
"""
import os
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction
from statistics import NormalDist
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "score"))
from reference_rules import SCALE_KEY, check, failures, scale_sums  # noqa: E402
sys.path.insert(0, str(Path(__file__).resolve().parent))
from pdf_shapes import page_shapes  # noqa: E402

SE_COLOUR = (0x1F, 0x3F, 0x8F)
FE_COLOUR = (0xC0, 0x39, 0x2B)
RANGE_COLOUR = (0xE6, 0xA0, 0x96)
# Each perspective has a colour of its own, by its place in the run's order.
PERSPECTIVE_COLOURS = {(0x55, 0x55, 0x55), (0x1F, 0x5F, 0xA8), (0x2E, 0x7D, 0x32), (0x7B, 0x1F, 0xA2)}
FRAME_COLOUR = (0x60, 0x60, 0x60)
GRID_COLOUR = (0xB8, 0xB8, 0xB8)
# Drawing units in a millimetre: Qt's PDF writer draws in units of 0.12 pt.
MM = 72 / 25.4 / 0.12
TOLERANCE = 0.02  # mm


def read_chart(path, raters):
    """The chart's columns and marks, in millimetres from the page's left edge."""
    shapes = page_shapes(path)
    frame_lines = [s for s in shapes if s.stroke == FRAME_COLOUR and s.kind == "path" and
                   abs(s.left - s.right) < 1e-6]
    # The chart is the first block drawn with lines across it: its frame starts where the line
    # between the names and the bands does.
    bands_line = frame_lines[0]
    chart_frame = next(s for s in shapes if s.stroke == FRAME_COLOUR and s.kind == "re" and
                       s.fill is None and abs(s.top - bands_line.top) < 1)
    bands_left = bands_line.left
    bands_right = chart_frame.right
    grid = sorted({round(s.left, 3) for s in shapes if s.stroke == GRID_COLOUR and
                   s.kind == "path" and abs(s.left - s.right) < 1e-6 and
                   chart_frame.top - 1 <= s.top <= s.bottom <= chart_frame.bottom + 1})
    circles = [s for s in shapes if s.fill == SE_COLOUR and s.kind == "path" and
               chart_frame.top < s.top < chart_frame.bottom]
    squares = [s for s in shapes if s.stroke == FE_COLOUR and s.kind == "re" and
               s.fill == (255, 255, 255) and chart_frame.top < s.top < chart_frame.bottom]
    chart = {
        "left": bands_left / MM, "right": bands_right / MM,
        "grid": [x / MM for x in grid],
        "se": [s.centre[0] / MM for s in sorted(circles, key=lambda s: s.top)],
        "fe": [s.centre[0] / MM for s in sorted(squares, key=lambda s: s.top)],
        "square": (squares[0].right - squares[0].left) / MM if squares else None,
        "rows": [s.centre[1] / MM for s in sorted(squares, key=lambda s: s.top)],
    }
    # The intervals' bars: level strokes across the chart in the assessments' colours (the
    # profile's lines run from row to row, the uprights at the bars' ends stand upright).
    for sheet, stroke in (("se_intervals", SE_COLOUR), ("fe_intervals", FE_COLOUR)):
        level = sorted((s for s in shapes if s.stroke == stroke and s.kind == "path" and
                        s.fill is None and len(s.points) == 2 and abs(s.top - s.bottom) < 1e-6
                        and s.right - s.left > 0.05 * MM and
                        chart_frame.top < s.top < chart_frame.bottom), key=lambda s: s.top)
        chart[sheet] = [(s.left / MM, s.right / MM, s.top / MM) for s in level]
    if raters:
        bars = sorted([s for s in shapes if s.fill == RANGE_COLOUR and s.kind == "re" and
                       chart_frame.top < s.top < chart_frame.bottom], key=lambda s: s.top)
        chart["ranges"] = [(s.left / MM, s.right / MM) for s in bars]
        # A cross is two strokes about one centre.
        marks = {(round(s.centre[0], 1), round(s.centre[1], 1)) for s in shapes
                 if PERSPECTIVE_COLOURS & {s.fill, s.stroke} and
                 chart_frame.top < s.top < chart_frame.bottom}
        chart["perspective_marks"] = [(x / MM, y / MM) for x, y in marks]
    return chart


def thresholds(norms, sheet, scale):
    mean = Fraction(norms[(12 if sheet == "fe" else 0) + 2 * scale])
    deviation = Fraction(norms[(12 if sheet == "fe" else 0) + 2 * scale + 1])
    return [mean - 2 * deviation, mean - deviation, mean, mean + deviation, mean + 2 * deviation]


def expected_x(chart, scale, total, limits):
    """Where a sum belongs: its band's column (or the one column of the range without norms),
    half a square free at its edges, as far across as the sum lies between its limits."""
    count = len(SCALE_KEY[scale])
    smallest, largest = count, 4 * count
    total = Fraction(total)
    if limits is None:
        column, columns, low, high = 0, 1, smallest, largest
    else:
        band = next((k for k, limit in enumerate(limits[:5], start=1) if total < limit), 5)
        column, columns = band - 1, 5
        low = smallest if band == 1 else limits[band - 2]
        high = largest if band == 5 else limits[band - 1]
    across = min(max((total - low) / (high - low), 0), 1) if high > low else Fraction(1, 2)
    width = chart["right"] - chart["left"]
    column_width = width / columns
    inset = chart["square"] / 2
    return (chart["left"] + column * column_width + inset +
            float(across) * (column_width - 2 * inset))


def near(actual, expected, what):
    check(abs(actual - expected) <= TOLERANCE, f"{what}: at {actual:.3f} mm, expected "
                                               f"{expected:.3f} mm")


def main():
    examples = Path(sys.argv[1]).resolve()
    fixtures = Path(sys.argv[2]).resolve()
    program = sys.argv[3:]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    norms = [line.strip() for line in (examples / "normen-dezimalpunkt.txt").read_text().split()]

    with tempfile.TemporaryDirectory() as folder:
        for name in ("normen-dezimalpunkt.txt", "profil.txt", "selbst.csv", "fremd-mehrere.csv"):
            shutil.copy(examples / name, folder)
        shutil.copy(fixtures / "self_higher_on_every_scale.txt", folder)

        def report(out, *arguments):
            done = subprocess.run([*program, "--report", out, *arguments], cwd=folder,
                                  capture_output=True, env=environment)
            check(done.returncode == 0, f"{out}: exit {done.returncode}: {done.stderr!r}")
            return Path(folder, out)

        # One external assessment, with norms and without, the example and the trial's person
        # who sees himself higher on every scale.
        for profile in ("profil.txt", "self_higher_on_every_scale.txt"):
            answers = [int(v) for v in Path(folder, profile).read_text().split()]
            sums = {"se": scale_sums(answers[:36]), "fe": scale_sums(answers[36:])}
            for with_norms in (True, False):
                out = f"{profile}-{'normen' if with_norms else 'ohne'}.pdf"
                options = ["--norms", "normen-dezimalpunkt.txt"] if with_norms else []
                chart = read_chart(report(out, *options, profile), raters=False)
                check(len(chart["se"]) == 6 and len(chart["fe"]) == 6,
                      f"{out}: {len(chart['se'])} circles, {len(chart['fe'])} squares")
                check(len(chart["grid"]) == (4 if with_norms else 0),
                      f"{out}: {len(chart['grid'])} band lines")
                for sheet in ("se", "fe"):
                    for scale in range(min(6, len(chart[sheet]))):
                        limits = thresholds(norms, sheet, scale) if with_norms else None
                        near(chart[sheet][scale],
                             expected_x(chart, scale, sums[sheet][scale], limits),
                             f"{out} {sheet.upper()}{scale + 1} (sum {sums[sheet][scale]})")
                        if with_norms:
                            x = chart[sheet][scale]
                            edges = [chart["left"], *chart["grid"], chart["right"]]
                            band = next(k for k in range(5) if edges[k] < x < edges[k + 1])
                            # Kept inside its band's column, off the band's lines.
                            check(min(x - edges[band], edges[band + 1] - x) >=
                                  chart["square"] / 2 - TOLERANCE,
                                  f"{out} {sheet.upper()}{scale + 1} touches a band's line")
                # Two different sums, two different places: scale 3 of the example, 36 and 34,
                # both in band 5, stood in its middle together.
                for scale in range(6):
                    if sums["se"][scale] != sums["fe"][scale] and len(chart["se"]) == 6:
                        check(abs(chart["se"][scale] - chart["fe"][scale]) > 0.5,
                              f"{out}: scale {scale + 1}'s sums {sums['se'][scale]} and "
                              f"{sums['fe'][scale]} share a place")

        # The comparison gives both correlations, and how to read them: the trial's person is
        # 0.95 by the sums, -0.89 by the scale means (worked out with exact fractions).
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", "-f", "1", "-l", "1",
                               str(Path(folder, "self_higher_on_every_scale.txt-normen.pdf")),
                               "-"], capture_output=True, check=True).stdout.decode()
        lines = [" ".join(line.split()) for line in text.splitlines()]
        for line in ("Korrelation: 0.95", "Korrelation der Skalenmittel: -0.89"):
            check(line in lines, f"page 1 lacks {line!r}")
        check("Beide zeigen, wie ähnlich der Verlauf" in text, "page 1 lacks how to read them")

        # Several raters: the others' mean, the range from the lowest to the highest rater's
        # sum, and each perspective's mean (set apart only where marks would overlap).
        pdf = report("raters", "--norms", "normen-dezimalpunkt.txt", "--self", "selbst.csv",
                     "--other", "fremd-mehrere.csv", "--raters", "--perspective",
                     "Perspektive", "--min-raters", "1") / "T02.pdf"
        self_rows = {line.split(",")[0]: [int(v) for v in line.split(",")[1:]]
                     for line in Path(folder, "selbst.csv").read_text().splitlines()[1:]}
        ratings = {}
        for line in Path(folder, "fremd-mehrere.csv").read_text().splitlines()[1:]:
            cells = line.split(";")
            if cells[0] == "T02":
                ratings.setdefault(cells[1], []).append([int(v) for v in cells[2:]])
        chart = read_chart(pdf, raters=True)
        others = [sums for group in ratings.values() for sums in map(scale_sums, group)]
        self_sums = scale_sums(self_rows["T02"])
        for scale in range(6):
            limits = thresholds(norms, "fe", scale)
            mean = Fraction(sum(s[scale] for s in others), len(others))
            near(chart["se"][scale], expected_x(chart, scale, self_sums[scale],
                                                thresholds(norms, "se", scale)),
                 f"T02 SE{scale + 1}")
            near(chart["fe"][scale], expected_x(chart, scale, mean, limits),
                 f"T02 all others' mean of scale {scale + 1}")
            low, high = chart["ranges"][scale]
            near(low, expected_x(chart, scale, min(s[scale] for s in others), limits),
                 f"T02 scale {scale + 1}'s lowest sum")
            near(high, expected_x(chart, scale, max(s[scale] for s in others), limits),
                 f"T02 scale {scale + 1}'s highest sum")
            row = chart["rows"][scale]
            marks = sorted(x for x, y in chart["perspective_marks"] if row < y < row + 6)
            means = sorted(expected_x(chart, scale,
                                      Fraction(sum(scale_sums(a)[scale] for a in group),
                                               len(group)), limits)
                           for _, group in sorted(ratings.items()))
            check(len(marks) >= len(means), f"T02 scale {scale + 1}: {len(marks)} marks")
            if len(marks) == len(means):
                for mark, place in zip(marks, means):
                    check(abs(mark - place) <= 4.0, f"T02 scale {scale + 1}: a perspective's "
                                                    f"mark at {mark:.2f} mm, its mean at "
                                                    f"{place:.2f} mm")
                apart = [b - a for a, b in zip(marks, marks[1:])]
                check(all(gap >= 3.0 for gap in apart), f"T02 scale {scale + 1}: marks "
                                                        f"overlap: {marks}")
                # Means far enough apart are marked where they are.
                if all(b - a >= 3.5 for a, b in zip(means, means[1:])):
                    for mark, place in zip(marks, means):
                        near(mark, place, f"T02 scale {scale + 1}'s perspective mark")

        # Against a norm set with the example's means and SDs and a reliability per scale: each
        # sum's interval around it, the others' mean's narrower by √k.
        reliabilities = [Fraction(70 + 2 * k, 100) for k in range(12)]
        rows = ["# Beispielnormen mit Reliabilitäten",
                "group,assessment,scale,n,mean,sd,reliability,distribution"]
        for pair in range(12):
            rows.append(f",{'SE' if pair < 6 else 'FE'},{pair % 6 + 1},40,{norms[2 * pair]},"
                        f"{norms[2 * pair + 1]},{float(reliabilities[pair])},")
        Path(folder, "normsatz.csv").write_text("\n".join(rows) + "\n", encoding="utf-8")
        z = NormalDist().inv_cdf(1 - (1 - 0.95) / 2)

        def interval(sheet, scale, total, raters=1):
            at = (6 if sheet == "fe" else 0) + scale
            sem = float(Fraction(norms[2 * at + 1])) * (1 - float(reliabilities[at])) ** 0.5
            reach = z * sem / raters ** 0.5
            return float(total) - reach, float(total) + reach

        def check_intervals(out, chart, sums, raters=None):
            for sheet, offset in (("se", -0.6), ("fe", 0.6)):
                bars = chart[f"{sheet}_intervals"]
                check(len(bars) == 6, f"{out}: {len(bars)} {sheet.upper()} intervals")
                for scale, (left, right, y) in enumerate(bars[:6]):
                    limits = thresholds(norms, sheet, scale)
                    k = raters[scale] if sheet == "fe" and raters else 1
                    low, high = interval(sheet, scale, sums[sheet][scale], k)
                    what = f"{out} {sheet.upper()}{scale + 1}'s interval {low:.3f}–{high:.3f}"
                    near(left, expected_x(chart, scale, Fraction(low), limits), what + " from")
                    near(right, expected_x(chart, scale, Fraction(high), limits), what + " to")
                    near(y, chart["rows"][scale] + offset, what + " height")

        answers = [int(v) for v in Path(folder, "profil.txt").read_text().split()]
        sums = {"se": scale_sums(answers[:36]), "fe": scale_sums(answers[36:])}
        out = "profil-normsatz.pdf"
        chart = read_chart(report(out, "--norms", "normsatz.csv", "profil.txt"), raters=False)
        check_intervals(out, chart, sums)
        pdf = report("raters-normsatz", "--norms", "normsatz.csv", "--self", "selbst.csv",
                     "--other", "fremd-mehrere.csv", "--raters", "--perspective",
                     "Perspektive", "--min-raters", "1") / "T02.pdf"
        chart = read_chart(pdf, raters=True)
        means = [Fraction(sum(s[scale] for s in others), len(others)) for scale in range(6)]
        check_intervals("T02 against the set", chart, {"se": self_sums, "fe": means},
                        raters=[len(others)] * 6)
        # Without a norm set's reliabilities no bar is drawn.
        check(not read_chart(Path(folder, "profil.txt-normen.pdf"), raters=False)["se_intervals"],
              "an interval without a norm set")

    if failures:
        print("\n".join(failures[:40]))
        sys.exit(1)
    print("the charts' marks stand where their sums put them")


main()
