#!/usr/bin/env python3
"""Draws the pictures of the balloon tips and the progress indicator as small PNG files.

Run from this folder: python3 make_icons.py. Only the standard library is used; shapes are
rendered with 4 x 4 supersampling for smooth edges.
"""
import math
import struct
import zlib

SAMPLES = 4


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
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


def render(size, layers):
    """layers: list of (inside(x, y) -> bool, colour) painted in order, later ones on top."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = (0, 0, 0, 0)
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def triangle(points):
    (x1, y1), (x2, y2), (x3, y3) = points

    def inside(x, y):
        d1 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
        d2 = (x - x3) * (y2 - y3) - (x2 - x3) * (y - y3)
        d3 = (x - x1) * (y3 - y1) - (x3 - x1) * (y - y1)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def polygon(*points):
    def inside(x, y):
        result = False
        for i in range(len(points)):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                result = not result
        return result
    return inside


WHITE = (255, 255, 255, 255)
EDGE = (90, 90, 100, 255)
PAPER = (250, 250, 245, 255)


def sheet(x0, y0, x1, y1):
    """A sheet of paper with a folded corner, 16 x 16 design."""
    return [(polygon((x0, y0), (x1 - 3, y0), (x1, y0 + 3), (x1, y1), (x0, y1)), EDGE),
            (polygon((x0 + 1, y0 + 1), (x1 - 3.5, y0 + 1), (x1 - 1, y0 + 3.5), (x1 - 1, y1 - 1),
                     (x0 + 1, y1 - 1)), PAPER),
            (polygon((x1 - 3, y0), (x1 - 3, y0 + 3), (x1, y0 + 3)), EDGE)]


def file_icons():
    """The file and clipboard pictures of the programs' menus, 16 x 16."""
    n = 16
    star = (240, 190, 30, 255)
    write_png("newproject.png", n, n, render(n, sheet(2, 1, 12, 15) + [
        (segment(12, 1.5, 12, 8.5, 1.6), star), (segment(8.5, 5, 15.5, 5, 1.6), star),
        (segment(9.6, 2.6, 14.4, 7.4, 1.4), star), (segment(14.4, 2.6, 9.6, 7.4, 1.4), star)]))
    write_png("fileopen.png", n, n, render(n, [
        (polygon((1, 3), (6, 3), (7.5, 4.5), (14, 4.5), (14, 14), (1, 14)), (170, 120, 30, 255)),
        (polygon((3.5, 7), (15.5, 7), (13.5, 14), (1, 14)), (240, 195, 80, 255))]))
    write_png("filesave.png", n, n, render(n, [
        (polygon((1.5, 1.5), (12.5, 1.5), (14.5, 3.5), (14.5, 14.5), (1.5, 14.5)), (40, 80, 190, 255)),
        (rect(4, 1.5, 11, 6), (220, 225, 235, 255)), (rect(8.5, 2.3, 10, 5.2), (40, 80, 190, 255)),
        (rect(3.5, 8.5, 12.5, 14.5), WHITE)]))
    write_png("copy16.png", n, n, render(n, sheet(1, 1, 10, 12) + sheet(6, 4, 15, 15)))
    write_png("paste16.png", n, n, render(n, [
        (rect(2, 2.5, 12, 15), (150, 100, 50, 255)), (rect(3, 4, 11, 14), (230, 210, 170, 255)),
        (rect(5, 1, 9, 4), (150, 150, 150, 255))] + sheet(7, 6, 15, 15)))


def main():
    s = 24
    write_png("exclamation.png", s, s, render(s, [
        (circle(12, 12, 11), (0, 80, 150, 255)),
        (rect(10.5, 5, 13.5, 14), WHITE),
        (circle(12, 18, 1.8), WHITE),
    ]))
    write_png("warning.png", s, s, render(s, [
        (triangle([(12, 1), (23, 22), (1, 22)]), (230, 170, 0, 255)),
        (rect(10.8, 8, 13.2, 16), (40, 40, 40, 255)),
        (circle(12, 19, 1.5), (40, 40, 40, 255)),
    ]))
    write_png("cancel.png", s, s, render(s, [
        (circle(12, 12, 11), (190, 20, 20, 255)),
        (segment(7.5, 7.5, 16.5, 16.5, 3), WHITE),
        (segment(16.5, 7.5, 7.5, 16.5, 3), WHITE),
    ]))
    c = 12
    write_png("balloon_cross.png", c, c, render(c, [
        (segment(2.5, 2.5, 9.5, 9.5, 2), (90, 90, 90, 255)),
        (segment(9.5, 2.5, 2.5, 9.5, 2), (90, 90, 90, 255)),
    ]))
    p = 32
    for frame in range(12):
        layers = []
        for dot in range(12):
            angle = 2 * math.pi * dot / 12 - math.pi / 2
            age = (frame - dot) % 12
            shade = min(220, 60 + age * 16)
            layers.append((circle(16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle), 2.6),
                           (shade, shade, shade, 255)))
        write_png("progress%d.png" % frame, p, p, render(p, layers))
    file_icons()


if __name__ == "__main__":
    main()
