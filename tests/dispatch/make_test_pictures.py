#!/usr/bin/env python3
"""Writes the test picture folders of the dispatch tests.

pictures/: every picture NUV can show, each a solid colour of a size no other picture
has, so a test tells from the popup window's size which picture it shows; the index
pictures.txt lists "name width height" per line. Indicator pictures are two frames.

broken/: the same names, where some popup and indicator pictures are empty, truncated,
not pictures, declare a huge size they do not hold, are too large to show although
valid, or are large but within what the popup keeps.

Usage: make_test_pictures.py OUTPUT_FOLDER
"""
import os
import struct
import sys
import zlib

POPUPS = (
    ["capslock", "numlock", "scrolllock", "touchpad", "wlan", "bluetooth", "camera",
     "radio", "power"],
    ["menu_win7.png", "menu_win8.png", "menu_win8_jp.png", "NUV_home_lock.png",
     "NUV_home_unlock.png", "volume_mute.png"] +
    ["NUV_KB_Light_4-%02d.png" % i for i in range(1, 6)] +
    ["volume_%d.png" % i for i in range(12)] + ["brightness_%d.png" % i for i in range(12)],
)
INDICATORS = ["capslock.png", "numlock.png", "scrolllock.png", "power.png", "touchpad.png",
              "camera.png", "bluetooth.png", "radio.png"]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, rgba, data=None):
    if data is None:
        row = b"\0" + bytes(rgba) * width
        # Row by row: a large picture would take hundreds of megabytes at once.
        packer = zlib.compressobj(6)
        data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def popup_names():
    names = []
    for state in POPUPS[0]:
        names += [state + "_1.png", state + "_0.png"]
    return names + POPUPS[1]


def write(folder, name, content):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def main():
    out = sys.argv[1]
    good = os.path.join(out, "pictures")
    broken = os.path.join(out, "broken")
    os.makedirs(good, exist_ok=True)
    os.makedirs(broken, exist_ok=True)
    index = []
    for i, name in enumerate(popup_names()):
        width, height = 40 + 3 * i, 30 + 2 * i
        colour = (40 + (i * 37) % 200, 40 + (i * 71) % 200, 40 + (i * 113) % 200, 255)
        content = png(width, height, colour)
        write(good, name, content)
        write(broken, name, content)
        index.append("%s %d %d" % (name, width, height))
    for i, name in enumerate(INDICATORS):
        content = png(48, 24, (250 - i * 20, 200, 60 + i * 20, 255))
        write(good, name, content)
        write(broken, name, content)
    with open(os.path.join(out, "pictures.txt"), "w") as f:
        f.write("\n".join(index) + "\n")

    valid = png(120, 80, (200, 60, 60, 255))
    huge_header = png(30000, 30000, None, data=zlib.compress(b"\0" * 4096))
    damaged = {
        "wlan_1.png": b"",
        "wlan_0.png": valid[: len(valid) // 2],
        "bluetooth_1.png": bytes((i * 131 + 7) % 256 for i in range(3000)),
        "bluetooth_0.png": b"this is not a picture\n" * 20,
        "camera_1.png": huge_header,
        "camera_0.png": png(8000, 8000, (30, 160, 90, 255)),
        "radio_0.png": png(700, 700, (160, 30, 90, 255)),
        "radio_1.png": valid[:33],
        "bluetooth.png": b"",
        "camera.png": huge_header,
        "radio.png": valid[: len(valid) - 20],
        "touchpad.png": b"GIF89a" + b"\0" * 10,
    }
    for name, content in damaged.items():
        write(broken, name, content)


if __name__ == "__main__":
    main()
