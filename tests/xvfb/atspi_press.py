#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses a button the way a screen reader's user does, over the accessibility bus.

  atspi_press.py APP [ROLE:]WINDOW-NAME BUTTON-NAME [TIMEOUT]

Waits until APP shows a window named WINDOW-NAME (of role ROLE when given, e.g. "alert")
with a push button named BUTTON-NAME, and presses it (its first action). With
ATSPI_PRINT_TEXT=1 the window's texts (its labels' names) are printed first, one a line.
Exit status 0 when pressed, 1 otherwise.
"""
import os
import sys
import time

import pyatspi

app_name, window_name, button_name = sys.argv[1:4]
timeout = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
window_role = None
if ":" in window_name:
    window_role, window_name = window_name.split(":", 1)


def texts(acc, out, depth=0):
    if acc is None or depth > 40:
        return
    try:
        if acc.getRoleName() == "label" and acc.name:
            out.append(acc.name)
        for i in range(acc.childCount):
            texts(acc.getChildAtIndex(i), out, depth + 1)
    except Exception:
        return


def find(acc, depth=0):
    if acc is None or depth > 40:
        return None
    try:
        if acc.getRoleName() == "push button" and acc.name == button_name:
            return acc
        for i in range(acc.childCount):
            found = find(acc.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


deadline = time.monotonic() + timeout
while time.monotonic() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != app_name:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is None or window.name != window_name:
                continue
            if window_role is not None and window.getRoleName() != window_role:
                continue
            button = find(window)
            if button is not None:
                if os.environ.get("ATSPI_PRINT_TEXT"):
                    shown = []
                    texts(window, shown)
                    print("\n".join(shown))
                button.queryAction().doAction(0)
                print(f"pressed {button_name!r} in {window_name!r}")
                sys.exit(0)
    time.sleep(0.2)
print(f"FAIL: no button {button_name!r} in a window {window_name!r}")
sys.exit(1)
