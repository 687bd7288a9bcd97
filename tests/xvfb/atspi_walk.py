#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program the way a screen reader does, over the accessibility bus.

  atspi_walk.py APP [ROLE:]WINDOW-NAME [TIMEOUT]

Waits until APP has a showing window whose name is WINDOW-NAME (so a dialog without a
name is never found), of role ROLE when given (e.g. "alert"), then lists every showing, focusable object of APP's showing windows
with its role and name, and every one of them that has no name. Exit status 0: the
window was found and every focusable object has a name; 1 otherwise.

With ATSPI_FIGURES=N in the environment, the window must also show at least N figures
a screen reader can read: objects named "<prayer>, <column>" whose text (AT-SPI's Text
interface) is not empty. Each is printed as name = text. ATSPI_EXPECT="NAME=TEXT|..." names
figures that must be read with exactly that text.
"""
import os
import sys
import time

import pyatspi

app_name, window_name = sys.argv[1], sys.argv[2]
# "alert:Telvaro": a window of that role and name.
window_role = None
if ":" in window_name:
    window_role, window_name = window_name.split(":", 1)
timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == app_name:
            return app
    return None


def windows(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)
            if app.getChildAtIndex(i) is not None and showing(app.getChildAtIndex(i))]


def walk(acc, path, found, depth=0):
    if acc is None or depth > 40:
        return
    try:
        states = acc.getState()
        role = acc.getRoleName()
        name = acc.name or ""
    except Exception:
        return
    if states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_FOCUSABLE):
        found.append((f"{path}/{role}", name))
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), f"{path}/{role}[{i}]", found, depth + 1)


deadline = time.monotonic() + timeout
app = None
shown = []
while time.monotonic() < deadline:
    app = application()
    shown = windows(app) if app else []
    if any(w.name == window_name and (window_role is None or w.getRoleName() == window_role)
           for w in shown):
        break
    time.sleep(0.2)
else:
    names = [w.name for w in shown]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)
            if desktop.getChildAtIndex(i) is not None]
    print(f"FAIL: no window named {window_name!r} (showing: {names!r}, applications: {apps!r})")
    sys.exit(1)

unnamed = 0
for w in shown:
    print(f"window {w.getRoleName()} {w.name!r}")
    found = []
    walk(w, "", found)
    for path, name in found:
        if name.strip():
            print(f"  {path}: {name!r}")
        else:
            print(f"  UNNAMED {path}")
            unnamed += 1
def figures(acc, out, depth=0):
    if acc is None or depth > 40:
        return
    try:
        showing_now = acc.getState().contains(pyatspi.STATE_SHOWING)
        name = acc.name or ""
    except Exception:
        return
    if showing_now and ", " in name:
        try:
            text = acc.queryText()
            out.append((name, text.getText(0, text.characterCount)))
        except NotImplementedError:
            pass
    for i in range(acc.childCount):
        figures(acc.getChildAtIndex(i), out, depth + 1)


wanted = int(os.environ.get("ATSPI_FIGURES", "0"))
if wanted:
    read = []
    for w in shown:
        if w.name == window_name:
            figures(w, read)
    for name, text in read:
        print(f"  figure {name!r} = {text!r}")
    empty = [name for name, text in read if not text.strip()]
    if len(read) < wanted or empty:
        print(f"FAIL: {len(read)} readable figure(s) in {window_name!r}, {wanted} wanted; "
              f"empty: {empty!r}")
        sys.exit(1)
    expected = [pair.split("=", 1) for pair in os.environ.get("ATSPI_EXPECT", "").split("|")
                if pair]
    misread = [(name, text, dict(read).get(name)) for name, text in expected
               if dict(read).get(name) != text]
    for name, text, got in misread:
        print(f"FAIL: {name!r} reads {got!r}, not {text!r}")
    if misread:
        sys.exit(1)

if unnamed:
    print(f"FAIL: {unnamed} focusable object(s) without a name in {window_name!r}")
    sys.exit(1)
print(f"ok: {window_name!r}")
