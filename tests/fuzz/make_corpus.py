#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzz seeds: small record files, good and bad, assembled from the layout
(a length-prefixed password, N, six initial values, N bodies of nine 32-bit numbers).
The last byte of an input picks the password answer in the fuzz target (0 mod 4 wrong,
1 mod 4 not given, else right), so some seeds carry one trailing byte 0x02."""
import os
import struct
import sys


def le(*values):
    return struct.pack("<%di" % len(values), *values)


def body(day, month, year, marks):
    return le(day, month, year, *marks)


def crc32(data):
    import zlib
    return zlib.crc32(data) & 0xFFFFFFFF


def section(name, data):
    return name + struct.pack("<I", len(data)) + data


def owed_section(*counts):
    return section(b"OWED", struct.pack("<6i", *counts))


def block(sections, version=1, length=None):
    """The block after the last body: tag, version, length, sections, CRC-32."""
    n = len(sections) if length is None else length
    head = b"TVEXT\r\n\x1a" + struct.pack("<II", version, n) + sections
    return head + struct.pack("<I", crc32(head))


def book(password, initial, bodies, count=None):
    n = len(bodies) if count is None else count
    return password + le(n) + le(*initial) + b"".join(bodies)


Z = (0, 0, 0, 0, 0, 0)
JULY8 = body(8, 7, 2004, (1, 0, 0, 0, 0, 1))
SIFRE = b"\x05sifre"
UTF16 = b"\xff\xfe\xff\x05" + "şifre".encode("utf-16-le")

SEEDS = {
    "empty29": book(b"\x00", Z, []),
    "book65": book(b"\x00", Z, [JULY8]),
    "book65-right": book(b"\x00", Z, [JULY8]) + b"\x02",
    "three-records": book(SIFRE, (-3, 5, 0, 0, 0, 7),
                          [JULY8, body(1, 1, 2003, (0, 1, 1, 1, 1, 0)), JULY8]) + b"\x02",
    "odd-values": book(SIFRE, Z, [body(40, 13, -5, (2, 7, -1, 1, 0, 0x7FFFFFFF))]) + b"\x02",
    "utf16": book(UTF16, Z, [JULY8]) + b"\x02",
    "utf16-16bit-count": book(b"\xff\xfe\xff\xff\x02\x00" + "ok".encode("utf-16-le"), Z,
                              [JULY8]) + b"\x02",
    "utf16-zero-unit": book(b"\xff\xfe\xff\x03" + "a\0b".encode("utf-16-le"), Z, []) + b"\x02",
    "prefix254": book(b"\xfe" + b"p" * 254, Z, [JULY8]) + b"\x02",
    "prefix255": book(b"\xff\xff\x00" + b"p" * 255, Z, [JULY8]) + b"\x02",
    "longer-prefix": book(b"\xff\x05\x00sifre", Z, [JULY8]) + b"\x02",
    "32bit-prefix": book(b"\xff\xff\xff\x05\x00\x00\x00sifre", Z, [JULY8]) + b"\x02",
    "trailing": book(b"\x00", Z, [JULY8]) + b"artik\x02",
    "cut-in-records": book(SIFRE, Z, [JULY8], count=3) + b"\x02",
    "count-minus-one": book(b"\x00", Z, [JULY8], count=-1),
    "count-50001": book(b"\x00", Z, [JULY8], count=50001),
    "negative-length": book(b"\xff\xff\xff\x00\x00\x00\x80", Z, []),
    "marker-twice": book(b"\xff\xfe\xff\xff\xfe\xff\x00", Z, []),
    "huge-length": book(b"\xff\xff\xff\xff\xff\xff\x7f", Z, []),
    # The block after the bodies; a trailing 0x02 after a whole block picks the right
    # password and is itself ignored.
    "owed": book(SIFRE, Z, [JULY8]) + block(owed_section(100, 0, 7, 0x7FFFFFFF, 5, 1)) + b"\x02",
    "owed-no-records": book(b"\x00", Z, []) + block(owed_section(1, 2, 3, 4, 5, 6)) + b"\x02",
    "owed-and-later-section": book(b"\x00", Z, [JULY8]) + block(
        section(b"ORUC", le(1, 2)) + owed_section(9, 9, 9, 9, 9, 9)) + b"\x02",
    "later-section-only": book(b"\x00", Z, [JULY8]) + block(section(b"ORUC", le(3))) + b"\x02",
    "owed-bad-crc": book(b"\x00", Z, [JULY8]) + block(owed_section(1, 1, 1, 1, 1, 1))[:-1] +
    b"\x00\x02",
    "owed-version-2": book(b"\x00", Z, [JULY8]) + block(owed_section(1, 1, 1, 1, 1, 1), 2) +
    b"\x02",
    "owed-length-too-long": book(b"\x00", Z, [JULY8]) + block(
        owed_section(1, 1, 1, 1, 1, 1), length=0x7FFFFFFF) + b"\x02",
    "owed-negative": book(b"\x00", Z, [JULY8]) + block(owed_section(1, -1, 1, 1, 1, 1)) + b"\x02",
    "owed-twice": book(b"\x00", Z, [JULY8]) + block(
        owed_section(1, 1, 1, 1, 1, 1) + owed_section(2, 2, 2, 2, 2, 2)) + b"\x02",
    "garbage-then-block": book(b"\x00", Z, [JULY8]) + b"x" + block(
        owed_section(1, 1, 1, 1, 1, 1)) + b"\x02",
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name + ".nmz"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
