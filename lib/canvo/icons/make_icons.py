#!/usr/bin/env python3
"""Draws the editor's action and tab pictures as PNG files: the run-control pictures in a normal
(coloured) and a disabled (grey) form, the edit, view, help and program pictures, and the chart
editing pictures.

Run from this folder: python3 make_icons.py. Only the standard library is used; shapes are
rendered with 4 x 4 supersampling for smooth edges, layers painted in order (later on top).
"""
import math
import struct
import zlib

SAMPLES = 4


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, layers, scale=1.0):
    """layers: (inside(x, y), colour) pairs on a 16 x 16 design grid, scaled to `size`."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / scale
                    y = (py + (sy + 0.5) / SAMPLES) / scale
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            if acc[3]:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) +
                           (int(round(255 * acc[3] / (SAMPLES * SAMPLES))),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


# Shapes on the 16 x 16 grid: each is a function (x, y) -> bool.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, w=1.0):
    outer, inner = rect(x0, y0, x1, y1), rect(x0 + w, y0 + w, x1 - w, y1 - w)
    return lambda x, y: outer(x, y) and not inner(x, y)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w=1.2, start=None, end=None):
    """A circle line; with start/end (degrees, y downwards) only that arc."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r - w / 2 <= d <= r + w / 2:
            return False
        if start is None:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360
    return inside


def seg(x0, y0, x1, y1, w=1.4):
    """A straight line of width w with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def poly(*points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                result = not result
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


BLACK = (40, 40, 40)
WHITE = (255, 255, 255)
PAPER = (250, 250, 245)
EDGE = (90, 90, 100)
GREEN = (40, 150, 40)
BLUE = (40, 80, 190)
LIGHTBLUE = (90, 150, 230)
ORANGE = (220, 140, 20)
RED = (200, 40, 40)
GREY = (150, 150, 150)
YELLOW = (240, 200, 60)
BROWN = (150, 100, 50)


def page(x0=3, y0=1, x1=13, y1=15):
    """A sheet of paper with a folded corner."""
    body = poly((x0, y0), (x1 - 3, y0), (x1, y0 + 3), (x1, y1), (x0, y1))
    return [(body, EDGE), (poly((x0 + 1, y0 + 1), (x1 - 3.5, y0 + 1), (x1 - 1, y0 + 3.5),
                                (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)), PAPER),
            (poly((x1 - 3, y0), (x1 - 3, y0 + 3), (x1, y0 + 3)), EDGE)]


def lines(x0, x1, ys, colour=GREY):
    return [(rect(x0, y, x1, y + 0.8), colour) for y in ys]


def lens(cx, cy, r):
    return [(circle(cx, cy, r + 1), EDGE), (circle(cx, cy, r), (220, 235, 250)),
            (seg(cx + r * 0.7, cy + r * 0.7, 14.5, 14.5, 2.4), BROWN)]


def gear(cx, cy, colour):
    teeth = union(*[seg(cx + 3 * math.cos(a), cy + 3 * math.sin(a), cx + 6.5 * math.cos(a),
                        cy + 6.5 * math.sin(a), 2.4) for a in [i * math.pi / 4 for i in range(8)]])
    return [(union(circle(cx, cy, 5), teeth), colour), (circle(cx, cy, 2), WHITE)]


def padlock(open_shackle):
    shackle = ring(8, 6, 3.2, 1.6, 180, 360) if not open_shackle else ring(11.5, 5, 3.2, 1.6, 180, 360)
    legs = union(rect(4.0, 6, 5.6, 8), rect(10.4, 6, 12, 8)) if not open_shackle else rect(13.9, 5, 15.5, 8)
    return [(union(shackle, legs), GREY), (rect(3, 8, 13, 15), YELLOW), (frame(3, 8, 13, 15, 0.8), ORANGE),
            (rect(7.4, 10, 8.6, 13), BROWN)]


def eye(slashed):
    outline = lambda x, y: ((x - 8) / 7) ** 2 + ((y - 8) / 4.2) ** 2 <= 1
    white = lambda x, y: ((x - 8) / 6) ** 2 + ((y - 8) / 3.2) ** 2 <= 1
    layers = [(outline, EDGE), (white, WHITE), (circle(8, 8, 2.6), BLUE), (circle(8, 8, 1.1), BLACK)]
    if slashed:
        layers.append((seg(2, 14, 14, 2, 1.8), RED))
    return layers


def cross(colour, w=2.2, m=3.5):
    return [(union(seg(m, m, 16 - m, 16 - m, w), seg(16 - m, m, m, 16 - m, w)), colour)]


def arrow_down(x, y0, y1, colour, w=1.4):
    return [(union(rect(x - w / 2, y0, x + w / 2, y1 - 2), poly((x - 2.5, y1 - 3), (x + 2.5, y1 - 3), (x, y1))),
             colour)]


def step_box(x0, y0, x1, y1):
    return [(rect(x0, y0, x1, y1), EDGE), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), WHITE)]


def question(cx, cy, colour, s=1.0):
    return [(union(ring(cx, cy - 2.2 * s, 2.2 * s, 1.6 * s, 180, 90), rect(cx - 0.8 * s, cy - 0.4 * s, cx + 0.8 * s,
                                                                            cy + 1.6 * s),
                   circle(cx, cy + 3.4 * s, 1.0 * s)), colour)]


def branch_bars(double, left):
    """A bar with two branches below it; the new (left or right) one drawn in colour."""
    bar = union(rect(2, 4, 14, 5), rect(2, 6.2, 14, 7.2)) if double else rect(2, 5, 14, 6.2)
    branches = [(rect(4, 0, 5.2, 4), EDGE), (bar, EDGE)]
    old, new = (11.4, 4) if left else (4, 11.4)
    branches += [(rect(old, 7, old + 1.2, 16), EDGE), (rect(new, 7, new + 1.2, 16), GREEN),
                 (rect(new - 2.4, 11, new + 3.6, 12.4), GREEN)]
    return branches


def step_transition(after):
    top = 2 if after else 9
    layers = step_box(3, top, 13, top + 5)
    t = 10.5 if after else 1.5
    layers += [(rect(7.4, 0, 8.6, 16), EDGE)] + step_box(3, top, 13, top + 5)
    layers += [(rect(5, t, 11, t + 1.4), GREEN), (rect(7.4, t - 1.5, 8.6, t + 3), GREEN)]
    return layers


def difficulty(bars):
    layers = []
    for i in range(3):
        colour = GREEN if i < bars else (210, 210, 210)
        layers.append((rect(2 + i * 4.6, 11 - i * 4, 5.6 + i * 4.6, 15), colour))
    return layers


ICONS = {
    # run control
    "start": [(poly((3, 2.5), (13.5, 8), (3, 13.5)), GREEN)],
    "startcur": [(union(rect(2, 3, 4, 13), poly((6, 2.5), (14.5, 8), (6, 13.5))), GREEN)],
    "pause": [(union(rect(3, 3, 6, 13), rect(10, 3, 13, 13)), ORANGE)],
    "stop": [(rect(3, 3, 13, 13), RED)],
}
SINGLE = {
    "undo16.png": [(union(ring(8.5, 9, 4.5, 2, 180, 90), poly((0.8, 9), (8.2, 9), (4.5, 4.5))), BLUE)],
    "redo16.png": [(union(ring(7.5, 9, 4.5, 2, 90, 0), poly((15.2, 9), (7.8, 9), (11.5, 4.5))), BLUE)],
    "sdfdocument.png": page() + [(rect(5, 5, 8, 8), BLUE), (rect(9, 10, 12, 13), BLUE),
                                 (union(rect(8, 6.2, 9.6, 7), rect(8.8, 6.2, 9.6, 10)), BLACK)],
    "cut16.png": [(union(seg(4, 1, 10.5, 10.5), seg(12, 1, 5.5, 10.5)), GREY),
                  (union(ring(4.5, 12.5, 2.4, 1.4), ring(11.5, 12.5, 2.4, 1.4)), RED)],
    "copy16.png": page(1, 1, 10, 12) + page(6, 4, 15, 15),
    "paste16.png": [(rect(2, 2.5, 12, 15), BROWN), (rect(3, 4, 11, 14), (230, 210, 170)),
                    (rect(5, 1, 9, 4), GREY)] + page(7, 6, 15, 15),
    "delete16.png": cross(RED),
    "magnifier16.png": lens(6.5, 6.5, 4.5),
    "zoom_in16.png": lens(6.5, 6.5, 4.5) + [(union(rect(4, 6, 9, 7), rect(6, 4, 7, 9)), BLACK)],
    "zoom_out16.png": lens(6.5, 6.5, 4.5) + [(rect(4, 6, 9, 7), BLACK)],
    "fit16.png": [(frame(4, 4, 12, 12, 1), BLUE)] + [
        (union(seg(1.5, 1.5, 4.5, 4.5, 1.2), poly((1, 1), (4, 1), (1, 4))), BLACK),
        (union(seg(14.5, 1.5, 11.5, 4.5, 1.2), poly((15, 1), (12, 1), (15, 4))), BLACK),
        (union(seg(1.5, 14.5, 4.5, 11.5, 1.2), poly((1, 15), (4, 15), (1, 12))), BLACK),
        (union(seg(14.5, 14.5, 11.5, 11.5, 1.2), poly((15, 15), (12, 15), (15, 12))), BLACK)],
    "conndata16.png": [(rect(0, 11, 16, 12.4), BLUE), (rect(4, 2, 13, 8.5), EDGE), (rect(5, 3, 12, 7.5), WHITE),
                       (rect(8, 3.8, 9.2, 6.8), BLACK)],
    "conndesc16.png": [(rect(0, 12, 16, 13.4), BLUE),
                       (union(rect(3, 1, 14, 8), poly((5, 8), (9, 8), (5, 11))), EDGE),
                       (rect(4, 2, 13, 7), (255, 250, 200))] + lines(5, 12, [3.2, 5.2], BLACK),
    "protect.png": [(poly((8, 1), (14, 3), (13, 10), (8, 15), (3, 10), (2, 3)), BLUE),
                    (poly((8, 3), (12, 4.5), (11.2, 9.5), (8, 13), (4.8, 9.5), (4, 4.5)), LIGHTBLUE)],
    "difficulty_easy16.png": difficulty(1),
    "difficulty_medium16.png": difficulty(2),
    "difficulty_advanced16.png": difficulty(3),
    "generate16.png": gear(8, 8, GREY),
    "settings16.png": gear(8, 8, BLUE),
    "help16.png": [(circle(8, 8, 7.2), BLUE)] + question(8, 7.6, WHITE),
    "info16.png": [(circle(8, 8, 7.2), BLUE), (circle(8, 4.5, 1.2), WHITE), (rect(7.1, 6.8, 8.9, 12.5), WHITE)],
    "helptopic16.png": page() + question(8, 8, BLUE, 0.9),
    "context_help16.png": [(poly((1, 1), (1, 12), (4, 9), (6.5, 14), (8, 13.2), (5.6, 8.4), (9.5, 8.4)), BLACK)]
                         + question(12, 8, BLUE, 0.9),
    "upload_active.png": [(rect(2, 13, 14, 15), EDGE),
                          (union(rect(6.5, 6, 9.5, 12), poly((3, 7), (13, 7), (8, 1.5))), GREEN)],
    "newprogram16.png": page() + [(union(rect(5, 9, 11, 10.4), rect(7.3, 6.2, 8.7, 13.2)), GREEN)],
    "rename_program16.png": page() + lines(5, 10, [5, 7.5]) +
                            [(seg(6, 14, 14, 6, 2.4), ORANGE), (poly((4.6, 15.4), (5.2, 12.6), (7.4, 14.8)), BLACK)],
    "properties16.png": page() + lines(5, 11, [4.5, 7, 9.5, 12], BLACK),
    "add_text16.png": [(union(rect(3, 2, 13, 4.5), rect(6.8, 2, 9.2, 14)), BLACK)],
    "lock.png": padlock(False),
    "unlock.png": padlock(True),
    "show.png": eye(False),
    "hide.png": eye(True),
    "clock16.png": [(circle(8, 8, 7.2), EDGE), (circle(8, 8, 6), WHITE),
                    (union(seg(8, 8, 8, 3.5, 1.3), seg(8, 8, 11, 9.5, 1.3)), BLACK)],
    "go_to_subprogram16.png": step_box(7, 4, 15, 12) +
                              [(union(rect(1, 7.3, 7, 8.7), poly((6, 4.5), (11, 8), (6, 11.5))), GREEN)],
    "close.png": cross(GREY, 1.8, 4),
    "close_mouseover.png": [(circle(8, 8, 7), RED)] + cross(WHITE, 1.8, 4.5),
    "step_transition_before.png": step_transition(False),
    "step_transition_after.png": step_transition(True),
    "alternativebranch_left.png": branch_bars(False, True),
    "alternativebranch_right.png": branch_bars(False, False),
    "parallelbranch_left.png": branch_bars(True, True),
    "parallelbranch_right.png": branch_bars(True, False),
    "jump_after.png": [(rect(7.4, 0, 8.6, 3), EDGE), (rect(4, 3, 12, 4.4), EDGE)] +
                      arrow_down(8, 4.4, 10, GREEN) + [(poly((3, 10), (13, 10), (8, 15.5)), GREEN)],
}
# Pictures of the file commands shared with the other programs (resource prefix /icons).
FILE_ICONS = {
    "fileclose.png": page() + cross(RED, 1.8, 6),
}

if __name__ == "__main__":
    for name, layers in ICONS.items():
        write_png(name + "_normal.png", 16, render(16, layers))
        write_png(name + "_disabled.png", 16, render(16, [(inside, GREY) for inside, _ in layers]))
    for name, layers in SINGLE.items():
        write_png(name, 16, render(16, layers))
    write_png("magnifier24.png", 24, render(24, lens(6.5, 6.5, 4.5), 1.5))
    for name, layers in FILE_ICONS.items():
        write_png(name, 16, render(16, layers))
