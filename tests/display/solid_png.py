#!/usr/bin/env python3
"""Writes a solid-colour RGBA PNG of any size, also beyond ImageMagick's limits.

usage: solid_png.py WIDTH HEIGHT R G B A OUTPUT.png
"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main(args):
    if len(args) != 7:
        sys.exit(__doc__)
    width, height = int(args[0]), int(args[1])
    pixel = bytes(int(v) for v in args[2:6])
    row = b"\x00" + pixel * width
    # Row by row: a picture of 8000 x 8000 would take 256 MB at once.
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(args[6], "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                  chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1:])
