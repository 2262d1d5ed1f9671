#!/usr/bin/env python3
"""Draws the home-screen icons (a shelf holding three matching goods) and writes them as PNGs.

Usage: make_icons.py OUT_DIR (the page's icons), or make_icons.py --hicolor NAME OUT_DIR SIZE...
(the desktop's: OUT_DIR/<size>x<size>/apps/NAME.png for each size). Plain Python: a small PNG writer over zlib, shapes drawn per pixel
with supersampling, so the build needs nothing beyond Python itself."""
import math
import os
import struct
import sys
import zlib


def png(path, w, h, rgba):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def rounded_box(u, v, x0, y0, x1, y1, r):
    """Signed distance (negative inside) to a rounded rectangle, in icon units."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    dx, dy = abs(u - cx) - hx, abs(v - cy) - hy
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r


def shade(u, v, full_bleed):
    """Colour at icon point (u, v) in 0..1, top-left origin; None where transparent."""
    # Backdrop: warm shop wall, darker at the bottom; rounded unless the icon is maskable.
    if not full_bleed and rounded_box(u, v, 0.0, 0.0, 1.0, 1.0, 0.2) > 0:
        return None
    base = (0.96 - 0.25 * v, 0.74 - 0.22 * v, 0.46 - 0.16 * v)
    col = base
    # Three matching goods: jars with lids, the middle one a little forward.
    for i, cx in enumerate((0.3, 0.5, 0.7)):
        top = 0.34 if i == 1 else 0.38
        if rounded_box(u, v, cx - 0.085, top, cx + 0.085, 0.62, 0.04) < 0:
            light = 0.85 + 0.3 * (cx - u)
            col = (0.86 * light, 0.22 * light, 0.24 * light)
            if u < cx - 0.03 and v < 0.55:
                col = tuple(min(1.0, c + 0.18) for c in col)  # the shine
        if rounded_box(u, v, cx - 0.07, top - 0.05, cx + 0.07, top + 0.01, 0.015) < 0:
            col = (0.98, 0.86, 0.36)
    # The shelf plank and its shadow edge.
    if rounded_box(u, v, 0.12, 0.62, 0.88, 0.70, 0.02) < 0:
        col = (0.50, 0.30, 0.16) if v > 0.665 else (0.70, 0.45, 0.25)
    return col


def draw(size, full_bleed):
    ss = 4 if size < 256 else 2  # big icons have the pixels already
    out = bytearray(size * size * 4)
    inset = 0.1 if full_bleed else 0.0  # maskable icons keep their subject in the middle 80 %
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size
                    v = (y + (sy + 0.5) / ss) / size
                    if full_bleed:
                        u = (u - inset) / (1 - 2 * inset)
                        v = (v - inset) / (1 - 2 * inset)
                    c = shade(u, v, full_bleed)
                    if c is None:
                        continue
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 1
            n = ss * ss
            a = acc[3] / n
            i = (y * size + x) * 4
            if acc[3] > 0:
                for k in range(3):
                    out[i + k] = max(0, min(255, int(round(255 * acc[k] / acc[3]))))
            out[i + 3] = int(round(255 * a))
    return out


def main():
    if len(sys.argv) > 4 and sys.argv[1] == "--hicolor":
        name, out = sys.argv[2], sys.argv[3]
        for size in map(int, sys.argv[4:]):
            folder = f"{out}/{size}x{size}/apps"
            os.makedirs(folder, exist_ok=True)
            png(f"{folder}/{name}.png", size, size, draw(size, False))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, size, bleed in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                              ("icon-maskable-512.png", 512, True)):
        png(f"{out}/{name}", size, size, draw(size, bleed))


if __name__ == "__main__":
    main()
