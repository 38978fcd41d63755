#!/usr/bin/env python3
"""Reference tables of the 2-D vector blocks: component arithmetic in numpy float32 in the blocks'
order, trigonometry and square roots in double (the C library's) rounded to float32."""
import os
import random
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../filter/tests/references"))
import blockmath  # noqa: E402
from reftables import f32, main  # noqa: E402

RNG = random.Random(20261213)
PI = f32(3.14159265358979323846)


def deg2rad(degrees):
    return (PI * f32(degrees)) / f32(180.0)


def rad2deg(radians):
    return (f32(180.0) * f32(radians)) / PI


def polar(angle, length):
    return (f32(float(length) * blockmath.cos(float(angle))), f32(float(length) * blockmath.sin(float(angle))))


def dot(ax, ay, bx, by):
    total = f32(0.0)
    total = total + f32(ax) * f32(bx)
    total = total + f32(ay) * f32(by)
    return total


def norm(x, y):
    return f32(blockmath.sqrt(float(dot(x, y, x, y))))


def direction(x, y):
    return f32(blockmath.atan2(float(f32(y)), float(f32(x))))


def uniform(lo, hi):
    return f32(RNG.uniform(lo, hi))


def elements():
    values = [0.0, -0.0, 1.0, -1.0, 0.1, 1e-8, 3.4e38, -2.5, 1e8, 7.0] + [RNG.uniform(-1000, 1000) for _ in range(12)]
    values = [f32(v) for v in values]
    rows = []
    for i in range(30):
        ax, ay, b = values[i % len(values)], values[(i * 7 + 3) % len(values)], values[(i * 5 + 1) % len(values)]
        if b == 0:
            b = uniform(-10, 10)
        rows.append([ax, ay, b, ax + b, ay + b, ax - b, ay - b, ax * b, ay * b, ax / b, ay / b])
    return ["a.x", "a.y", "b", "add.x", "add.y", "sub.x", "sub.y", "mul.x", "mul.y", "div.x", "div.y"], rows


def polar2vector():
    cases = [(2, 90), (1, 0), (1, 180), (1, -90), (3, 45), (0, 30), (-2, 60), (10, 360), (5, 720.5), (1e-3, 1e-3),
             (1e6, -135)] + [(RNG.uniform(-100, 100), RNG.uniform(-720, 720)) for _ in range(20)]
    rows = []
    for r, phi in cases:
        r, phi = f32(r), f32(phi)
        rows.append([r, phi] + list(polar(deg2rad(phi), r)))
    return ["r", "phi", "vec.x", "vec.y"], rows


def vector2polar():
    cases = [(0, -1), (-1, 0), (0, 0), (3, 4), (1, 1), (-1, -1), (1e-20, 1e-20), (2e19, 2e19), (-0.0, -1.0),
             (-1.0, -0.0), (-1.0, 0.0)] + [(RNG.uniform(-50, 50), RNG.uniform(-50, 50)) for _ in range(20)]
    rows = []
    for x, y in cases:
        x, y = f32(x), f32(y)
        rows.append([x, y, norm(x, y), rad2deg(direction(x, y))])
    return ["vec.x", "vec.y", "r", "phi"], rows


def rotate():
    cases = [(1, 0, 90), (0, 0, 33), (1, 1, -45), (3, 4, 180), (-2, 5, 370), (-0.0, 0.0, 10)] + \
        [(RNG.uniform(-50, 50), RNG.uniform(-50, 50), RNG.uniform(-400, 400)) for _ in range(20)]
    rows = []
    for ax, ay, phi in cases:
        ax, ay, phi = f32(ax), f32(ay), f32(phi)
        turned = direction(ax, ay) + deg2rad(phi)
        rows.append([ax, ay, phi] + list(polar(turned, norm(ax, ay))))
    return ["a.x", "a.y", "phi", "b.x", "b.y"], rows


def dots():
    cases = [(1, 2, 3, 4), (0, 0, 5, 5), (1e8, 1, 1, 1), (-0.0, -0.0, 1, 1), (1e20, 1e20, 1e20, 1e20),
             (1e-30, -1e-30, 1e-30, 1e-30)] + [tuple(RNG.uniform(-100, 100) for _ in range(4)) for _ in range(20)]
    rows = []
    for ax, ay, bx, by in cases:
        ax, ay, bx, by = f32(ax), f32(ay), f32(bx), f32(by)
        rows.append([ax, ay, bx, by, dot(ax, ay, bx, by)])
    return ["a.x", "a.y", "b.x", "b.y", "dot"], rows


def sums():
    """Ten vectors added to (0, 0) in order; an eleventh minus the ten in order."""
    rows = []
    for case in range(12):
        vectors = [(f32(RNG.uniform(-1e4, 1e4) if case % 3 else RNG.choice([1e8, 1.0, -1.0, 0.1])),
                    uniform(-1, 1)) for _ in range(11)]
        sx, sy = f32(0.0), f32(0.0)
        for vx, vy in vectors[:10]:
            sx, sy = sx + vx, sy + vy
        dx, dy = vectors[10]
        for vx, vy in vectors[:10]:
            dx, dy = dx - vx, dy - vy
        rows.append([c for v in vectors for c in v] + [sx, sy, dx, dy])
    columns = []
    for i in range(1, 12):
        columns += ["v%d.x" % i, "v%d.y" % i]
    return columns + ["sum.x", "sum.y", "difference.x", "difference.y"], rows


if __name__ == "__main__":
    with np.errstate(all="ignore"):
        tables = {
            "elements.txt": elements(),
            "polar2vector.txt": polar2vector(),
            "vector2polar.txt": vector2polar(),
            "rotate.txt": rotate(),
            "dot.txt": dots(),
            "sums.txt": sums(),
        }
    sys.exit(main(tables))
