#!/usr/bin/env python3
"""Draws the 16 x 16 add, remove, up and down pictures of the segmenter dialog as PNG files.

Run from this folder: python3 make_icons.py. Only the standard library is used.
"""
import struct
import zlib

CLEAR = (0, 0, 0, 0)
GREEN = (40, 150, 60, 255)
RED = (200, 50, 40, 255)
BLUE = (50, 90, 190, 255)


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def picture(inside, color):
    return [[color if inside(x, y) else CLEAR for x in range(16)] for y in range(16)]


def bar(x, y):
    return 2 <= x <= 13 and 6 <= y <= 9


def upright(x, y):
    return 6 <= x <= 9 and 2 <= y <= 13


def arrow_up(x, y):
    head = 1 <= y <= 7 and abs(x - 7.5) <= y - 0.5
    return head or (6 <= x <= 9 and 7 <= y <= 14)


write_png("add.png", picture(lambda x, y: bar(x, y) or upright(x, y), GREEN))
write_png("remove.png", picture(bar, RED))
write_png("up.png", picture(arrow_up, BLUE))
write_png("down.png", picture(lambda x, y: arrow_up(x, 15 - y), BLUE))
