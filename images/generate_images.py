#!/usr/bin/env python3
"""Renders every picture NUV shows into this folder, using only Python's standard library.

Popup pictures are 200 x 200 translucent tiles: a dark rounded square with the state's
glyph, lit in the accent colour while the state is on and grey with a slash while it is
off. Level pictures (volume_N, brightness_N) keep the band 80-100 px from the top free
for the percentage text NUV draws there, and show the level as ten segments below it.
Indicator pictures are two 24 x 24 frames side by side (normal, highlighted): the glyph
in white on a dark tile, and on an accent tile when highlighted.

"wlan_1.png" is both the Wi-Fi popup and the Wi-Fi indicator. It is drawn as two
200 x 200 frames side by side in the indicator style, with a bold glyph that still reads
when each frame is scaled to 24 x 24 on the bar: the popup shows the Wi-Fi glyph on the
dark tile beside the same glyph lit on the accent tile.

Usage: generate_images.py [OUTPUT_FOLDER]   (default: the folder of this script)
"""
import math
import os
import struct
import sys
import zlib

ACCENT = (79, 195, 247)
WHITE = (245, 248, 250)
GREY = (128, 136, 146)
DIM = (70, 78, 88)
TILE = (20, 24, 31)
JP_RED = (214, 40, 57)


class Canvas:
    """A premultiplied RGBA surface; shapes are signed-distance functions in pixels."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, sdf, box, colour, alpha=1.0):
        r, g, b = (c / 255.0 for c in colour)
        for y, x, cover in self._coverage(sdf, box):
            a = cover * alpha
            p = self.px[y * self.w + x]
            k = 1.0 - a
            p[0] = r * a + p[0] * k
            p[1] = g * a + p[1] * k
            p[2] = b * a + p[2] * k
            p[3] = a + p[3] * k

    def erase(self, sdf, box):
        for y, x, cover in self._coverage(sdf, box):
            p = self.px[y * self.w + x]
            k = 1.0 - cover
            p[0] *= k
            p[1] *= k
            p[2] *= k
            p[3] *= k

    def draw(self, layer, dx=0, dy=0):
        for y in range(layer.h):
            for x in range(layer.w):
                s = layer.px[y * layer.w + x]
                if s[3] <= 0.0:
                    continue
                p = self.px[(y + dy) * self.w + x + dx]
                k = 1.0 - s[3]
                for i in range(4):
                    p[i] = s[i] + p[i] * k

    def _coverage(self, sdf, box):
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0) - 1), min(self.h, int(math.ceil(y1)) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.w, int(math.ceil(x1)) + 2)):
                cover = 0.5 - sdf(x + 0.5, y + 0.5)
                if cover > 0.0:
                    yield y, x, min(cover, 1.0)

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a <= 0.0:
                    rows += b"\0\0\0\0"
                    continue
                rows += bytes(min(255, round(c / a * 255)) for c in (r, g, b))
                rows.append(min(255, round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# Signed distances ---------------------------------------------------------------------

def seg_dist(px, py, ax, ay, bx, by):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1.0)))
    return math.hypot(wx - ex * t, wy - ey * t)


def round_box(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(px, py):
        qx = abs(px - cx) - hx + radius
        qy = abs(py - cy) - hy + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def polygon(points):
    def sdf(px, py):
        d = (px - points[0][0]) ** 2 + (py - points[0][1]) ** 2
        sign = 1.0
        j = len(points) - 1
        for i in range(len(points)):
            vi, vj = points[i], points[j]
            ex, ey = vj[0] - vi[0], vj[1] - vi[1]
            wx, wy = px - vi[0], py - vi[1]
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1.0)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = py >= vi[1], py < vj[1], ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)
    return sdf


class Pen:
    """Draws glyphs given in a 100 x 100 design box into a region of a canvas."""

    def __init__(self, canvas, x, y, size, colour, alpha=1.0):
        self.c, self.ox, self.oy, self.k = canvas, x, y, size / 100.0
        self.colour, self.alpha = colour, alpha

    def _p(self, x, y):
        return self.ox + x * self.k, self.oy + y * self.k

    def _emit(self, sdf, box, erase):
        if erase:
            self.c.erase(sdf, box)
        else:
            self.c.paint(sdf, box, self.colour, self.alpha)

    def line(self, points, width, erase=False):
        pts = [self._p(*p) for p in points]
        r = width * self.k / 2

        def sdf(px, py):
            return min(seg_dist(px, py, *pts[i], *pts[i + 1]) for i in range(len(pts) - 1)) - r
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self._emit(sdf, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r), erase)

    def disc(self, x, y, radius, erase=False):
        cx, cy = self._p(x, y)
        r = radius * self.k
        self._emit(lambda px, py: math.hypot(px - cx, py - cy) - r,
                   (cx - r, cy - r, cx + r, cy + r), erase)

    def ring(self, x, y, radius, width, erase=False):
        cx, cy = self._p(x, y)
        r, t = radius * self.k, width * self.k / 2
        self._emit(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - t,
                   (cx - r - t, cy - r - t, cx + r + t, cy + r + t), erase)

    def arc(self, x, y, radius, width, start, end, erase=False):
        """An arc with round ends; angles in degrees, 0 to the right, 90 upwards."""
        cx, cy = self._p(x, y)
        r, t = radius * self.k, width * self.k / 2
        a0, a1 = math.radians(start), math.radians(end)
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]

        def sdf(px, py):
            a = math.atan2(cy - py, px - cx)
            while a < a0:
                a += 2 * math.pi
            if a <= a1:
                return abs(math.hypot(px - cx, py - cy) - r) - t
            return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - t
        self._emit(sdf, (cx - r - t, cy - r - t, cx + r + t, cy + r + t), erase)

    def box(self, x0, y0, x1, y1, radius, erase=False):
        (ax, ay), (bx, by) = self._p(x0, y0), self._p(x1, y1)
        self._emit(round_box(ax, ay, bx, by, radius * self.k), (ax, ay, bx, by), erase)

    def frame(self, x0, y0, x1, y1, radius, width, erase=False):
        (ax, ay), (bx, by) = self._p(x0, y0), self._p(x1, y1)
        outer = round_box(ax, ay, bx, by, radius * self.k)
        t = width * self.k / 2
        self._emit(lambda px, py: abs(outer(px, py)) - t, (ax - t, ay - t, bx + t, by + t), erase)

    def poly(self, points, erase=False):
        pts = [self._p(*p) for p in points]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self._emit(polygon(pts), (min(xs), min(ys), max(xs), max(ys)), erase)


# Glyphs, in the 100 x 100 design box -------------------------------------------------

def glyph_capslock(p):
    p.line([(30, 80), (50, 22), (70, 80)], 9)
    p.line([(38, 60), (62, 60)], 9)


def glyph_numlock(p):
    p.line([(38, 34), (53, 22), (53, 78)], 9)
    p.line([(36, 78), (70, 78)], 9)


def glyph_scrolllock(p):
    p.line([(50, 22), (50, 78)], 9)
    p.line([(34, 38), (50, 22), (66, 38)], 9)
    p.line([(34, 62), (50, 78), (66, 62)], 9)


def glyph_wlan(p, bold=False):
    w = 12 if bold else 8
    for radius in ((18, 36, 54) if bold else (16, 30, 44)):
        p.arc(50, 78, radius, w, 45, 135)
    p.disc(50, 78, 8 if bold else 6)


def glyph_bluetooth(p):
    p.line([(34, 36), (66, 64), (50, 80), (50, 20), (66, 36), (34, 64)], 8)


def glyph_radio(p):
    p.disc(50, 40, 7)
    p.line([(50, 44), (50, 84)], 7)
    p.line([(36, 84), (50, 56), (64, 84)], 6)
    for radius in (15, 28):
        p.arc(50, 40, radius, 6, -40, 40)
        p.arc(50, 40, radius, 6, 140, 220)


def glyph_camera(p):
    p.box(16, 34, 84, 80, 10)
    p.box(36, 24, 62, 40, 5)
    p.disc(50, 57, 16, erase=True)
    p.disc(50, 57, 10)
    p.disc(74, 42, 3.5, erase=True)


def glyph_touchpad(p):
    p.frame(20, 20, 80, 80, 10, 7)
    p.line([(20, 62), (80, 62)], 6)
    p.line([(50, 62), (50, 80)], 6)


def glyph_power(p):
    """A leaf: the power-saving mode."""
    s = 1 / math.sqrt(2)
    cx, cy, r, off = 50, 50, 40, 24
    leaf_a = (cx + off * s, cy + off * s)
    leaf_b = (cx - off * s, cy - off * s)
    k, ox, oy = p.k, p.ox, p.oy
    ca = (ox + leaf_a[0] * k, oy + leaf_a[1] * k)
    cb = (ox + leaf_b[0] * k, oy + leaf_b[1] * k)
    rr = r * k

    def sdf(px, py):
        return max(math.hypot(px - ca[0], py - ca[1]) - rr, math.hypot(px - cb[0], py - cb[1]) - rr)
    p._emit(sdf, (ox + 14 * k, oy + 14 * k, ox + 86 * k, oy + 86 * k), False)
    p.line([(30, 70), (66, 34)], 5, erase=True)
    p.line([(18, 82), (34, 66)], 7)


def glyph_slash(p):
    p.line([(18, 18), (82, 82)], 17, erase=True)
    p.line([(20, 20), (80, 80)], 8)


def glyph_speaker(p):
    p.box(16, 38, 34, 62, 3)
    p.poly([(30, 38), (54, 20), (54, 80), (30, 62)])


def glyph_volume(p):
    glyph_speaker(p)
    p.arc(54, 50, 14, 7, -45, 45)
    p.arc(54, 50, 28, 7, -50, 50)


def glyph_mute(p):
    glyph_speaker(p)
    p.line([(64, 38), (86, 62)], 8)
    p.line([(64, 62), (86, 38)], 8)


def glyph_brightness(p):
    p.disc(50, 50, 16)
    for i in range(8):
        a = math.radians(i * 45)
        p.line([(50 + 26 * math.cos(a), 50 + 26 * math.sin(a)),
                (50 + 38 * math.cos(a), 50 + 38 * math.sin(a))], 7)


def glyph_keyboard(p, lit, colours):
    """A keyboard with four light rays above it; lit of them in the accent colour."""
    base = p.colour
    p.frame(14, 52, 86, 86, 7, 6)
    for row, y in enumerate((62, 70)):
        for i in range(6 - row):
            p.box(22 + i * 10 + row * 5, y - 2.5, 28 + i * 10 + row * 5, y + 2.5, 1.5)
    p.box(32, 76, 68, 80, 2)
    for i, angle in enumerate((150, 115, 65, 30)):
        a = math.radians(angle)
        p.colour = colours[0] if i < lit else colours[1]
        p.line([(50 + 26 * math.cos(a), 44 - 26 * math.sin(a)),
                (50 + 38 * math.cos(a), 44 - 38 * math.sin(a))], 7)
    p.colour = base


def glyph_home(p, locked):
    p.line([(16, 48), (50, 18), (84, 48)], 7)
    p.line([(24, 42), (24, 84), (76, 84), (76, 42)], 7)
    p.box(38, 56, 62, 76, 3)
    if locked:
        p.arc(50, 56, 8, 5, 0, 180)
    else:
        p.arc(50, 50, 8, 5, 20, 180)
        p.line([(42, 50), (42, 56)], 5)
    p.disc(50, 64, 3, erase=True)


# Pictures -------------------------------------------------------------------------------

def tile(canvas, x, y, size, colour=TILE, alpha=0.80, radius_share=0.15):
    pen = Pen(canvas, x, y, size, colour, alpha)
    pen.box(3, 3, 97, 97, radius_share * 100)
    Pen(canvas, x, y, size, WHITE, 0.10).frame(3.5, 3.5, 96.5, 96.5, radius_share * 100, 1.0)


def state_popup(glyph, on):
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    layer = Canvas(200, 200)
    pen = Pen(layer, 36, 30, 128, ACCENT if on else GREY)
    glyph(pen)
    if not on:
        glyph_slash(pen)
    c.draw(layer)
    Pen(c, 0, 0, 200, ACCENT if on else DIM).box(44, 86, 56, 90, 2)
    return c


def level_popup(glyph, number):
    """Glyph above the text band, ten level segments below it."""
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    layer = Canvas(200, 200)
    glyph(Pen(layer, 62, 6, 76, WHITE))
    c.draw(layer)
    for i in range(10):
        x = 27 + i * 15
        Pen(c, 0, 0, 200, ACCENT if i < number else DIM).box(x / 2, 64, (x + 11) / 2, 74, 1.5)
    return c


def mute_popup():
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    layer = Canvas(200, 200)
    glyph_mute(Pen(layer, 36, 36, 128, GREY))
    c.draw(layer)
    return c


def backlight_popup(lit):
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    layer = Canvas(200, 200)
    glyph_keyboard(Pen(layer, 30, 26, 140, WHITE), lit, (ACCENT, DIM))
    c.draw(layer)
    return c


def home_popup(locked):
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    layer = Canvas(200, 200)
    glyph_home(Pen(layer, 36, 30, 128, ACCENT if locked else WHITE), locked)
    c.draw(layer)
    return c


def menu_popup(style):
    """The hotkey menu of a Windows family: a list on Windows 7, tiles on Windows 8."""
    c = Canvas(200, 200)
    tile(c, 0, 0, 200)
    pen = Pen(c, 0, 0, 200, WHITE)
    icons = (glyph_wlan, glyph_bluetooth, glyph_camera, glyph_touchpad, glyph_brightness,
             glyph_volume)
    if style == "win7":
        for row in range(5):
            y = 18 + row * 14
            Pen(c, 0, 0, 200, ACCENT if row == 0 else DIM, 0.9).box(16, y, 84, y + 11, 2)
            icon = Canvas(200, 200)
            icons[row](Pen(icon, 36, (y + 1.5) * 2, 16, WHITE))
            c.draw(icon)
            pen.line([(30, y + 5.5), (70 - row * 4, y + 5.5)], 2.2)
        return c
    colours = (ACCENT, (102, 187, 106), (255, 167, 38), (171, 71, 188), (66, 133, 244),
               (239, 83, 80))
    for i in range(6):
        x, y = 14 + (i % 3) * 25, 18 + (i // 3) * 27
        Pen(c, 0, 0, 200, colours[i], 0.95).box(x, y, x + 22, y + 24, 2)
        icon = Canvas(200, 200)
        icons[i](Pen(icon, (x + 3) * 2, (y + 4) * 2, 32, WHITE))
        c.draw(icon)
    if style == "win8_jp":
        Pen(c, 0, 0, 200, WHITE).box(60, 74, 88, 92, 2)
        Pen(c, 0, 0, 200, JP_RED).disc(74, 83, 5.5)
    else:
        for i in range(3):
            Pen(c, 0, 0, 200, DIM).box(14 + i * 25, 76, 36 + i * 25, 88, 2)
    return c


def indicator(glyph, slashed=False):
    c = Canvas(48, 24)
    for frame, (colour, alpha) in enumerate(((TILE, 0.55), (ACCENT, 0.85))):
        tile(c, frame * 24, 0, 24, colour, alpha, 0.22)
        layer = Canvas(24, 24)
        pen = Pen(layer, 3, 3, 18, WHITE)
        glyph(pen)
        if slashed:
            glyph_slash(pen)
        c.draw(layer, frame * 24, 0)
    return c


def wlan_both():
    c = Canvas(400, 200)
    for frame, (colour, alpha) in enumerate(((TILE, 0.80), (ACCENT, 0.85))):
        tile(c, frame * 200, 0, 200, colour, alpha, 0.22)
        layer = Canvas(200, 200)
        glyph_wlan(Pen(layer, 20, 14, 160, WHITE), bold=True)
        c.draw(layer, frame * 200, 0)
    return c


def pictures():
    states = {
        "capslock": glyph_capslock, "numlock": glyph_numlock, "scrolllock": glyph_scrolllock,
        "touchpad": glyph_touchpad, "bluetooth": glyph_bluetooth, "camera": glyph_camera,
        "radio": glyph_radio, "power": glyph_power,
    }
    for name, glyph in states.items():
        yield name + "_1.png", lambda g=glyph: state_popup(g, True)
        yield name + "_0.png", lambda g=glyph: state_popup(g, False)
    yield "wlan_0.png", lambda: state_popup(glyph_wlan, False)
    yield "wlan_1.png", wlan_both
    for n in range(11):
        yield "volume_%d.png" % n, lambda n=n: level_popup(glyph_volume, n)
        yield "brightness_%d.png" % n, lambda n=n: level_popup(glyph_brightness, n)
    yield "volume_mute.png", mute_popup
    for level in range(1, 6):
        yield "NUV_KB_Light_4-%02d.png" % level, lambda lit=level - 1: backlight_popup(lit)
    yield "NUV_home_lock.png", lambda: home_popup(True)
    yield "NUV_home_unlock.png", lambda: home_popup(False)
    for style in ("win7", "win8", "win8_jp"):
        yield "menu_%s.png" % style, lambda s=style: menu_popup(s)
    for name in ("capslock", "numlock", "scrolllock", "power", "camera", "bluetooth", "radio"):
        yield name + ".png", lambda g=states[name]: indicator(g)
    yield "touchpad.png", lambda: indicator(glyph_touchpad, slashed=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    only = set(sys.argv[2:])
    for name, render in pictures():
        if only and name not in only:
            continue
        with open(os.path.join(out, name), "wb") as f:
            f.write(render().png())


if __name__ == "__main__":
    main()
