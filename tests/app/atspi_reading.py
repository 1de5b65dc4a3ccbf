"""What the tests that read the real program over AT-SPI share: checks that are counted, and
waiting for a state, polling with a generous limit, never for a fixed time."""

import time

import pyatspi

# A busy machine starts the bus, the registry and the program slowly.
STATE_LIMIT = 120.0
POLL = 0.1

failures = []
checks = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    checks.append(what)
    if not condition:
        failures.append(what)


def wait_for(find, what):
    """Polls until find() returns something true; fails the test at the limit."""
    deadline = time.monotonic() + STATE_LIMIT
    while True:
        try:
            found = find()
        except Exception:  # An object may vanish while the tree is being built.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(POLL)


def find_application(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def has_state(accessible, state):
    return accessible.getState().contains(state)


def summary(name):
    """Prints how many checks held; the exit status of the test."""
    print(f"{name}: {len(checks) - len(failures)} of {len(checks)} checks hold")
    return 1 if failures else 0
