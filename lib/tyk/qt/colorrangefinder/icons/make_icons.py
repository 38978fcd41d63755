#!/usr/bin/env python3
"""Draws the 16 x 16 copy and paste pictures of the colour range finder as PNG files.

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
EDGE = (60, 60, 70, 255)
PAPER = (250, 250, 250, 255)
BOARD = (176, 120, 64, 255)
CLIP = (150, 150, 160, 255)


def write_png(path, pixels):
    """Writes rows of (r, g, b, a) tuples with the PNG writer of the widget pictures."""
    WIDGET_ICONS.write_png(path, len(pixels[0]), len(pixels), pixels)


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
