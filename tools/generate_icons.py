#!/usr/bin/env python3
"""Draws the home-screen icons of the web page: a green banknote under a press head on the
game's dark background, as PNG files written with the standard library alone.

Usage: generate_icons.py <output folder>
Writes icon-192.png, icon-512.png and icon-maskable-512.png (the maskable one keeps its drawing
inside the inner 80 % circle that launchers may cut to)."""

import os
import struct
import sys
import zlib

BACKGROUND = (32, 35, 42)
NOTE = (76, 175, 80)
NOTE_DARK = (46, 125, 50)
PRESS = (255, 193, 7)
STEEL = (176, 190, 197)


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def inside_rounded(u, v, x0, y0, x1, y1, r):
    if not (x0 <= u <= x1 and y0 <= v <= y1):
        return False
    cx = min(max(u, x0 + r), x1 - r)
    cy = min(max(v, y0 + r), y1 - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def icon(size, inset):
    """`inset` shrinks the drawing towards the centre (0 for the plain icon)."""
    def pixel(x, y):
        # Unit coordinates of the drawing, (0, 0) top left to (1, 1) bottom right.
        u = ((x + 0.5) / size - 0.5) / (1 - 2 * inset) + 0.5
        v = ((y + 0.5) / size - 0.5) / (1 - 2 * inset) + 0.5
        colour = BACKGROUND
        if inside_rounded(u, v, 0.14, 0.52, 0.86, 0.84, 0.05):
            colour = NOTE
            if (u - 0.5) ** 2 + (v - 0.68) ** 2 <= 0.085 ** 2:
                colour = NOTE_DARK
            elif not inside_rounded(u, v, 0.18, 0.56, 0.82, 0.80, 0.03):
                colour = NOTE_DARK
        elif inside_rounded(u, v, 0.30, 0.30, 0.70, 0.44, 0.03):
            colour = PRESS
        elif 0.45 <= u <= 0.55 and 0.12 <= v <= 0.30:
            colour = STEEL
        elif inside_rounded(u, v, 0.22, 0.08, 0.78, 0.16, 0.02):
            colour = STEEL
        return (*colour, 255)
    return png(size, size, pixel)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, inset in (("icon-192.png", 192, 0.0), ("icon-512.png", 512, 0.0),
                              ("icon-maskable-512.png", 512, 0.12)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(icon(size, inset))


if __name__ == "__main__":
    main()
