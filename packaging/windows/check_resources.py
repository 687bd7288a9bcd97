#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what a Windows program file carries besides its code: its icons (by their ids,
in order) and its version (the numbers Explorer shows and the version text).

    check_resources.py PROGRAM.exe VERSION ICON_ID...

Reads the file's resource directory itself; exits 1 naming what is wrong.
"""
import struct
import sys

RT_GROUP_ICON = 14
RT_VERSION = 16


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(count):
        name, _, vaddr, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        yield name.rstrip(b"\0").decode(), vaddr, raw, raw_size


def resources(data):
    """{type id: {name id: bytes of its first language}} of the numbered resources."""
    rsrc = next((s for s in sections(data) if s[0] == ".rsrc"), None)
    if rsrc is None:
        return {}
    _, vaddr, raw, _ = rsrc

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, raw + offset + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, raw + offset + 16 + 8 * i)
            yield ident, target

    out = {}
    for type_id, type_dir in entries(0):
        if type_id & 0x80000000 or not type_dir & 0x80000000:
            continue
        for name_id, name_dir in entries(type_dir & 0x7FFFFFFF):
            if name_id & 0x80000000 or not name_dir & 0x80000000:
                continue
            _, leaf = next(entries(name_dir & 0x7FFFFFFF))
            rva, size = struct.unpack_from("<II", data, raw + leaf)
            start = raw + rva - vaddr
            out.setdefault(type_id, {})[name_id] = data[start:start + size]
    return out


def version_of(block):
    """The file version numbers and the "FileVersion" text of a version resource."""
    at = block.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        raise ValueError("no fixed version information")
    ms, ls = struct.unpack_from("<II", block, at + 8)
    numbers = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    key = "FileVersion\0".encode("utf-16-le")
    k = block.find(key)
    text = None
    if k >= 0:
        v = k + len(key)
        v += (4 - v % 4) % 4  # the value starts on a 32-bit boundary
        end = block.find(b"\0\0", v)
        while end >= 0 and (end - v) % 2:
            end = block.find(b"\0\0", end + 1)
        text = block[v:end].decode("utf-16-le")
    return numbers, text


def main(program, version, icon_ids):
    with open(program, "rb") as f:
        data = f.read()
    found = resources(data)
    problems = []
    icons = sorted(found.get(RT_GROUP_ICON, {}))
    if icons != sorted(icon_ids):
        problems.append(f"icons {icons}, expected {sorted(icon_ids)}")
    block = found.get(RT_VERSION, {}).get(1)
    if block is None:
        problems.append("no version resource")
    else:
        numbers, text = version_of(block)
        wanted = tuple(int(n) for n in (version.split(".") + ["0"] * 4)[:4])
        if numbers != wanted:
            problems.append(f"file version {numbers}, expected {wanted}")
        if text != version:
            problems.append(f"FileVersion text {text!r}, expected {version!r}")
    if problems:
        print(f"{program}:\n  " + "\n  ".join(problems))
        return 1
    print(f"{program}: icons {icons}, version {version}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], [int(i) for i in sys.argv[3:]]))
