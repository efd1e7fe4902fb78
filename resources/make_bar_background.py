#!/usr/bin/env python3
"""Writes the indicator bar's background picture: a 34 x 28 RGBA PNG in which every
pixel is red 101, green 99, blue 99 at alpha 128, except three fully transparent
pixels in each corner (the two outermost of the corner row and the outermost of the
next row), which round the corners.

usage: make_bar_background.py OUTPUT.png
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 34, 28
FILL = (101, 99, 99, 128)
CLEAR = (0, 0, 0, 0)


def transparent(x, y):
    edge_x = min(x, WIDTH - 1 - x)
    edge_y = min(y, HEIGHT - 1 - y)
    return (edge_y == 0 and edge_x <= 1) or (edge_y == 1 and edge_x == 0)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png():
    rows = b""
    for y in range(HEIGHT):
        rows += b"\x00"  # no filter
        for x in range(WIDTH):
            rows += bytes(CLEAR if transparent(x, y) else FILL)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png())
