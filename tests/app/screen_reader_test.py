#!/usr/bin/python3
"""Reads the real program as a screen reader does: over AT-SPI, from the accessibility registry.

Usage: screen_reader_test.py PATH_OF_TIRAL

Needs an X server with a window manager, a D-Bus session bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
and xdotool (through real_input.sh). It starts the program, finds it on the registry, checks what the grids, the result
fields and the page tabs are called, marks an answer with a real mouse click and hears the cell
checked. It waits for states, polling with a generous limit, never for a fixed time.
"""

import subprocess
import sys

import pyatspi

from atspi_reading import (STATE_LIMIT, check, find_application, has_state,
                           real_input, summary, wait_for)

TABLES = {
    "Selbsteinschätzung – Antworten":
        "Die 36 Items der Selbsteinschätzung mit je vier Antworten; die gewählte Antwort ist "
        "angekreuzt.",
    "Fremdeinschätzung – Antworten":
        "Die 36 Items der Fremdeinschätzung mit je vier Antworten; die gewählte Antwort ist "
        "angekreuzt.",
    "Profil Selbsteinschätzung – Bänder":
        "Die sechs Skalen der Selbsteinschätzung; angekreuzt ist das Band 1 bis 5, in das die "
        "Summe der Skala fällt.",
    "Profil Fremdeinschätzung – Bänder":
        "Die sechs Skalen der Fremdeinschätzung; angekreuzt ist das Band 1 bis 5, in das die "
        "Summe der Skala fällt.",
    "Items – Antworten im Vergleich":
        "Die 36 Items mit dem Wert ihrer Antwort in der Selbsteinschätzung (SE) und in der "
        "Fremdeinschätzung (FE); ungleiche Werte sind farbig hinterlegt.",
    "Normtabelle Selbsteinschätzung":
        "Die Normwerte der Selbsteinschätzung je Skala: die Grenzen der Bänder 1 bis 5, "
        "Mittelwert (Mit.) und Standardabweichung (Stw.).",
    "Normtabelle Fremdeinschätzung":
        "Die Normwerte der Fremdeinschätzung je Skala: die Grenzen der Bänder 1 bis 5, "
        "Mittelwert (Mit.) und Standardabweichung (Stw.).",
}
FIELDS = ["Korrelation", "Übereinstimmung SE FE in Prozent"]
TABS = ["Selbsteinschätzung", "Fremdeinschätzung", "Profil", "Normtabelle"]
ANSWERS = ["Trifft voll zu", "Trifft zu", "Trifft teilweise zu", "Trifft nicht zu"]

def descendants(root, role):
    return pyatspi.findAllDescendants(root, lambda accessible: accessible.getRole() == role)


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        application = wait_for(lambda: find_application(program.pid), "TIRAL on the registry")
        check(application.name == "TIRAL", "the application is called TIRAL: " + application.name)
        frame = wait_for(
            lambda: next((child for child in application
                          if child.getRole() == pyatspi.ROLE_FRAME
                          and has_state(child, pyatspi.STATE_ACTIVE)), None),
            "the active main window")
        check(frame.name == "TIRAL", "the window is called TIRAL")

        tables = {table.name: table for table in descendants(frame, pyatspi.ROLE_TABLE)}
        check(sorted(tables) == sorted(TABLES), "the seven grids: " + ", ".join(sorted(tables)))
        for name, description in TABLES.items():
            if name in tables:
                check(tables[name].description == description, "description of " + name)
        fields = [text.name for text in descendants(frame, pyatspi.ROLE_TEXT)]
        check(fields == FIELDS, "the result fields: " + ", ".join(fields))
        tabs = [tab.name for tab in descendants(frame, pyatspi.ROLE_PAGE_TAB)]
        check(tabs == TABS, "the page tabs: " + ", ".join(tabs))

        sheet = tables["Fremdeinschätzung – Antworten"].queryTable()
        headers = [sheet.getColumnHeader(column).name for column in range(2, 6)]
        check(headers == ANSWERS, "the answer columns' headers: " + ", ".join(headers))
        check(sheet.getColumnDescription(3) == "Trifft zu", "the description of column 3")
        check(sheet.getRowHeader(5).name == "5", "the row header of item 5")

        # Item 5 "Trifft zu", with a real click where the registry says the cell is.
        cell = sheet.getAccessibleAt(5, 3)
        # Qt 6.4's bridge passes on "checked" but not "checkable".
        check(not has_state(cell, pyatspi.STATE_CHECKED), "an unanswered cell is not checked")
        wait_for(lambda: has_state(sheet.getAccessibleAt(5, 3), pyatspi.STATE_SHOWING),
                 "the answer cell on the screen")
        x, y, width, height = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        real_input(application, "TIRAL", "mousemove", str(x + width // 2),
                   str(y + height // 2), "click", "1")
        wait_for(lambda: has_state(sheet.getAccessibleAt(5, 3), pyatspi.STATE_CHECKED),
                 "the clicked answer cell checked")
        marked = sheet.getAccessibleAt(5, 3)
        check(marked.name == "X", "the checked cell shows the mark: " + marked.name)
        others = [column for column in (2, 4, 5)
                  if has_state(sheet.getAccessibleAt(5, column), pyatspi.STATE_CHECKED)]
        check(others == [], "no other answer of item 5 is checked")
    finally:
        program.terminate()
        program.wait(timeout=STATE_LIMIT)

    return summary("screen reader")


if __name__ == "__main__":
    sys.exit(main())
