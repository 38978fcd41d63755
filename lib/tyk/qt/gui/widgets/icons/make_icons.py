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


WHITE = (255, 255, 255, 255)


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


if __name__ == "__main__":
    main()
