#!/usr/bin/python3
"""Draws the control panel's eleven button pictures (40 x 40 PNG): arrows for the eight
directions, two turning arrows and a stop sign. Run from this folder with Debian's python3:
/usr/bin/python3 make_icons.py
"""
import math

from PIL import Image, ImageDraw

SIZE = 40
SCALE = 4  # drawn large, then scaled down for smooth edges
BLUE = (40, 90, 170, 255)
RED = (200, 30, 30, 255)
WHITE = (255, 255, 255, 255)


def canvas():
    image = Image.new("RGBA", (SIZE * SCALE, SIZE * SCALE), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def save(image, name):
    image.resize((SIZE, SIZE), Image.LANCZOS).save("icons/%s.png" % name)


def arrow(name, degrees):
    """A straight arrow pointing at `degrees` (0 = up, clockwise)."""
    image, draw = canvas()
    c = SIZE * SCALE / 2
    shape = [(0, -15), (11, -2), (4, -2), (4, 15), (-4, 15), (-4, -2), (-11, -2)]
    a = math.radians(degrees)
    points = [(c + SCALE * (x * math.cos(a) - y * math.sin(a)), c + SCALE * (x * math.sin(a) + y * math.cos(a)))
              for x, y in shape]
    draw.polygon(points, fill=BLUE)
    save(image, name)


def turn(name, clockwise):
    """Three quarters of a circle with an arrow head at its end."""
    image, draw = canvas()
    c = SIZE * SCALE / 2
    r = 12 * SCALE
    box = [c - r, c - r, c + r, c + r]
    draw.arc(box, start=-60, end=210, fill=BLUE, width=5 * SCALE)
    end = math.radians(-60)
    tip_x, tip_y = c + r * math.cos(end), c + r * math.sin(end)
    head = [(tip_x - 7 * SCALE, tip_y - 1 * SCALE), (tip_x + 6 * SCALE, tip_y - 6 * SCALE),
            (tip_x + 3 * SCALE, tip_y + 8 * SCALE)]
    draw.polygon(head, fill=BLUE)
    if not clockwise:
        image = image.transpose(Image.FLIP_LEFT_RIGHT)
    save(image, name)


def stop(name):
    image, draw = canvas()
    c = SIZE * SCALE / 2
    r = 17 * SCALE
    octagon = [(c + r * math.cos(math.radians(22.5 + 45 * i)), c + r * math.sin(math.radians(22.5 + 45 * i)))
               for i in range(8)]
    draw.polygon(octagon, fill=RED)
    draw.rectangle([c - 11 * SCALE, c - 3 * SCALE, c + 11 * SCALE, c + 3 * SCALE], fill=WHITE)
    save(image, name)


for name, degrees in [("n", 0), ("no", 45), ("o", 90), ("so", 135), ("s", 180), ("sw", 225), ("w", 270),
                      ("nw", 315)]:
    arrow(name, degrees)
turn("cl", True)
turn("ccl", False)
stop("stop")
