#!/usr/bin/env python3
"""Draws the robot's connection pictures and the tool bar logos as PNG files.

The pictures are plain geometry (arcs, a cross, bars), so they are written pixel by pixel with the
standard library alone. Run from the source root; it rewrites the committed files.
"""
import math
import struct
import zlib

ICONS = "zindle/kavrik/devices/Rovalo/gui/icons"
LOGOS = "vantel2/src/images/toolbar"

GREEN = (40, 170, 60, 255)
GREY = (170, 170, 170, 255)
RED = (210, 40, 40, 255)
BLUE = (90, 120, 170, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def wifi(lit, colour, crossed=False):
    """Three arcs above a dot, the lowest `lit` of them (and the dot) in `colour`."""
    size = 40
    cx, cy = 20.0, 32.0

    def pixel(x, y):
        dx, dy = x + 0.5 - cx, y + 0.5 - cy
        r = math.hypot(dx, dy)
        if crossed and (abs(x - y) <= 1 or abs(x + y - 39) <= 1) and 6 <= x <= 33:
            return RED
        if r <= 3.5:
            return colour if lit > 0 or crossed else GREY
        if dy < 0 and abs(dx) < -dy * 1.1:
            for ring, radius in enumerate((10.0, 18.0, 26.0)):
                if abs(r - radius) <= 2.5:
                    return colour if ring < lit else GREY
        return CLEAR

    return size, size, pixel


def job():
    """A sheet with three lines of text."""

    def pixel(x, y):
        if 8 <= x <= 31 and 4 <= y <= 35:
            if x in (8, 31) or y in (4, 35):
                return BLUE
            if 12 <= x <= 27 and y in (11, 12, 18, 19, 25, 26):
                return GREY
            return (250, 250, 250, 255)
        return CLEAR

    return 40, 40, pixel


def logo(colours):
    """Vertical bars of the given colours on a clear ground, 96 x 24."""

    def pixel(x, y):
        band = x // 12
        if 3 <= y <= 20 and x % 12 < 9 and band < len(colours):
            return colours[band]
        return CLEAR

    return 96, 24, pixel


def main():
    pictures = {
        ICONS + "/wifi_disconnect.png": wifi(0, GREY, crossed=True),
        ICONS + "/wifi_connect1.png": wifi(1, GREEN),
        ICONS + "/wifi_connect2.png": wifi(2, GREEN),
        ICONS + "/wifi_connect3.png": wifi(3, GREEN),
        ICONS + "/wifi_connect3passive.png": wifi(3, BLUE),
        ICONS + "/job.png": job(),
        LOGOS + "/norvik.png": logo([GREEN, BLUE, GREEN, BLUE, GREEN, BLUE, GREEN, BLUE]),
        LOGOS + "/tyk.png": logo([RED, GREY, RED, GREY, RED, GREY, RED, GREY]),
    }
    for path, (width, height, pixel) in pictures.items():
        write_png(path, width, height, pixel)


if __name__ == "__main__":
    main()
