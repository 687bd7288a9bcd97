#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a Windows program folder: every DLL that a program or plugin in it imports is
either in the folder (beside the programs) or one of Windows' own.

    check_imports.py FOLDER

Reads the import tables with the mingw toolchain's objdump; exits 1 naming what is missing.
"""
import os
import subprocess
import sys

# Windows' own libraries (and the API sets that stand for them) that Qt and the program use.
SYSTEM = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d3d9.dll", "d3d11.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll",
    "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll",
    "secur32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll",
    "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "authz.dll",
    "bcrypt.dll", "dnsapi.dll", "ntdll.dll", "shcore.dll", "winspool.drv", "d2d1.dll",
    "winhttp.dll",
}


def imports(path):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], check=True,
                         capture_output=True, text=True).stdout
    return [line.split("DLL Name:", 1)[1].strip() for line in out.splitlines()
            if "DLL Name:" in line]


def main(folder):
    shipped = {n.lower() for n in os.listdir(folder) if n.lower().endswith(".dll")}
    missing = []
    for base, _, names in os.walk(folder):
        for n in names:
            if not n.lower().endswith((".exe", ".dll")):
                continue
            path = os.path.join(base, n)
            for dll in imports(path):
                low = dll.lower()
                if low in shipped or low in SYSTEM or low.startswith("api-ms-win-"):
                    continue
                missing.append(f"{os.path.relpath(path, folder)} needs {dll}")
    if missing:
        print("missing from the Windows folder:\n  " + "\n  ".join(missing))
        return 1
    print(f"imports complete: {len(shipped)} DLLs beside the programs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
