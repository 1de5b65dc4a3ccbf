#!/usr/bin/env python3
"""The reports against a norm set read back: every T-value, percentile rank, interval,
difference, critical difference and verdict of the person report's table equals tiral-score's
table of the same persons and norm set (rounded as the report rounds), for one external
assessment, prorated sums with gaps and several raters; page 1 names the set with its group, n
and description, the sentence on "bedeutsam" names the level; the group report counts, per
scale, the persons whose self-view is meaningfully higher and lower as tiral-score's
diff_significant_s and the sign of diff_s say. A set without reliabilities leaves both reports
as a 24-line norm file of the same means and SDs makes them.

Usage: report_standards_test.py TIRAL_SCORE [EMULATOR...] TIRAL
"""
import csv
import os
import random
import re
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

failures = []
SCALE_NAMES = [f"S{scale}" for scale in range(1, 7)]
DASH = "\u2013"
MINUS = "\u2212"


def check(holds, what):
    if not holds:
        failures.append(what)


def rounded(text, places):
    """A figure of tiral-score's table as the report prints it: halves up, at `places`
    decimals (one decimal keeps its zero, two drop trailing zeros)."""
    value = Decimal(repr(float(text))).quantize(Decimal(1).scaleb(-places), ROUND_HALF_UP)
    if places == 2:
        value = value.normalize()
        if value == value.to_integral():
            value = value.quantize(Decimal(1))
    shown = format(value, "f")
    return shown.replace("-", MINUS)


def signed(text):
    shown = rounded(text, 2)
    return "+" + shown if float(text) > 0 else shown


def write_forms(folder, rng, persons, raters=False, gaps=False):
    """Self and other forms of random answers around a level of each person's own, so that the
    scales are reliable; with `raters` three to five raters per person from two perspectives,
    with `gaps` some answers left empty."""
    def answers(level):
        values = [str(min(4, max(1, round(level + rng.gauss(0, 0.9))))) for _ in range(36)]
        if gaps:
            for item in rng.sample(range(36), rng.choice([0, 0, 1, 3])):
                values[item] = ""
        return values

    with open(folder / "self.csv", "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["Kennung"] + [str(item) for item in range(1, 37)])
        levels = [rng.uniform(1.5, 3.5) for _ in range(persons)]
        for person in range(persons):
            writer.writerow([f"P{person:02d}"] + answers(levels[person]))
    with open(folder / "other.csv", "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["Kennung", "Perspektive"] + [str(item) for item in range(1, 37)])
        for person in range(persons):
            for _ in range(rng.randint(3, 5) if raters else 1):
                writer.writerow([f"P{person:02d}", rng.choice(["Kolleg/in", "Team"])] +
                                answers(levels[person]))


def words_of(pdf, run):
    """Each page's words with their boxes, from pdftotext -bbox."""
    html = run(["pdftotext", "-bbox", str(pdf), "-"]).stdout
    pages = []
    for page in re.findall(r"<page .*?</page>", html, re.S):
        pages.append([(float(x0), float(y0), float(x1), float(y1), word)
                      for x0, y0, x1, y1, word in re.findall(
                          r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                          r'yMax="([\d.]+)">(.*?)</word>', page)])
    return pages


def standards_rows(pdf, run):
    """The rows of the table "Normwerte": per scale its nine cells as printed, the verdict's
    words joined."""
    for words in words_of(pdf, run):
        titles = [word for word in words if word[4] == "Normwerte"]
        if not titles:
            continue
        top = titles[0][3]
        notes = [word[1] for word in words if word[4] == "T-Wert:" and word[1] > top]
        bottom = min(notes)
        rows = {}
        names = [word for word in words if word[4] in SCALE_NAMES and top < word[1] < bottom]
        for name in names:
            middle = (name[1] + name[3]) / 2
            cells = sorted((word for word in words
                            if word[0] > name[2] and abs((word[1] + word[3]) / 2 - middle) < 8
                            and top < word[1] < bottom), key=lambda word: word[0])
            figures = [word[4] for word in cells[:8]]
            verdict = " ".join(word[4] for word in sorted(cells[8:], key=lambda w: (w[1], w[0])))
            rows[int(name[4][1:])] = figures + [verdict]
        return rows
    return {}


def expected_rows(row, fe="fe"):
    expected = {}
    for scale in range(1, 7):
        def standing(sheet):
            t = row[f"{sheet}_t_{scale}"]
            pr = row[f"{sheet}_pr_{scale}"]
            low = row[f"{sheet}_ci_low_{scale}"]
            high = row[f"{sheet}_ci_high_{scale}"]
            interval = rounded(low, 1) + DASH + rounded(high, 1) if low else DASH
            return [rounded(t, 1) if t else DASH, rounded(pr, 1) if pr else DASH, interval]
        diff = row[f"diff_{scale}"]
        critical = row[f"diff_critical_{scale}"]
        significant = row[f"diff_significant_{scale}"]
        if significant == "":
            verdict = DASH
        elif significant == "0":
            verdict = "nein"
        else:
            verdict = "bedeutsam h\u00f6her" if float(diff) > 0 else "bedeutsam niedriger"
        expected[scale] = (standing("se") + standing(fe) +
                           [signed(diff) if diff else DASH,
                            rounded(critical, 2) if critical else DASH, verdict])
    return expected


def main():
    program = sys.argv[1:]
    emulator, tiral = program[1:-1], program[-1]
    score = emulator + [program[0]]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment["LC_ALL"] = "C.UTF-8"

    def run(command, folder=None, expect=0):
        done = subprocess.run(command, cwd=folder, capture_output=True, env=environment)
        result = subprocess.CompletedProcess(command, done.returncode, done.stdout.decode(),
                                             done.stderr.decode().replace("\r", ""))
        if expect is not None and done.returncode not in (expect, 1):
            failures.append(f"{' '.join(command)}: exit {done.returncode}: {result.stderr}")
            print("FAIL:", failures[-1], file=sys.stderr)
        return result

    rng = random.Random(33)
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        (root / "skalen.txt").write_text("\n".join(SCALE_NAMES) + "\n", encoding="utf-8")
        cases = [
            ("plain", [], False, False, "90"),
            ("prorated", ["--missing", "prorate", "--max-missing", "2"], False, True, None),
            ("raters", ["--raters", "--perspective", "Perspektive"], True, False, None),
        ]
        for name, options, raters, gaps, confidence in cases:
            folder = root / name
            folder.mkdir()
            write_forms(folder, rng, 24, raters=raters, gaps=gaps)
            forms = ["--self", "self.csv", "--other", "other.csv", "--id", "Kennung"] + options
            level = ["--confidence", confidence] if confidence else []
            run(score + forms + ["--make-norm-set", "set.csv", "--norm-description",
                                 f"Zufallsgruppe {name}"], folder)
            if name == "plain":
                # A scale without reliability: its intervals and differences are dashes.
                lines = (folder / "set.csv").read_text(encoding="utf-8").splitlines()
                lines = [re.sub(r"^(,SE,6,[^,]*,[^,]*,[^,]*),[^,]*,", r"\1,,", line)
                         for line in lines]
                (folder / "set.csv").write_text("\n".join(lines) + "\n", encoding="utf-8")
            run(score + forms + level + ["--norms", "set.csv", "-o", "table.csv"], folder)
            with open(folder / "table.csv", newline="", encoding="utf-8") as table:
                rows = {row["source"]: row for row in csv.DictReader(table)}
            run([*emulator, tiral, "--report", "out", "--scales", "../skalen.txt", "--norms",
                 "set.csv", *level, *forms], folder)
            set_lines = (folder / "set.csv").read_text(encoding="utf-8").splitlines()
            sizes = sorted({line.split(",")[3] for line in set_lines
                            if line and line[0] != "#" and not line.startswith("group,")})
            reports = 0
            for source, row in rows.items():
                pdf = folder / "out" / f"{source}.pdf"
                if row.get("error") or not pdf.exists():
                    continue
                reports += 1
                shown = standards_rows(pdf, run)
                expected = expected_rows(row)
                for scale in range(1, 7):
                    check(shown.get(scale) == expected[scale],
                          f"{name} {source} scale {scale}: report {shown.get(scale)}, "
                          f"table {expected[scale]}")
                text = run(["pdftotext", "-layout", str(pdf), "-"]).stdout
                size = "n = " + (sizes[0] if len(sizes) == 1 else "")
                check(size in text and f"Zufallsgruppe {name}" in text,
                      f"{name} {source}: page 1 names no n ({size}) or description:\n{text[:900]}")
                check(name != "plain" or "keine Reliabilit\u00e4t" in text,
                      f"{source}: the dashes of a scale without reliability are not explained")
                check(f"bei {confidence or '95'} % machen" in text,
                      f"{name} {source}: the sentence on meaningful differences names no level")
            check(reports > 10, f"{name}: only {reports} reports")

            # The group report's counts against the table's.
            run([*emulator, tiral, "--group-report", "group.pdf", "--scales", "../skalen.txt",
                 "--norms", "set.csv", *level, *forms], folder)
            text = run(["pdftotext", "-layout", str(folder / "group.pdf"), "-"]).stdout
            section = text[text.find("Bedeutsame Unterschiede"):]
            for scale in range(1, 7):
                judged = [row for row in rows.values()
                          if not row.get("error") and row[f"diff_significant_{scale}"] != ""]
                higher = sum(1 for row in judged if row[f"diff_significant_{scale}"] == "1"
                             and float(row[f"diff_{scale}"]) > 0)
                lower = sum(1 for row in judged if row[f"diff_significant_{scale}"] == "1"
                            and float(row[f"diff_{scale}"]) < 0)
                expected = f"S{scale} {len(judged)} {higher} {lower} {len(judged) - higher - lower}"
                found = re.search(rf"^\s*S{scale}\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*$", section,
                                  re.M)
                check(found is not None and "S%d %s" % (scale, " ".join(found.groups()))
                      == expected, f"{name} group report scale {scale}: "
                      f"{found.group(0) if found else 'no row'}, expected {expected}")

        # A set without reliabilities: the reports as with a 24-line norm file of its means and
        # SDs, to the text (the file's name is the same).
        folder = root / "plain"
        plain_set = [line for line in (folder / "set.csv").read_text().splitlines()
                     if not line.startswith("#")]
        header, *entries = plain_set
        without = folder / "without"
        without.mkdir()
        with open(without / "normen.csv", "w", newline="") as out:
            out.write(header + "\n")
            for entry in entries:
                fields = entry.split(",")
                fields[6] = ""
                out.write(",".join(fields) + "\n")
        pairs = [entry.split(",") for entry in entries]
        file24 = folder / "file24"
        file24.mkdir()
        with open(file24 / "normen.csv", "w") as out:
            for fields in pairs:
                out.write(f"{fields[4]}\n{fields[5]}\n")
        forms = ["--self", "../self.csv", "--other", "../other.csv", "--id", "Kennung"]
        texts = []
        for sub in (without, file24):
            run([*emulator, tiral, "--report", "out", "--scales", "../../skalen.txt", "--norms",
                 "normen.csv", *forms], sub)
            run([*emulator, tiral, "--group-report", "group.pdf", "--scales", "../../skalen.txt",
                 "--norms", "normen.csv", *forms], sub)
            pdfs = sorted((sub / "out").glob("*.pdf")) + [sub / "group.pdf"]
            texts.append({pdf.name: re.sub(r"Erstellt: .*", "",
                                           run(["pdftotext", "-layout", str(pdf), "-"]).stdout)
                          for pdf in pdfs})
        check(len(texts[0]) > 10 and texts[0] == texts[1],
              "a set without reliabilities changes the reports: " +
              ", ".join(name for name in texts[0] if texts[0][name] != texts[1].get(name)))
        check(all("Normwerte" not in text and "Bedeutsame" not in text
                  for text in texts[0].values()), "a set without reliabilities shows Normwerte")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
