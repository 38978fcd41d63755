#!/usr/bin/env python3
"""Reference tables of the mean filter, scale and transfer function blocks: float steps in numpy
float32, double steps with the C library's functions, results rounded to float32."""
import os
import random
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import blockmath  # noqa: E402
from reftables import f32, main  # noqa: E402

RNG = random.Random(20261214)
E_FLOAT = float(f32(2.7182817))
DEGREE = f32(0.017453292)


def formula(func, x, a, b, c, d):
    if func == 0:
        return x
    if func == 1:
        return a
    if func == 2:
        return a * x + b
    if func == 3:
        return a / (x + b) + c
    if func == 4:
        return f32(float(a) * blockmath.pow(float(x + b), float(c)) + float(d))
    if func == 5:
        return f32(float(a) * blockmath.log(float(x + b)) + float(c))
    if func == 6:
        exponent = (x - a) * (b * f32(-4.0))
        return f32(1.0 / (1.0 + blockmath.pow(E_FLOAT, float(exponent))))
    if func in (7, 8, 9, 10):
        angle = b * x + c
        if func >= 9:
            angle = angle * DEGREE
        wave = blockmath.sin(float(angle)) if func in (7, 9) else blockmath.cos(float(angle))
        return f32(float(a) * wave + float(d))
    return f32(0.0)


def scale():
    cases = [(2, 3, 2, 1, 0, 0), (6, 0, 0, 1, 0, 0), (6, 1, 0, 1, 0, 0), (9, 90, 1, 1, 0, 0), (3, -1, 1, 1, 0, 0),
             (5, 0, 1, 0, 0, 0), (5, -1, 1, 0, 0, 0), (4, 2, 1, 0, 0.5, 1), (4, -8, 1, 0, 1.0 / 3, 0),
             (4, 0, 1, 0, -1, 0), (4, 7.5, 1, 0, 1, 0), (1, 123, 7, 0, 0, 0), (11, 5, 1, 1, 1, 1), (-1, 5, 1, 1, 1, 1),
             (0, -0.0, 1, 1, 1, 1), (6, 100, 0, 1, 0, 0), (6, -100, 0, 1, 0, 0), (10, 90, 2, 1, 0, 0.5),
             (7, 1, 1, 0.5, 0.25, 2), (2147483647, 1, 1, 1, 1, 1), (-2147483648, 1, 1, 1, 1, 1)]
    for func in range(-1, 12):
        cases += [(func,) + tuple(RNG.uniform(-20, 20) for _ in range(5)) for _ in range(8)]
    # Moderate operands where the rounding of the float steps shows in the result: positive bases
    # and arguments for the power and the logarithm, exponents of the logistic curve near its centre.
    for func in (4, 5):
        cases += [(func, RNG.uniform(0, 5), RNG.uniform(-3, 3), RNG.uniform(0, 2), RNG.uniform(-3, 3),
                   RNG.uniform(-3, 3)) for _ in range(12)]
    cases += [(6,) + tuple(RNG.uniform(-1.5, 1.5) for _ in range(5)) for _ in range(24)]
    rows = []
    for func, x, a, b, c, d in cases:
        x, a, b, c, d = f32(x), f32(a), f32(b), f32(c), f32(d)
        rows.append([func, x, a, b, c, d, formula(func, x, a, b, c, d)])
    return ["func", "x", "a", "b", "c", "d", "y"], rows


class MeanBuffer:
    """The moving-average ring: n slots of 0.0, a ring position and a running float32 sum."""

    def __init__(self, n):
        self.values = [f32(0.0)] * max(n, 1)
        self.index = 0
        self.total = f32(0.0)

    def resize(self, n):
        """Keeps the newest values in their order, new slots counting as the oldest; the sum anew."""
        n = max(n, 1)
        m = len(self.values)
        if n == m:
            return
        values = [f32(0.0)] * n
        total = f32(0.0)
        for age in range(n):
            value = self.values[(self.index - age) % m] if age < m else f32(0.0)
            values[n - 1 - age] = value
            total = f32(total + value)
        self.values = values
        self.index = n - 1
        self.total = total

    def add(self, x):
        n = len(self.values)
        self.index = (self.index + 1) % n
        self.total = self.total - self.values[self.index]
        self.values[self.index] = x
        self.total = self.total + x
        return self.total / f32(n)


def mean():
    """One run per block: "n" at construction, then each step's "x" and "n"."""
    runs = [(3, [(3, 3), (6, 3), (9, 3), (12, 3)]),
            (4, [(1, 4)] * 5),
            (2, [(5, 2), (7, 2), (1, 4), (2, 4), (3, 4), (4, 4)]),
            (5, [(1, 5), (2, 5), (3, 5), (4, 5), (5, 2), (6, 2), (7, 3)]),
            (0, [(2, 0), (4, -3), (8, 1), (16, 2)]),
            (-7, [(0.1, 3), (0.2, 3), (0.3, 3), (1e8, 3), (1, 3), (1, 3), (1, 3)])]
    for _ in range(3):
        n0 = RNG.randint(1, 8)
        runs.append((n0, [(RNG.uniform(-100, 100), RNG.choice([n0, n0, n0, RNG.randint(-1, 9)])) for _ in range(25)]))
    rows = []
    for run, (n0, steps) in enumerate(runs):
        buffer = MeanBuffer(n0)
        for x, n in steps:
            x = f32(x)
            buffer.resize(n)
            rows.append([run, n0, x, n, buffer.add(x)])
    return ["run", "n0", "x", "n", "y"], rows


def curves():
    return ["curve", "x", "y"], [[name, x, y] for name, points in blockmath.CURVES.items() for x, y in points]


def transferfunction():
    rows = []
    for name, points in blockmath.CURVES.items():
        xs = [-5.0, 0.0, 2.5, 20.0, points[0][0], points[-1][0], 1.0, 0.999999, 1.1, float("nan")]
        xs += [RNG.uniform(points[0][0] - 1, points[-1][0] + 1) for _ in range(8)]
        for x in xs:
            v = blockmath.linear(points, x)
            rows.append([name, x, v, f32(v)])
    return ["curve", "x", "v", "y"], rows


if __name__ == "__main__":
    with np.errstate(all="ignore"):
        tables = {
            "scale.txt": scale(),
            "mean.txt": mean(),
            "curves.txt": curves(),
            "transferfunction.txt": transferfunction(),
        }
    sys.exit(main(tables))
