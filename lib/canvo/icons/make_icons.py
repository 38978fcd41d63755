#!/usr/bin/env python3
"""Draws the editor's 16 x 16 action pictures (undo, redo, start, start current, pause, stop) as
PNG files, each run-control picture in a normal (coloured) and a disabled (grey) form, and the
window pictures of the name dialogs (new program, rename program, lock).

Run from this folder: python3 make_icons.py. Only the standard library is used.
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


def triangle(x, y):
    return 3 <= x <= 13 and abs(y - 8) <= (13 - x) * 0.5


def triangle_bar(x, y):
    return (2 <= x <= 4 and 3 <= y <= 13) or (6 <= x <= 14 and abs(y - 8) <= (14 - x) * 0.6)


def pause(x, y):
    return 3 <= y <= 13 and (3 <= x <= 6 or 10 <= x <= 13)


def stop(x, y):
    return 3 <= x <= 13 and 3 <= y <= 13


def arrow(left):
    def inside(x, y):
        if not left:
            x = SIZE - x
        head = 2 <= x <= 7 and abs(y - 6) <= (x - 2) * 0.8
        shaft = 7 <= x <= 12 and 4.5 <= y <= 7.5
        tail = 10 <= x <= 13 and 4.5 <= y <= 13
        return head or shaft or tail
    return inside


def page(x, y):
    return 3 <= x <= 12 and 2 <= y <= 14 and not (x > 9 and y < 5 and x - 9 > y - 2)


def new_page(x, y):
    star = abs(x - 12) + abs(y - 4) <= 3
    return page(x, y) or star


def rename(x, y):
    field = 1 <= x <= 15 and 5 <= y <= 11 and not (2.5 <= x <= 13.5 and 6.5 <= y <= 9.5)
    cursor = 7 <= x <= 9 and 3 <= y <= 13
    return field or cursor


def lock(x, y):
    body = 3 <= x <= 13 and 7 <= y <= 14
    ring = 2.2 <= ((x - 8) ** 2 + (y - 7) ** 2) ** 0.5 <= 4 and y <= 7.5
    return body or ring


GREEN = (40, 150, 40)
BLUE = (40, 80, 190)
ORANGE = (220, 140, 20)
RED = (200, 40, 40)
GREY = (150, 150, 150)

write_png("undo16.png", render(arrow(True), BLUE))
write_png("newprogram16.png", render(new_page, BLUE))
write_png("rename_program16.png", render(rename, BLUE))
write_png("lock.png", render(lock, ORANGE))
write_png("redo16.png", render(arrow(False), BLUE))
for name, shape, colour in (("start", triangle, GREEN), ("startcur", triangle_bar, GREEN),
                            ("pause", pause, ORANGE), ("stop", stop, RED)):
    write_png(name + "_normal.png", render(shape, colour))
    write_png(name + "_disabled.png", render(shape, GREY))
