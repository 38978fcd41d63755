#!/usr/bin/env python3
"""Reference tables of the arithmetic blocks: numpy float32 in the blocks' order of operations,
Python integers for the remainder."""
import sys

import numpy as np

from reftables import f32, main

NAN = float("nan")
INF = float("inf")
RNG = np.random.default_rng(20261213)


def operands(count, rows, scale):
    return [list(RNG.uniform(-scale, scale, count).astype(np.float32)) for _ in range(rows)]


def fold(cases, start, operation):
    """Rows of the operands followed by the result of folding them from `start(values)`."""
    rows = []
    with np.errstate(all="ignore"):
        for case in cases:
            values = [f32(v) for v in case]
            result, rest = start(values)
            for v in rest:
                result = f32(operation(result, v))
            rows.append(values + [result])
    return rows


TEN = ["%d" % i for i in range(1, 11)]


def addition():
    cases = [
        [1.5, 2.25] + [0.0] * 8,
        [1.0e8] + [1.0] * 9,
        [1.0] * 9 + [1.0e8],
        [0.1] * 10,
        [-0.0] * 10,
        [NAN] + [1.0] * 9,
        [INF, -INF] + [0.0] * 8,
        [3.4e38, 3.4e38] + [0.0] * 8,
        [16777216.0, 1.0, 1.0] + [0.0] * 7,
    ] + operands(10, 12, 1000.0)
    rows = fold(cases, lambda v: (f32(0.0), v), lambda a, b: a + b)
    return ["s" + n for n in TEN] + ["sum"], rows


def subtraction():
    cases = [
        [10.0, 1.0, 2.0] + [0.0] * 8,
        [1.0e8] + [1.0] * 10,
        [0.0] + [-0.0] * 10,
        [-0.0] + [0.0] * 10,
        [1.0, NAN] + [0.0] * 9,
        [INF, INF] + [0.0] * 9,
        [-3.4e38, 3.4e38] + [0.0] * 9,
        [0.3] + [0.1] * 3 + [0.0] * 7,
    ] + operands(11, 12, 1000.0)
    rows = fold(cases, lambda v: (v[0], v[1:]), lambda a, b: a - b)
    return ["minuend"] + TEN + ["difference"], rows


def multiplication():
    cases = [
        [2.0, 3.0] + [1.0] * 8,
        [0.1] * 10,
        [1.0e10, 1.0e10, 1.0e-10, 1.0e-10] + [1.0] * 6,
        [1.0e-30, 1.0e-30, 1.0e30, 1.0e30] + [1.0] * 6,
        [-0.0] + [1.0] * 9,
        [INF, 0.0] + [1.0] * 8,
        [NAN] + [1.0] * 9,
        [-1.0] * 10,
        [1.0] * 9 + [0.0],
    ] + operands(10, 12, 4.0)
    rows = fold(cases, lambda v: (f32(1.0), v), lambda a, b: a * b)
    return ["f" + n for n in TEN] + ["product"], rows


def division():
    cases = [(1.0, 2.0), (1.0, 3.0), (-7.5, 2.5), (0.0, 0.0), (-0.0, 0.0), (0.0, -0.0), (-0.0, -0.0),
             (1.0, NAN), (NAN, 2.0), (0.0, 5.0), (-0.0, 5.0), (1.0, INF), (INF, 2.0), (1.0, 1.0e-45),
             (3.4e38, 0.5), (1.0e-38, 1.0e10), (2.0, -0.5)]
    cases += [tuple(r) for r in operands(2, 12, 100.0)]
    rows = []
    with np.errstate(all="ignore"):
        for a, b in cases:
            a, b = f32(a), f32(b)
            q = f32(a / b) if b != 0 else f32(0.0)
            rows.append([a, b, q])
    return ["dividend", "divisor", "quotient"], rows


def truncated_remainder(a, b):
    r = abs(a) % abs(b)
    return -r if a < 0 else r


def modulo():
    cases = [(7, 2), (-7, 2), (7, -2), (-7, -2), (0, 5), (5, 1), (5, -1), (-2147483648, -1), (-2147483648, 1),
             (-2147483648, 2), (-2147483648, 3), (-2147483648, 2147483647), (2147483647, -2147483648),
             (2147483647, 2), (3, 7), (-3, 7), (1, -2147483648)]
    cases += [(int(a), int(b)) for a, b in RNG.integers(-1000000, 1000000, size=(12, 2)) if b != 0]
    return ["dividend", "divisor", "remainder"], [[a, b, truncated_remainder(a, b)] for a, b in cases]


def absolute():
    cases = [1.5, -1.5, 0.0, -0.0, INF, -INF, NAN, -3.4e38, 1.0e-45, -1.0e-45] + list(RNG.uniform(-50, 50, 8))
    return ["in", "abs"], [[f32(v), np.abs(f32(v))] for v in cases]


def extremes(keep):
    cases = [
        [3.0, 1.0, 2.0] + [5.0] * 7,
        [NAN] + [1.0] * 9,
        [1.0, NAN] + [0.5] * 8,
        [1.0] + [NAN] * 9,
        [2.0] * 10,
        [0.0, -0.0] + [0.0] * 8,
        [-0.0, 0.0] + [-0.0] * 8,
        # Equal zeros of the other sign are never taken.
        [0.0, -0.0] + [5.0] * 8,
        [-0.0, 0.0] + [5.0] * 8,
        [0.0, -0.0] + [-5.0] * 8,
        [-0.0, 0.0] + [-5.0] * 8,
        [INF, -INF] + [0.0] * 8,
        [-1.0, -2.0, -3.0, -4.0, -5.0, -6.0, -7.0, -8.0, -9.0, -10.0],
    ] + operands(10, 12, 1000.0)
    rows = fold(cases, lambda v: (v[0], v[1:]), lambda running, v: v if keep(running, v) else running)
    return rows


def minimum():
    return TEN + ["min"], extremes(lambda running, v: running > v)


def maximum():
    return TEN + ["max"], extremes(lambda running, v: v > running)


if __name__ == "__main__":
    sys.exit(main({
        "addition.txt": addition(),
        "subtraction.txt": subtraction(),
        "multiplication.txt": multiplication(),
        "division.txt": division(),
        "modulo.txt": modulo(),
        "absolutevalue.txt": absolute(),
        "minimum.txt": minimum(),
        "maximum.txt": maximum(),
    }))
