#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One book on two computers, with a real sync engine: two Syncthing devices on
127.0.0.1 share one folder; paused from each other, each ticks the book with
telvaro-book (different days, and different prayers of the same day); resumed, Syncthing
keeps one version and leaves the other as a conflict copy; telvaro-book merges the copy,
and the merged book reaches both devices with every mark of both.

Then, given the window program and an X server to run it on (Xvfb and xdotool), the same
through the window on the second computer: a tick left unsaved while the first computer's
version arrives is merged with it and saved, and a conflict copy Syncthing leaves is
merged by the window's own offer at the opening; each time the book that comes back to
the first computer holds every mark of both.

Usage: syncthing_test.py TELVARO_BOOK [TELVARO]. Exit 0: passed; 1: failed; 77: no
syncthing. Bounded: gives up after 110 seconds, and stops every process it started.
With TELVARO_SYNC_SHOT=PATH, the screen is kept as PATH.N.png at each message answered
and as PATH when a wait for the window times out.
"""
import glob
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import datetime
import time
import urllib.request
import xml.etree.ElementTree as ET

START = time.monotonic()
DEADLINE = START + 110
BOOK_TOOL = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "telvaro-book"
WINDOW = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
SYNCTHING = shutil.which("syncthing")
if not SYNCTHING:
    print("SKIP: syncthing is not installed (scripts/deps.sh installs it)")
    sys.exit(77)

processes = []


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, step=0.25, shot=None):
    while time.monotonic() < DEADLINE:
        value = check()
        if value:
            return value
        time.sleep(step)
    if shot:
        print("windows:", [(w, " ".join(shot.xdotool("getwindowname", w)))
                           for w in shot.xdotool("search", "--onlyvisible", "--class", "telvaro")])
        if os.environ.get("TELVARO_SYNC_SHOT"):
            subprocess.run(["import", "-display", shot.display, "-window", "root",
                            os.environ["TELVARO_SYNC_SHOT"]])
    raise SystemExit(f"FAIL: timed out waiting for {what} ({time.monotonic() - START:.0f} s in)")


class Device:
    def __init__(self, root, name):
        self.name = name
        self.home = os.path.join(root, name, "syncthing")
        self.folder = os.path.join(root, name, "Belgeler")
        self.env = dict(os.environ,
                        XDG_STATE_HOME=os.path.join(root, name, "state"),
                        XDG_DATA_HOME=os.path.join(root, name, "data"),
                        STNOUPGRADE="1", STNORESTART="1", HOME=os.path.join(root, name))
        os.makedirs(self.folder)
        subprocess.run([SYNCTHING, "generate", "--home", self.home, "--no-default-folder"],
                       check=True, capture_output=True, env=self.env)
        self.id = subprocess.run([SYNCTHING, "serve", "--home", self.home, "--device-id"],
                                 check=True, capture_output=True, text=True,
                                 env=self.env).stdout.strip()
        self.gui = free_port()
        self.listen = free_port()
        self.key = "telvaro-test-" + name

    def configure(self, other):
        path = os.path.join(self.home, "config.xml")
        tree = ET.parse(path)
        root = tree.getroot()
        gui = root.find("gui")
        gui.find("address").text = f"127.0.0.1:{self.gui}"
        gui.find("apikey").text = self.key
        options = root.find("options")
        for tag, value in {
            "listenAddress": f"tcp://127.0.0.1:{self.listen}",
            "globalAnnounceEnabled": "false", "localAnnounceEnabled": "false",
            "relaysEnabled": "false", "natEnabled": "false", "urAccepted": "-1",
            "startBrowser": "false", "crashReportingEnabled": "false",
            "autoUpgradeIntervalH": "0", "reconnectionIntervalS": "1",
        }.items():
            options.find(tag).text = value
        device = ET.SubElement(root, "device", id=other.id, name=other.name,
                               compression="metadata", introducer="false",
                               skipIntroductionRemovals="false", introducedBy="")
        ET.SubElement(device, "address").text = f"tcp://127.0.0.1:{other.listen}"
        ET.SubElement(device, "paused").text = "false"
        folder = ET.SubElement(root, "folder", id="telvaro", label="Telvaro", path=self.folder,
                               type="sendreceive", rescanIntervalS="1",
                               fsWatcherEnabled="true", fsWatcherDelayS="1",
                               ignorePerms="false", autoNormalize="true")
        ET.SubElement(folder, "filesystemType").text = "basic"
        for d in (self.id, other.id):
            ET.SubElement(folder, "device", id=d, introducedBy="")
        ET.SubElement(folder, "minDiskFree", unit="%").text = "1"
        # 0 would throw the losing version away; a conflict copy is what we merge.
        ET.SubElement(folder, "maxConflicts").text = "10"
        tree.write(path)

    def start(self):
        log = open(os.path.join(self.home, "..", "syncthing.log"), "w")
        p = subprocess.Popen([SYNCTHING, "serve", "--home", self.home, "--no-browser",
                              "--no-restart", "--no-upgrade"],
                             stdout=log, stderr=subprocess.STDOUT, env=self.env)
        processes.append(p)

    def rest(self, method, path, body=None):
        req = urllib.request.Request(f"http://127.0.0.1:{self.gui}{path}", method=method,
                                     headers={"X-API-Key": self.key}, data=body)
        with urllib.request.urlopen(req, timeout=5) as r:
            data = r.read()
            return json.loads(data) if data else None

    def try_rest(self, method, path):
        try:
            return self.rest(method, path)
        except OSError:
            return None

    def connected_to(self, other):
        c = self.try_rest("GET", "/rest/system/connections")
        return bool(c) and c["connections"].get(other.id, {}).get("connected")

    def scan(self):
        self.rest("POST", "/rest/db/scan?folder=telvaro")

    def book(self):
        return os.path.join(self.folder, "defter.nmz")

    def tool(self, *args, password="gizli\n"):
        r = subprocess.run([BOOK_TOOL, *args], input=password.encode(), capture_output=True,
                           env=self.env)
        if r.returncode != 0:
            raise SystemExit(f"FAIL: telvaro-book {' '.join(args)} on {self.name}: "
                             f"{r.returncode} {r.stderr.decode()}")
        return r.stdout.decode()

    def conflicts(self):
        return sorted(glob.glob(os.path.join(self.folder, "defter.sync-conflict-*.nmz")))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


# ---- the window program on a private X server, driven from the keyboard ---------------

class Screen:
    """A private Xvfb, and the keys a person would press."""

    def __init__(self, root):
        read_end, write_end = os.pipe()
        self.x = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp"],
                                  pass_fds=[write_end], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        processes.append(self.x)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("FAIL: no X display could be started")
        self.display = ":" + number
        self.root = root
        self.main = None

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout.split()

    def keys(self, *names):
        self.xdotool("key", "--delay", "80", *names)
        time.sleep(0.3)

    def type(self, text):
        self.xdotool("type", "--delay", "80", text)
        time.sleep(0.3)

    def window(self, min_w, min_h):
        """A visible window of the program at least this large, or None."""
        for w in self.xdotool("search", "--onlyvisible", "--class", "telvaro"):
            geo = self.xdotool("getwindowgeometry", w)
            size = geo[geo.index("Geometry:") + 1] if "Geometry:" in geo else "0x0"
            width, height = (int(v) for v in size.split("x"))
            if width >= min_w and height >= min_h:
                return w
        return None

    def message(self):
        """A window of the program other than the main one: its message boxes."""
        for w in self.xdotool("search", "--onlyvisible", "--class", "telvaro"):
            if w != self.main:
                return w
        return None

    def answer(self, key="Return"):
        w = wait_for("a message of the program", self.message, shot=self)
        time.sleep(0.3)
        if os.environ.get("TELVARO_SYNC_SHOT"):
            self.answered = getattr(self, "answered", 0) + 1
            subprocess.run(["import", "-display", self.display, "-window", "root",
                            os.environ["TELVARO_SYNC_SHOT"] + f".{self.answered}.png"])
        self.xdotool("windowfocus", "--sync", w)
        self.keys(key)

    def open(self, device, book):
        """Starts the window program on `book` as `device`'s user and gives the password."""
        home = os.path.join(self.root, device.name)
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(device.env, DISPLAY=self.display, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        env.pop("QT_QPA_PLATFORM", None)
        log = open(os.path.join(home, "window.log"), "a")
        p = subprocess.Popen([WINDOW, book], env=env, stdout=log, stderr=subprocess.STDOUT)
        processes.append(p)
        self.main = None
        wait_for("the password prompt", lambda: self.window(150, 60))
        self.type("gizli")
        self.keys("Return")
        return p

    def focus_main(self):
        self.main = wait_for("the main window", lambda: self.window(200, 250))
        # No window manager runs here: the keyboard goes where it is given.
        self.xdotool("windowfocus", "--sync", self.main)
        return self.main

    def close(self, p):
        p.terminate()
        p.wait(timeout=10)


def window_rounds(a, b, root):
    """The second computer works in the window; returns the marks both devices hold."""
    screen = Screen(root)
    today = datetime.date.today()
    today_key = (today.year, today.month, today.day)

    # 1. A tick left unsaved in the window while the first computer's version arrives.
    window = screen.open(b, b.book())
    screen.focus_main()
    screen.keys("Tab", "space")  # the form's first box: Sabah of today
    before = read(b.book())
    a.tool("mark", a.book(), "--date", "2026-12-05", "--set", "Sabah")
    a.scan()
    wait_for("the first computer's version on the second",
             lambda: read(b.book()) != before and read(b.book()) == read(a.book()))
    # The window takes it in under its unsaved tick and says what came.
    screen.answer()
    screen.focus_main()
    screen.keys("ctrl+s")
    # Whatever the save still asks (Birleştir is its default), Enter answers it.
    time.sleep(1)
    while screen.message():
        screen.answer()
        time.sleep(1)
    b.scan()
    wait_for("the window's save on the first computer",
             lambda: today_key in marks(a) and read(a.book()) == read(b.book()))
    screen.close(window)

    # 2. Apart again, each computer ticks; the window merges Syncthing's conflict copy.
    a.rest("POST", f"/rest/system/pause?device={b.id}")
    b.rest("POST", f"/rest/system/pause?device={a.id}")
    wait_for("the devices to part", lambda: not a.connected_to(b) and not b.connected_to(a))
    a.tool("mark", a.book(), "--date", "2026-12-06", "--set", "Öğle")
    time.sleep(1.1)
    b.tool("mark", b.book(), "--date", "2026-12-07", "--set", "İkindi")
    a.scan()
    b.scan()
    a.rest("POST", f"/rest/system/resume?device={b.id}")
    b.rest("POST", f"/rest/system/resume?device={a.id}")
    wait_for("a conflict copy on the second computer", lambda: b.conflicts()
             and read(a.book()) == read(b.book()))
    window = screen.open(b, b.book())
    screen.focus_main()
    screen.answer()  # "merge them into the book?": Evet is the default
    screen.answer()  # what came from the copy
    wait_for("the conflict copy to be merged and gone on both computers",
             lambda: not b.conflicts() and not a.conflicts())
    b.scan()
    wait_for("the merged book on the first computer",
             lambda: read(a.book()) == read(b.book()) and (2026, 12, 7) in marks(a)
             and (2026, 12, 6) in marks(a))
    screen.close(window)
    return today_key


def marks(device):
    shown = json.loads(device.tool("show", device.book(), "--today", "2026-12-16"))
    return {(r["year"], r["month"], r["day"]): r["marks"] for r in shown["records"]}


def main():
    root = tempfile.mkdtemp(prefix="telvaro-syncthing-")
    try:
        a, b = Device(root, "masaustu"), Device(root, "dizustu")
        a.configure(b)
        b.configure(a)
        a.start()
        b.start()
        wait_for("both devices to connect", lambda: a.connected_to(b) and b.connected_to(a))

        # An empty book with the password "gizli", made on the first computer.
        with open(a.book(), "wb") as f:
            f.write(bytes([5]) + b"gizli" + struct.pack("<i", 0) + bytes(24))
        a.tool("mark", a.book(), "--date", "2026-12-01", "--set", "Sabah")
        a.scan()
        wait_for("the book on the second computer", lambda: read(b.book()) == read(a.book()))

        # Apart: each computer ticks its own days, and another prayer of the same day.
        a.rest("POST", f"/rest/system/pause?device={b.id}")
        b.rest("POST", f"/rest/system/pause?device={a.id}")
        wait_for("the devices to part", lambda: not a.connected_to(b) and not b.connected_to(a))
        a.tool("mark", a.book(), "--date", "2026-12-02", "--set", "Öğle,İkindi")
        a.tool("mark", a.book(), "--date", "2026-12-01", "--set", "Vitir")
        time.sleep(1.1)  # the second version is the newer one by the clock
        b.tool("mark", b.book(), "--date", "2026-12-03", "--set", "Yatsı")
        b.tool("mark", b.book(), "--date", "2026-12-01", "--set", "Akşam", "--clear", "Sabah")
        a.scan()
        b.scan()

        a.rest("POST", f"/rest/system/resume?device={b.id}")
        b.rest("POST", f"/rest/system/resume?device={a.id}")
        wait_for("a conflict copy on both computers", lambda: a.conflicts() and b.conflicts()
                 and read(a.book()) == read(b.book()))
        copy = a.conflicts()[0]
        print("Syncthing left", os.path.basename(copy))

        # The copy is of unknown origin: merged two-way, every mark of both kept.
        print(a.tool("merge", a.book(), copy).strip())
        os.remove(copy)
        a.scan()
        wait_for("the merged book on the second computer",
                 lambda: read(b.book()) == read(a.book()) and not b.conflicts())
        expected = {
            (2026, 12, 1): [1, 0, 0, 1, 0, 1],  # Sabah kept: without a base nobody unticks
            (2026, 12, 2): [0, 1, 1, 0, 0, 0],
            (2026, 12, 3): [0, 0, 0, 0, 1, 0],
        }
        for device in (a, b):
            got = marks(device)
            if got != expected:
                raise SystemExit(f"FAIL: {device.name} holds {got}, expected {expected}")
        passed = 1

        if WINDOW and shutil.which("Xvfb") and shutil.which("xdotool"):
            today_key = window_rounds(a, b, root)
            expected[today_key] = [1, 0, 0, 0, 0, 0]
            expected[(2026, 12, 5)] = [1, 0, 0, 0, 0, 0]
            expected[(2026, 12, 6)] = [0, 1, 0, 0, 0, 0]
            expected[(2026, 12, 7)] = [0, 0, 1, 0, 0, 0]
            for device in (a, b):
                got = marks(device)
                if got != expected:
                    raise SystemExit(f"FAIL: after the window, {device.name} holds {got}, "
                                     f"expected {expected}")
            print("the window merged an arriving version and a conflict copy")
            passed += 1
        else:
            print("window rounds skipped: no window program, Xvfb or xdotool")
        print(f"{passed} passed, 0 failed")
        return 0
    finally:
        for p in processes:
            p.terminate()
        for p in processes:
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
