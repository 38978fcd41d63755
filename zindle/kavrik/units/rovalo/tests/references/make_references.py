#!/usr/bin/env python3
"""Reference tables of the robot blocks: the omnidirectional drive's kinematics and the bionic
arm's pole model in numpy float32 (Python floats where the blocks compute in double), in the
blocks' order of operations."""
import math

import numpy as np

from reftables import f32, main

PI32 = f32(math.pi)


def deg2rad(x):
    return f32(f32(PI32 * f32(x)) / f32(180.0))


def drive(kind):
    """(rb, rw, gear) as the blocks set them for a drive type, widened to double."""
    if kind == 2:
        return 0.125, float(f32(0.04)), 16.0
    return float(f32(0.17)), float(f32(0.06)), 32.0


def omnidrive():
    cases = [
        (2, 0.0, 0.0, 0.0),
        (2, 0.0, 1000.0, 0.0),
        (2, 200.0, 0.0, 0.0),
        (2, -150.0, 75.5, 30.0),
        (2, 0.0, 0.0, 90.0),
        (0, 1000.0, 0.0, 0.0),
        (0, 100.0, -200.0, -45.0),
        (1, 333.3, 12.5, 180.0),
        (7, -1.0e4, 1.0e4, 720.0),
    ]
    rows = []
    for kind, vx, vy, omega in cases:
        rb, rw, gear = drive(kind)
        x = float(f32(f32(vx) * f32(0.001)))
        y = float(f32(f32(vy) * f32(0.001)))
        w = float(deg2rad(omega))
        k = 60.0 * gear / (6.2831854820251465 * rw)
        rot = rb * w
        m1 = f32((-0.8660254037844386 * x + 0.5 * y + rot) * k)
        m2 = f32((-1.0 * y + rot) * k)
        m3 = f32((0.8660254037844386 * x + 0.5 * y + rot) * k)
        rows.append([kind, f32(vx), f32(vy), f32(omega), m1, m2, m3])
    return ["type", "vx", "vy", "omega", "m1", "m2", "m3"], rows


POLES = {
    1: (0.0, 1.0, (1, 1, 0)),
    2: (0.8660254, 0.5, (0, 1, 0)),
    3: (0.8660254, -0.5, (0, 1, 1)),
    4: (0.0, -1.0, (0, 0, 1)),
    5: (-0.8660254, -0.5, (1, 0, 1)),
    6: (-0.8660254, 0.5, (1, 0, 0)),
}


def root(s):
    return f32(math.sqrt(float(s)))


def weight(pole, x, y, i):
    px, py, factors = POLES[pole]
    dx = f32(f32(px) - x)
    dy = f32(f32(py) - y)
    d = root(f32(f32(dy * dy) + f32(dx * dx)))
    w = f32(f32(1.0) - f32(f32(factors[i - 1]) * d))
    return max(f32(0.0), w)


def total(terms):
    s = terms[0]
    for t in terms[1:]:
        s = f32(s + t)
    return s


def kyra():
    cases = [(0.0, 0.0), (0.0, 1.0), (0.0, -1.0), (0.5, 0.0), (0.0, 5.0), (-0.3, 0.4), (0.8, 0.8),
             (-1.0, 0.0), (0.25, -0.75), (3.0, -4.0)]
    rows = []
    for cx, cy in cases:
        x, y = f32(cx), f32(cy)
        r = root(f32(f32(x * x) + f32(y * y)))
        if r > f32(1.0):
            x, y = f32(x / r), f32(y / r)
        p1 = total([weight(3, x, y, 3), weight(4, x, y, 3), weight(5, x, y, 3)])
        p2 = total([weight(5, x, y, 1), weight(6, x, y, 1), weight(1, x, y, 1)])
        p3 = total([weight(1, x, y, 2), weight(2, x, y, 2), weight(3, x, y, 2)])
        rows.append([f32(cx), f32(cy), p1, p2, p3])
    return ["x", "y", "p1", "p2", "p3"], rows


if __name__ == "__main__":
    raise SystemExit(main({"omnidrive.txt": omnidrive(), "xy2pressure.txt": kyra()}))
