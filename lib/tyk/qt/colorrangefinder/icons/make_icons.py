#!/usr/bin/env python3
"""Draws the 16 x 16 copy and paste pictures of the colour range finder as PNG files.

Run from this folder: python3 make_icons.py. Only the standard library is used.
"""
import struct
import zlib

CLEAR = (0, 0, 0, 0)
EDGE = (60, 60, 70, 255)
PAPER = (250, 250, 250, 255)
BOARD = (176, 120, 64, 255)
CLIP = (150, 150, 160, 255)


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


def sheet(pixels, x0, y0, x1, y1, fill, edge=EDGE, lines=True):
    """A framed rectangle with a few text lines on it."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            border = x in (x0, x1) or y in (y0, y1)
            pixels[y][x] = edge if border else fill
    if lines:
        for y in range(y0 + 3, y1 - 1, 2):
            for x in range(x0 + 2, x1 - 1):
                pixels[y][x] = (120, 120, 140, 255)


def blank():
    return [[CLEAR] * 16 for _ in range(16)]


copy = blank()
sheet(copy, 1, 1, 9, 11, PAPER)
sheet(copy, 6, 4, 14, 14, PAPER)
write_png("copy16.png", copy)

paste = blank()
sheet(paste, 1, 2, 12, 15, BOARD, lines=False)
sheet(paste, 4, 1, 9, 3, CLIP, lines=False)
sheet(paste, 6, 6, 14, 14, PAPER)
write_png("paste16.png", paste)
