#!/usr/bin/env python3
"""Writes NUV's icon: a dark rounded square with three white level bars of rising
height, the look of NUV's popups, at 16, 32, 48 and 256 pixels (the largest stored as
PNG, the others as 32-bit bitmaps with alpha).

usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

from png_file import rgba_png

SIZES = (16, 32, 48, 256)
BACKGROUND = (58, 60, 66, 255)
BAR = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def inside_rounded_square(x, y, size):
    radius = size / 5
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius**2


def on_bar(x, y, size):
    """Three bars on the bottom line, each a sixth of the size wide, 1/3, 1/2 and 2/3 high."""
    u = size / 6
    bottom = size - u
    for index, height in enumerate((2 * u, 3 * u, 4 * u)):
        left = u + index * 1.5 * u
        if left <= x + 0.5 < left + u and bottom - height <= y + 0.5 < bottom:
            return True
    return False


def pixel(x, y, size):
    if not inside_rounded_square(x, y, size):
        return CLEAR
    return BAR if on_bar(x, y, size) else BACKGROUND


def png(size):
    return rgba_png(size, size, lambda x, y: pixel(x, y, size))


def bitmap(size):
    """A DIB of twice the height (colour rows, then the AND mask), rows bottom-up."""
    colour = b"".join(
        bytes((b, g, r, a)) for y in reversed(range(size)) for x in range(size)
        for (r, g, b, a) in [pixel(x, y, size)])
    mask_row = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def icon():
    images = [png(size) if size >= 256 else bitmap(size) for size in SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in zip(SIZES, images):
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
