#!/usr/bin/env python3
"""Draws the 16 x 16 add, remove, up and down pictures of the segmenter dialog as PNG files.

Run from this folder: python3 make_icons.py. Only the standard library is used.
"""
import importlib.util
import os

# The PNG writer of the shared widget pictures, loaded by path (both scripts are named make_icons).
_SPEC = importlib.util.spec_from_file_location(
    "widget_icons",
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../..", "lib/tyk/qt/gui/widgets/icons/make_icons.py"))
WIDGET_ICONS = importlib.util.module_from_spec(_SPEC)
_SPEC.loader.exec_module(WIDGET_ICONS)

CLEAR = (0, 0, 0, 0)
GREEN = (40, 150, 60, 255)
RED = (200, 50, 40, 255)
BLUE = (50, 90, 190, 255)


def write_png(path, pixels):
    """Writes rows of (r, g, b, a) tuples with the PNG writer of the widget pictures."""
    WIDGET_ICONS.write_png(path, len(pixels[0]), len(pixels), pixels)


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
