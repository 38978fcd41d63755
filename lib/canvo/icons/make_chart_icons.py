#!/usr/bin/env python3
"""Draws the chart editor's 16 x 16 pictures (clock, go to subprogram, magnifier) as
PNG files.

Run from this folder: python3 make_chart_icons.py. Only the standard library is used.
"""
import struct
import zlib

SIZE = 16
SAMPLES = 4


def write_png(path, pixels):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(inside, colour):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row.append((colour[0], colour[1], colour[2], alpha))
        rows.append(row)
    return rows


def clock(x, y):
    r = ((x - 8) ** 2 + (y - 8) ** 2) ** 0.5
    ring = 5.5 <= r <= 7
    hour = 7.3 <= x <= 8.7 and 4 <= y <= 8.7
    minute = 7.3 <= y <= 8.7 and 7.3 <= x <= 11.5
    return ring or hour or minute


def go_to_subprogram(x, y):
    box = (1 <= x <= 9 and 3 <= y <= 13) and not (2.5 <= x <= 7.5 and 4.5 <= y <= 11.5)
    head = 9 <= x <= 15 and abs(y - 8) <= (15 - x) * 0.7
    shaft = 5 <= x <= 9 and 6.8 <= y <= 9.2
    return box or head or shaft


def magnifier(x, y):
    r = ((x - 6.5) ** 2 + (y - 6.5) ** 2) ** 0.5
    lens = 3.5 <= r <= 5
    handle = abs((x - y)) <= 1.4 and 10 <= x <= 15 and 10 <= y <= 15
    return lens or handle


write_png("clock16.png", render(clock, (40, 80, 190)))
write_png("go_to_subprogram16.png", render(go_to_subprogram, (40, 150, 40)))
write_png("magnifier16.png", render(magnifier, (60, 60, 60)))
