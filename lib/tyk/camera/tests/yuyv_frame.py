#!/usr/bin/python3
"""Writes a YUYV frame of vertical colour bars, converted from BGR with ITU-R BT.601 (video range),
as an independent reference for the camera library's conversion.

usage: yuyv_frame.py WIDTH HEIGHT OUTPUT
The bars, in BGR and from left to right, are those of BARS; each is WIDTH // len(BARS) wide."""
import sys

BARS = [
    (255, 255, 255), (0, 255, 255), (255, 255, 0), (0, 255, 0),
    (255, 0, 255), (0, 0, 255), (255, 0, 0), (0, 0, 0),
    (40, 90, 200), (128, 128, 128),
]


def ycbcr(b, g, r):
    r, g, b = r / 255.0, g / 255.0, b / 255.0
    y = 16 + 65.481 * r + 128.553 * g + 24.966 * b
    cb = 128 - 37.797 * r - 74.203 * g + 112.0 * b
    cr = 128 + 112.0 * r - 93.786 * g - 18.214 * b
    return [max(0, min(255, int(round(v)))) for v in (y, cb, cr)]


def main():
    width, height, output = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    bar = width // len(BARS)
    row = bytearray()
    for x in range(0, width, 2):
        b, g, r = BARS[min(x // bar, len(BARS) - 1)]
        y, cb, cr = ycbcr(b, g, r)
        row += bytes([y, cb, y, cr])
    with open(output, "wb") as out:
        out.write(bytes(row) * height)


if __name__ == "__main__":
    main()
