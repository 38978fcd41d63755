#!/usr/bin/env python3
"""Reference tables of the curve generator on its step-counter time base: the phase in numpy
float32 (the step number modulo the period), the curve value by interpolation in double and the
output as the float32 product of the amplitude and that value."""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../filter/tests/references"))
import blockmath  # noqa: E402
from reftables import f32, main  # noqa: E402

AMPLITUDES = {"ramp": 1, "line": 3, "late": -2, "zigzag": 100, "step": 7}


def curves():
    return ["curve", "x", "y"], [[name, x, y] for name, points in blockmath.CURVES.items() for x, y in points]


def phase(t, period):
    quotient = t / period
    return t - f32(math.trunc(float(quotient))) * period


def arbgenerator():
    rows = []
    for name, points in blockmath.CURVES.items():
        period = f32(points[-1][0] - points[0][0])
        amplitude = AMPLITUDES[name]
        for step in range(25):
            p = phase(f32(step), period)
            v = blockmath.linear(points, float(p))
            rows.append([name, amplitude, step, p, v, f32(amplitude) * f32(v)])
    return ["curve", "amplitude", "step", "phase", "v", "y"], rows


if __name__ == "__main__":
    with np.errstate(all="ignore"):
        tables = {"curves.txt": curves(), "arbgenerator.txt": arbgenerator()}
    sys.exit(main(tables))
