#!/usr/bin/env python3
"""Long scale names (up to 60 characters) and a long item wording in both reports, read back
with pdftotext: every table and chart that names the scales shows each name whole, wrapped
rather than cut, and all of its rows in one font size; the wording stands whole in the item
table. For the person report with one external assessment and with several raters, and for the
group report.

Usage: long_names_test.py EXAMPLES_FOLDER FIXTURES_FOLDER [EMULATOR...] TIRAL
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

failures = []


def check(holds, what):
    if not holds:
        failures.append(what)


WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r'([^<]*)</word>')


def words_of_pages(path):
    """Each page's words: (x0, y0, x1, y1, text), in points from the page's top left."""
    xml = subprocess.run(["pdftotext", "-bbox", str(path), "-"], capture_output=True,
                         check=True).stdout.decode()
    pages = []
    for page in xml.split("<page ")[1:]:
        pages.append([(float(x0), float(y0), float(x1), float(y1),
                       text.replace("&amp;", "&").replace("&quot;", '"'))
                      for x0, y0, x1, y1, text in WORD.findall(page)])
    return pages


def name_columns(words):
    """The scale-name column of every table and chart on a page: below each header cell
    "Skala", the words left of the header's next caption, down to the next such header."""
    # A header's cell starts at the page's left margin (18 mm); a "Skala" within a sentence
    # does not.
    headers = sorted((word for word in words if word[4] == "Skala" and word[0] < 60),
                     key=lambda word: word[1])
    columns = []
    for at, header in enumerate(headers):
        bottom = headers[at + 1][1] if at + 1 < len(headers) else float("inf")
        # The captions of the header row, no higher or lower than half a row of two lines.
        middle = (header[1] + header[3]) / 2
        beside = [word[0] for word in words
                  if word[0] > header[2] + 2 and abs((word[1] + word[3]) / 2 - middle) < 9]
        right = min(beside)
        # The bands' table has a column "SE"/"FE" without a caption beside the names.
        column = [word for word in words
                  if word[0] >= header[0] - 1 and word[2] <= right and header[3] < word[1] < bottom
                  and word[4] not in ("SE", "FE")]
        columns.append(sorted(column, key=lambda word: (round(word[1], 1), word[0])))
    return columns


def check_names(report, page_number, words, names, expected_tables):
    """Every name column of the page holds the six names whole, in order, in one font size."""
    columns = name_columns(words)
    check(len(columns) == expected_tables,
          f"{report}, page {page_number}: {len(columns)} tables name the scales, not "
          f"{expected_tables}")
    wanted = " ".join(names).split()
    for number, column in enumerate(columns, 1):
        tokens = [word[4] for word in column]
        found = next((start for start in range(len(tokens) - len(wanted) + 1)
                      if tokens[start:start + len(wanted)] == wanted), None)
        if found is None:
            failures.append(f"{report}, page {page_number}, table {number}: the names are not "
                            f"whole: {' '.join(tokens)}")
            continue
        heights = {round(word[3] - word[1], 1) for word in column[found:found + len(wanted)]}
        check(len(heights) == 1, f"{report}, page {page_number}, table {number}: the names "
                                 f"are in {len(heights)} sizes: {sorted(heights)}")
        lines = {round(word[1], 1) for word in column[found:found + len(wanted)]}
        check(len(lines) > len(names), f"{report}, page {page_number}, table {number}: no name "
                                       f"wraps onto a second line")


def main():
    examples = Path(sys.argv[1]).resolve()
    fixtures = Path(sys.argv[2]).resolve()
    program = sys.argv[3:]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    scales = fixtures / "long-scale-names.txt"
    names = scales.read_text(encoding="utf-8").splitlines()
    check(max(len(name) for name in names) == 60, "the fixture's longest name is not 60 long")

    with tempfile.TemporaryDirectory() as folder:
        # Item 1 worded at length.
        wording = ("Ich gehe offen auf andere Menschen zu, auch wenn ich sie noch nicht kenne, "
                   "und spreche sie von mir aus an, ob im Team, in Besprechungen oder bei "
                   "Veranstaltungen au\u00dferhalb des eigenen Bereichs.")
        items = (examples / "items.txt").read_text(encoding="utf-8").splitlines()
        items[0] = wording
        Path(folder, "items.txt").write_text("\n".join(items) + "\n", encoding="utf-8")
        labels = ["--items", "items.txt", "--scales", str(scales), "--norms",
                  str(examples / "normen-dezimalpunkt.txt"), "--decimal-point"]
        forms = ["--self", str(examples / "selbst.csv"), "--id", "Kennung"]
        runs = {
            "person": (["--report", "plain", *labels, *forms, "--other",
                        str(examples / "fremd.csv")], "plain/T01.pdf", [2]),
            "raters": (["--report", "raters", *labels, *forms, "--other",
                        str(examples / "fremd-mehrere.csv"), "--raters", "--perspective",
                        "Perspektive", "--min-raters", "Vorgesetzte/r=1"], "raters/T01.pdf", [2]),
            "group": (["--group-report", "group.pdf", *labels[2:], *forms, "--other",
                       str(examples / "fremd.csv")], "group.pdf", [2, 2, 1]),
        }
        for report, (options, pdf, tables) in runs.items():
            done = subprocess.run([*program, *options], cwd=folder, capture_output=True,
                                  env=environment)
            check(done.returncode in (0, 1), f"{report}: ended with {done.returncode}: "
                                             f"{done.stderr.decode()}")
            if not Path(folder, pdf).exists():
                failures.append(f"{report}: no report")
                continue
            pages = words_of_pages(Path(folder, pdf))
            for page_number, expected in enumerate(tables, 1):
                check_names(report, page_number, pages[page_number - 1], names, expected)
            if report != "group":
                # The items' table starts where page 1's blocks end: on page 2, or on page 3
                # where page 1 could not hold them all.
                texts = [" ".join(word[4] for word in page) for page in pages]
                first = next((text for text in texts if "Items im Vergleich" in text and
                              "Items im Vergleich (Fortsetzung)" not in text and
                              "ab Seite" not in text), "")
                check(wording in first, f"{report}: item 1's wording is not whole: {first[:600]}")

    if failures:
        print("\n".join(failures[:30]))
        sys.exit(1)
    print("long names wrap whole, in one size per table")


main()
