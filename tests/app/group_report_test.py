#!/usr/bin/env python3
"""tiral --group-report read back with pdftotext: every count and mean it shows equals what
tiral-score --summary and --item-analysis write for the same input (rounded as the report
rounds), for two forms, several raters, profile files without norms, one person, a group all in
one band; those left out counted by their reasons in German and named by no id, who they were
said on standard error and in the --left-out table; the programme and the organisation on
page 1 and atop the others; and the runs that must write nothing.

Usage: group_report_test.py EXAMPLES_FOLDER TIRAL_SCORE [EMULATOR...] TIRAL
"""
import csv
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

failures = []


def check(holds, what):
    if not holds:
        failures.append(what)


def main():
    examples = Path(sys.argv[1]).resolve()
    score_path = sys.argv[2]
    program = sys.argv[3:]
    emulator, tiral = program[:-1], program[-1]
    score = emulator + [score_path]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}

    def run(command, folder):
        done = subprocess.run(command, cwd=folder, capture_output=True, env=environment)
        return done.returncode, done.stdout.decode(), done.stderr.decode().replace("\r", "")

    def pages(path):
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", str(path), "-"],
                              capture_output=True, check=True).stdout.decode()
        return text.replace("\u2212", "-").split("\f")

    norms = str(examples / "normen-dezimalpunkt.txt")
    labels = ["--scales", str(examples / "skalen.txt"), "--norms", norms, "--decimal-point"]

    def compare(folder, name, input_options, expect_status, with_norms=True, report_options=()):
        """Runs the report and tiral-score on the same input and compares what both show."""
        report = Path(folder, name + ".pdf")
        options = ((labels if with_norms else ["--decimal-point"]) + list(report_options) +
                   input_options)
        status, out, err = run([*emulator, tiral, "--group-report", str(report), *options],
                               folder)
        check(status == expect_status, f"{name}: --group-report ended with {status}: {err}")
        check(out == "", f"{name}: wrote to standard output: {out}")
        summary, items = Path(folder, name + "-s.csv"), Path(folder, name + "-i.csv")
        scored = run([*score, "--norms", norms, "--decimal-point", *input_options, "-o",
                      str(Path(folder, name + "-t.csv")), "--summary", str(summary),
                      "--item-analysis", str(items)], folder)
        check(scored[0] in (0, 1), f"{name}: tiral-score ended with {scored[0]}: {scored[2]}")
        if not report.exists():
            failures.append(f"{name}: no report")
            return None, err
        text = pages(report)
        # German throughout: no English reason, no pointer to another program.
        for english in (" the ", " has no ", "answer", "tiral-score"):
            check(not any(english in page for page in text), f"{name}: the report says {english!r}")
        figures = {row[0]: row for row in csv.reader(summary.open(newline=""))}
        reliability = list(csv.reader(items.open(newline="")))

        def shown(value, decimals=2):
            if value == "":
                return "\u2013"
            text = f"{float(value):.{decimals}f}"
            # A figure rounded to zero is shown without a sign.
            return text[1:] if text.startswith("-") and float(text) == 0 else text

        # Page 1: n, mean (sd) and median of every scale sum of both assessments.
        for scale in range(1, 7):
            se, fe = figures[f"se_sum_{scale}"], figures[f"fe_sum_{scale}"]
            pattern = (rf"{se[1]}\s+{re.escape(shown(se[2]))} \({re.escape(shown(se[3]))}\)\s+"
                       rf"{re.escape(shown(fe[2]))} \({re.escape(shown(fe[3]))}\)\s+{fe[1]}\s+"
                       rf"{re.escape(shown(se[4]))}\s+{re.escape(shown(fe[4]))}")
            check(re.search(pattern, text[0]), f"{name}: scale {scale}'s means are not as in the "
                                               f"summary ({pattern})")
        # Page 2: the persons per band, SE and FE rows in the order of the scales.
        if with_norms:
            rows = re.findall(r"\b(SE|FE)((?:\s+\d+){5})\s*$", text[1], re.MULTILINE)
            expected = [(sheet, [int(count) for count in figures[f"{sheet.lower()}_sum_{scale}"][7:12]])
                        for scale in range(1, 7) for sheet in ("SE", "FE")]
            check([(sheet, [int(c) for c in counts.split()]) for sheet, counts in rows] == expected,
                  f"{name}: the bands' counts are not as in the summary: {rows}")
        else:
            check("Ohne Normtabelle gibt es keine B\u00e4nder." in text[1],
                  f"{name}: no bands without norms is not said")
        # Page 2: SE - FE per scale, from each scored person's row of the table.
        table = list(csv.DictReader(Path(folder, name + "-t.csv").open(newline="")))
        for scale in range(1, 7):
            # Scored with gaps allowed, a scale may lack a sum in some rows.
            differences = [Fraction(row[f"se_sum_{scale}"]) - Fraction(row[f"fe_sum_{scale}"])
                           for row in table
                           if row[f"se_sum_{scale}"] != "" and row[f"fe_sum_{scale}"] != ""]
            count = len(differences)
            mean = sum(differences) / count
            deviation = (float(sum((d - mean) ** 2 for d in differences) / (count - 1)) ** 0.5
                         if count > 1 else None)
            counts = [sum(1 for d in differences if d > 0), sum(1 for d in differences if d == 0),
                      sum(1 for d in differences if d < 0)]
            pattern = (rf"{re.escape(shown(float(mean)))}\s+"
                       rf"{re.escape(shown('' if deviation is None else deviation))}\s+"
                       rf"{counts[0]}\s+{counts[1]}\s+{counts[2]}\s*$")
            check(re.search(pattern, text[1], re.MULTILINE),
                  f"{name}: scale {scale}'s SE - FE is not as in the table ({pattern})")
        # Page 3: both correlations and the agreement, and the scales' alpha.
        for figure, decimals in (("r", 2), ("r_means", 2), ("agreement_percent", 2)):
            row = figures[figure]
            line = (f"n = {row[1]}, Mittelwert {shown(row[2])}, Median {shown(row[4])}, "
                    f"SD {shown(row[3])}")
            check(line in text[2], f"{name}: {figure} is not as in the summary: {line!r}")
        alphas = {(row[0], row[1]): row for row in reliability[1:] if row[6] == ""}
        for scale in range(1, 7):
            se, fe = alphas[("SE", str(scale))], alphas[("FE", str(scale))]
            # A long list of items wraps, and its row then spans lines of the text.
            pattern = (rf"{se[2]}\s+{se[3]}\s+{re.escape(shown(se[4]))}\s[\s\S]*?\s{fe[3]}\s+"
                       rf"{re.escape(shown(fe[4]))}\s")
            check(re.search(pattern, text[2]), f"{name}: scale {scale}'s alpha is not as in the "
                                               f"item analysis ({pattern})")
        # With several raters, each FE scale's ICC(1) and ICC(1,k) in its row, between its
        # name and the next one's, and the persons they rest on: those with two raters or more
        # behind the scale's mean.
        section = text[2][text[2].find("Zuverl\u00e4ssigkeit der Skalen"):]
        raters = "icc1" in reliability[0]
        check(raters == ("--raters" in input_options),
              f"{name}: the item analysis has icc1 {raters}: {reliability[0]}")
        check(("ICC(1)" in section) == raters, f"{name}: ICC in the report: {not raters}")
        if raters:
            icc1, icc1k = reliability[0].index("icc1"), reliability[0].index("icc1k")
            persons = []
            for scale in range(1, 7):
                fe = alphas[("FE", str(scale))]
                start = section.find(f"Beispielskala {scale}:")
                end = (section.find(f"Beispielskala {scale + 1}:") if scale < 6 else
                       section.find("FE: die Antworten"))
                pattern = rf"\s{re.escape(shown(fe[icc1]))}\s+{re.escape(shown(fe[icc1k]))}\s"
                check(start >= 0 and re.search(pattern, section[start:end]),
                      f"{name}: scale {scale}'s ICC is not as in the item analysis ({pattern}): "
                      f"{section[start:end]!r}")
                column = f"fe_n_{scale}" if f"fe_n_{scale}" in table[0] else "n_raters"
                persons.append(sum(1 for row in table if row[f"fe_sum_{scale}"] != "" and
                                   int(row[column]) >= 2))
            said = (f"{persons[0]} Personen" if min(persons) == max(persons) else
                    f"{min(persons)} bis {max(persons)} Personen")
            check(f"je Skala von {said} mit mindestens zwei Beurteilenden" in
                  re.sub(r"\s+", " ", section),
                  f"{name}: the ICC's persons are not said as {said!r}")
        return text, err

    def left_out_table(path):
        with Path(path).open(newline="", encoding="utf-8") as table:
            return list(csv.reader(table))

    def said_left_out(err):
        """(id, reason) of each "left out ID: REASON" line of standard error."""
        return [tuple(line[len("tiral: left out "):].split(": ", 1))
                for line in err.splitlines() if line.startswith("tiral: left out ")]

    with tempfile.TemporaryDirectory() as folder:
        # Two forms, one person without a self-assessment; the programme and the organisation
        # atop every page.
        heading = "F\u00fchrungsprogramm 2027 \u2013 Beispiel GmbH"
        text, err = compare(folder, "forms", ["--self", str(examples / "selbst.csv"), "--other",
                                              str(examples / "fremd.csv"), "--id", "Kennung"], 1,
                            report_options=["--title", "F\u00fchrungsprogramm 2027",
                                            "--organisation", "Beispiel GmbH",
                                            "--left-out", "forms-left-out.csv"])
        if text:
            check("Ausgewertet 6 Personen" in re.sub(r"\s+", " ", text[0]),
                  "forms: the persons scored are not named")
            check("Ausgelassen 1 Person; 1 \u00d7 ohne Selbsteinsch\u00e4tzung\n" in
                  re.sub(r"[ \t]+", " ", text[0]),
                  "forms: why T07 is left out is not said in German")
            check(not any("T07" in page for page in text), "forms: the report names T07")
            check('left out T07: "T07" has no self-assessment' in err,
                  f"forms: T07 is not said on standard error: {err}")
            check(left_out_table(Path(folder, "forms-left-out.csv")) == [
                ["id", "table", "line", "reason"],
                ["T07", "fremd.csv", "8", '"T07" has no self-assessment']],
                  f"forms: the --left-out table is {left_out_table(Path(folder, 'forms-left-out.csv'))}")
            lines = [line.strip() for line in text[0].splitlines() if line.strip()]
            check(lines[2] == heading and lines[3].endswith("\u2013 Gruppenbericht"),
                  f"forms: page 1 does not start with the programme and the organisation: {lines[:4]}")
            for page in text[1:3]:
                check(page.lstrip().startswith(heading + " \u2013 Gruppenbericht"),
                      f"forms: a page's header is not the programme's: {page[:120]!r}")
            # Six persons: the mean profile by norms and every alpha are uncertain, and say so.
            check("kleine Gruppe: Werte unsicher (6 Personen, weniger als 30)" in text[0],
                  "forms: the mean profile does not say the group is small")
            check("kleine Gruppe: Werte unsicher (\u03b1 SE aus 6, \u03b1 FE aus 6 "
                  "Antwortb\u00f6gen, weniger als 30)" in re.sub(r"\s+", " ", text[2]),
                  "forms: the alphas do not say the group is small")
            check("Korrelation r der Skalenmittel" in text[2], "forms: no histogram of r_means")

        # Several raters: FE is the mean of the counted raters; T06 has too few.
        text, err = compare(folder, "raters", [
            "--self", str(examples / "selbst.csv"), "--other", str(examples / "fremd-mehrere.csv"),
            "--id", "Kennung", "--raters", "--perspective", "Perspektive", "--min-raters",
            "Vorgesetzte/r=1"], 1)
        if text:
            check("1 \u00d7 weniger als 3 Beurteilungen gez\u00e4hlt" in text[0],
                  "raters: T06 is not said to have too few raters")
            check(not any("T06" in page for page in text), "raters: the report names T06")

        # A survey export with a fault of each kind a row can have: the report counts them by
        # their German reasons in the order first met, and the table names each as standard
        # error does, with its line.
        rows = (examples / "umfrage.csv").read_text().rstrip("\n").split("\n")
        faulty = []
        for row in rows:
            cells = row.split(";")
            if cells[1] == "T02":
                cells[7] = ""  # SE05 unanswered
            elif cells[1] == "T03":
                cells[4] = "7"  # SE02 no answer at all
            elif cells[1] == "T05":
                cells[1] = "T04"  # T04 twice
            faulty.append(";".join(cells))
        for copied, id in ((rows[1], "T11"), (rows[6], "")):
            cells = copied.split(";")
            cells[1] = id
            faulty.append(";".join(cells))
        Path(folder, "fehler.csv").write_text("\n".join(faulty) + "\n")
        text, err = compare(folder, "faults", ["--table", "fehler.csv", "--id", "Kennung"], 1,
                            report_options=["--left-out", "faults-left-out.csv"])
        if text:
            check("Ausgelassen 4 Personen; 1 \u00d7 Item ohne Antwort; 1 \u00d7 ung\u00fcltige "
                  "Antwort; 1 \u00d7 Kennung mehrfach; 1 \u00d7 ohne Kennung" in
                  re.sub(r"\s+", " ", text[0]),
                  f"faults: those left out are not counted by their reasons: {text[0][:900]}")
            for id in ("T02", "T03", "T04", "T05"):
                check(not any(id in page for page in text), f"faults: the report names {id}")
            table = left_out_table(Path(folder, "faults-left-out.csv"))
            check([row[:3] for row in table] == [["id", "table", "line"],
                                                 ["T02", "fehler.csv", "3"],
                                                 ["T03", "fehler.csv", "4"],
                                                 ["T04", "fehler.csv", "5"],
                                                 ["", "fehler.csv", "9"]],
                  f"faults: the --left-out table names {table}")
            check([tuple(row[::3]) for row in table[1:]] == said_left_out(err),
                  f"faults: the --left-out table's reasons are not those said: {table} {err}")

        # Unanswered items, prorated: T02 lacks SE30 and FE21 (coded -9), T03 two items of
        # scale 4, which then has no sum; the item analysis counts complete assessments only.
        rows = (examples / "umfrage.csv").read_text().split("\n")
        for at, row in enumerate(rows):
            cells = row.split(";")
            if len(cells) > 60 and cells[1] == "T02":
                cells[32], cells[59] = "", "-9"
            if len(cells) > 60 and cells[1] == "T03":
                cells[31], cells[32] = "", " "
            rows[at] = ";".join(cells)
        gaps = Path(folder, "luecken.csv")
        gaps.write_text("\n".join(rows))
        text, _ = compare(folder, "gaps", ["--table", str(gaps), "--id", "Kennung", "--missing",
                                           "prorate", "--missing-codes=-9"], 1)
        if text:
            first = re.sub(r"\s+", " ", text[0])
            check("Hochgerechnet 1 Person mit hochgerechneten Skalen. Hochgerechnet: eine Skala "
                  "mit h\u00f6chstens 1 Item ohne Antwort" in first,
                  f"gaps: the prorated persons and the rule are not said: {first}")
            check("Ohne alle Summen 1 Person mit einer Skala ohne Summe" in first,
                  f"gaps: the person without all sums is not said: {first}")
            check("r nicht berechenbar" not in first,
                  "gaps: a person without all sums is counted as one with equal sums")
            check("Nur vollst\u00e4ndig beantwortete Einsch\u00e4tzungen: 3 mit Items ohne Antwort "
                  "sind nicht gez\u00e4hlt." in re.sub(r"\s+", " ", text[2]),
                  "gaps: the item analysis does not say it left out incomplete assessments")

        # Several raters whose answer columns only a pattern names.
        renamed = {}
        for name in ("selbst.csv", "fremd-mehrere.csv"):
            header, rest = (examples / name).read_text().split("\n", 1)
            cells = header.split(";" if ";" in header else ",")
            cells = cells[:-36] + [f"Frage_{item:02}" for item in range(1, 37)]
            renamed[name] = Path(folder, "frage-" + name)
            renamed[name].write_text((";" if ";" in header else ",").join(cells) + "\n" + rest)
        compare(folder, "patterned", [
            "--self", str(renamed["selbst.csv"]), "--other", str(renamed["fremd-mehrere.csv"]),
            "--id", "Kennung", "--raters", "--perspective", "Perspektive", "--min-raters",
            "Vorgesetzte/r=1", "--columns", "Frage_{n:02}"], 1)

        # Profile files without norms: no bands, sums over the scales' range.
        profiles = Path(folder, "profile")
        profiles.mkdir()
        lines = (examples / "profil.txt").read_text().split()
        for number in range(7):
            answers = [str((int(answer) + number * (item % 3)) % 4 + 1)
                       for item, answer in enumerate(lines)]
            Path(profiles, f"p{number}.txt").write_text("\r\n".join(answers) + "\r\n")
        text, _ = compare(folder, "seven", [str(profiles)], 0, with_norms=False)
        if text:
            check("ohne Normtabelle" in text[0], "seven: the missing norm file is not said")
            # Without norms the mean profile places nothing by norms; the alphas still say it.
            check("kleine Gruppe" not in text[0], "seven: a caution without norms")
            check("kleine Gruppe: Werte unsicher (\u03b1 SE aus 7, \u03b1 FE aus 7 "
                  "Antwortb\u00f6gen, weniger als 30)" in re.sub(r"\s+", " ", text[2]),
                  "seven: the alphas do not say the group is small")

        # Thirty persons: no caution anywhere.
        thirty = Path(folder, "thirty")
        thirty.mkdir()
        for number in range(30):
            answers = [str((int(answer) + number * (item % 5) + number // 3) % 4 + 1)
                       for item, answer in enumerate(lines)]
            Path(thirty, f"p{number:02}.txt").write_text("\r\n".join(answers) + "\r\n")
        text, _ = compare(folder, "thirty", [str(thirty)], 0)
        if text:
            check(all("kleine Gruppe" not in page for page in text),
                  "thirty: a group of 30 is called small")

        # One person: every deviation is missing, and the report still stands; no alpha is
        # printed, so only the mean profile says the group is small.
        text, _ = compare(folder, "one", [str(examples / "profil.txt")], 0)
        if text:
            check("kleine Gruppe: Werte unsicher (1 Person, weniger als 30)" in text[0],
                  "one: the mean profile does not say the group is small")
            check("kleine Gruppe" not in text[2], "one: a caution beside no alpha")
            check("\u2013: nicht berechenbar. Weniger als zwei vollst\u00e4ndige Antwortb\u00f6gen "
                  "(\u03b1 SE: alle Skalen; \u03b1 FE: alle Skalen)." in re.sub(r"\s+", " ", text[2]),
                  f"one: why alpha is missing is not said: {text[2][-600:]}")

        # Everybody in one band: the same answers for six persons.
        alike = Path(folder, "alike")
        alike.mkdir()
        for number in range(6):
            Path(alike, f"p{number}.txt").write_text((examples / "profil.txt").read_text())
        text, _ = compare(folder, "alike", [str(alike)], 0)
        if text:
            check("\u2013: nicht berechenbar. Die Summe der Skala ohne Streuung (\u03b1 SE: alle "
                  "Skalen; \u03b1 FE: alle Skalen)." in re.sub(r"\s+", " ", text[2]),
                  f"alike: why alpha is missing is not said: {text[2][-600:]}")

        # Nothing written: no person scored, the output over an input, with --report.
        Path(folder, "bad.txt").write_text("7\r\n" * 72)
        status, _, err = run([*emulator, tiral, "--group-report", "none.pdf", *labels, "bad.txt"],
                             folder)
        check(status == 2 and "none.pdf: not written: no person could be scored" in err,
              f"no person: {status} {err}")
        check(not Path(folder, "none.pdf").exists(), "no person: a report was written")
        copy = Path(folder, "normen.txt")
        copy.write_bytes(Path(norms).read_bytes())
        status, _, err = run([*emulator, tiral, "--group-report", "./normen.txt", "--norms",
                              "normen.txt", "--decimal-point", str(examples / "profil.txt")],
                             folder)
        check(status == 2 and "--group-report names the same file as --norms" in err,
              f"over the norms: {status} {err}")
        check(copy.read_bytes() == Path(norms).read_bytes(), "over the norms: the norms changed")
        status, _, err = run([*emulator, tiral, "--group-report", "g.pdf", "--left-out",
                              "./normen.txt", "--norms", "normen.txt", "--decimal-point",
                              str(examples / "profil.txt")], folder)
        check(status == 2 and "--left-out names the same file as --norms" in err,
              f"left out over the norms: {status} {err}")
        check(copy.read_bytes() == Path(norms).read_bytes() and not Path(folder, "g.pdf").exists(),
              "left out over the norms: something was written")
        status, _, err = run([*emulator, tiral, "--group-report", "g.pdf", "--report", "r",
                              str(examples / "profil.txt")], folder)
        check(status == 2 and "--report does not go with --group-report" in err,
              f"with --report: {status} {err}")

    if failures:
        print("\n".join(failures[:30]))
        sys.exit(1)
    print("the group reports show what tiral-score writes")


main()
