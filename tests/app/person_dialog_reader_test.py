#!/usr/bin/python3
"""Opens a person of a table with real keys and hears the dialog as a screen reader does.

Usage: person_dialog_reader_test.py PATH_OF_TIRAL EXAMPLES_FOLDER

Needs an X server with a window manager, a D-Bus session bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
and xdotool (through real_input.sh). The keys go through the X server as a person's would: the menu by its mnemonics,
the table's path typed into the file dialog, the id typed into the filter, Return. On the way
the registry is read: the dialog, its filter field with the focus, the list of ids and the one
selected, and afterwards the answers of that person checked on the sheet. It waits for states,
polling with a generous limit, never for a fixed time.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_reading import (STATE_LIMIT, await_active, check, find_application, has_state,
                           real_input, summary, wait_for)

DIALOG = "Person aus Tabelle öffnen"
IDS = ["T01", "T02", "T03", "T04", "T05", "T06"]
# Item 1 of T04's external assessment is answered 1, "Trifft nicht zu": column 5.
T04_FE_ITEM1_COLUMN = 5


def descendant(root, role, name):
    return pyatspi.findDescendant(
        root, lambda accessible: accessible.getRole() == role and accessible.name == name)


def main():
    program = subprocess.Popen([sys.argv[1]])
    table = os.path.join(os.path.abspath(sys.argv[2]), "umfrage.csv")
    try:
        application = wait_for(lambda: find_application(program.pid), "TIRAL on the registry")
        frame = await_active(application, "TIRAL")
        real_input(application, "TIRAL", "key", "alt+r")
        entry = wait_for(lambda: descendant(application, pyatspi.ROLE_MENU_ITEM,
                                            "Person aus Tabelle öffnen"), "the menu entry")
        wait_for(lambda: has_state(entry, pyatspi.STATE_SHOWING), "the menu open")
        real_input(application, "TIRAL", "key", "t")
        real_input(application, "Open existing file", "type", "--delay", "20", table)
        real_input(application, "Open existing file", "key", "Return")

        dialog = await_active(application, DIALOG)
        check(dialog.getRole() == pyatspi.ROLE_DIALOG, "the person dialog is a dialog")
        search = wait_for(lambda: descendant(dialog, pyatspi.ROLE_TEXT, "Kennung suchen"),
                          "the filter field")
        wait_for(lambda: has_state(search, pyatspi.STATE_FOCUSED), "the filter field focused")
        check(search.description.startswith("Zeigt nur die Kennungen"),
              "the filter field says what it does: " + search.description)
        ids = wait_for(lambda: descendant(dialog, pyatspi.ROLE_LIST, "Kennungen"), "the id list")
        names = [ids.getChildAtIndex(index).name for index in range(ids.childCount)]
        check(names == IDS, "the list holds the ids: " + ", ".join(names))
        combos = pyatspi.findAllDescendants(
            dialog, lambda accessible: accessible.getRole() == pyatspi.ROLE_COMBO_BOX)
        # Qt's bridge names a combo box by its current entry; a screen reader says the label
        # linked to it before that.
        def labels(combo):
            return [target.name for relation in combo.getRelationSet()
                    if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    for target in (relation.getTarget(index)
                                   for index in range(relation.getNTargets()))]
        said = sorted((combo.name, ", ".join(labels(combo))) for combo in combos)
        check(said == [("Kennung", "Kennung in Spalte:"), ("UTF-8", "Zeichensatz:")],
              f"the choices of the encoding and the id column, with their labels: {said}")

        real_input(application, DIALOG, "type", "4")
        wait_for(lambda: any(has_state(ids.getChildAtIndex(index), pyatspi.STATE_SELECTED)
                             and ids.getChildAtIndex(index).name == "T04"
                             for index in range(ids.childCount)), "T04 selected by the filter")
        real_input(application, DIALOG, "key", "Return")
        await_active(application, "TIRAL")

        sheet = wait_for(lambda: descendant(frame, pyatspi.ROLE_TABLE,
                                            "Fremdeinschätzung – Antworten"), "the FE sheet")
        grid = sheet.queryTable()
        wait_for(lambda: has_state(grid.getAccessibleAt(1, T04_FE_ITEM1_COLUMN),
                                   pyatspi.STATE_CHECKED), "T04's answer to item 1 checked")
        others = [column for column in (2, 3, 4)
                  if has_state(grid.getAccessibleAt(1, column), pyatspi.STATE_CHECKED)]
        check(others == [], "no other answer of item 1 is checked")
    finally:
        program.terminate()
        program.wait(timeout=STATE_LIMIT)

    return summary("person dialog")


if __name__ == "__main__":
    sys.exit(main())
