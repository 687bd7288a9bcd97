#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the English translation is complete and current.

Collects the program's texts afresh into a copy of translations/telvaro_en.ts (the
sources as they are now) and fails on a text without translation (a new one, or one
whose Turkish changed), on a translation whose text is gone from the program, and on
a translation that loses or invents a %1-style placeholder or an accelerator's
shortcut. Exit status 0: all well, 1: problems listed, 77: lupdate is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
ts = os.path.join(root, "translations", "telvaro_en.ts")
if not (shutil.which("lupdate") or os.path.exists("/usr/lib/qt6/bin/lupdate")):
    print("SKIP: lupdate (qt6-l10n-tools) is not installed")
    sys.exit(77)

problems = []
with tempfile.TemporaryDirectory() as tmp:
    copy = os.path.join(tmp, "telvaro_en.ts")
    shutil.copyfile(ts, copy)
    subprocess.run(["bash", os.path.join(root, "scripts", "lupdate.sh"), copy], check=True)
    tree = ET.parse(copy)

for message in tree.iter("message"):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    kind = translation.get("type") if translation is not None else "missing"
    short = source.replace("\n", "\\n")[:70]
    if kind == "unfinished":
        problems.append(f"no translation: {short}")
        continue
    if kind in ("vanished", "obsolete"):
        problems.append(f"translation of a text the program no longer has: {short}")
        continue
    # A text with a count has one translation per plural form (English: one, other).
    if message.get("numerus") == "yes":
        texts = [f.text or "" for f in translation.iter("numerusform")]
        if len(texts) != 2:
            problems.append(f"not two plural forms: {short}")
    else:
        texts = [translation.text or ""]
    for text in texts:
        if not text.strip():
            problems.append(f"empty translation: {short}")
            continue
        if sorted(re.findall(r"%[\dn]", source)) != sorted(re.findall(r"%[\dn]", text)):
            problems.append(f"placeholders differ: {short}")
        if source.count("\t") != text.count("\t") or \
                source.split("\t")[1:] != text.split("\t")[1:]:
            problems.append(f"shortcut differs: {short}")

for p in problems:
    print(p)
print(f"{len(problems)} problem(s) in {ts}")
sys.exit(1 if problems else 0)
