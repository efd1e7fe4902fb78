#!/usr/bin/env python3
"""Writes the indicator bar's background picture: a 34 x 28 RGBA PNG in which every
pixel is red 101, green 99, blue 99 at alpha 128, except three fully transparent
pixels in each corner (the two outermost of the corner row and the outermost of the
next row), which round the corners.

usage: make_bar_background.py OUTPUT.png
"""
import sys

from png_file import rgba_png

WIDTH, HEIGHT = 34, 28
FILL = (101, 99, 99, 128)
CLEAR = (0, 0, 0, 0)


def transparent(x, y):
    edge_x = min(x, WIDTH - 1 - x)
    edge_y = min(y, HEIGHT - 1 - y)
    return (edge_y == 0 and edge_x <= 1) or (edge_y == 1 and edge_x == 0)


def png():
    return rgba_png(WIDTH, HEIGHT, lambda x, y: CLEAR if transparent(x, y) else FILL)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png())
