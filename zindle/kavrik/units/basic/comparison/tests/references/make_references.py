#!/usr/bin/env python3
"""Reference table of the comparison blocks: the difference and its magnitude in numpy float32,
the orderings on float32 operands."""
import sys

import numpy as np

from reftables import f32, main

NAN = float("nan")
INF = float("inf")
TOLERANCE = f32(2.0 ** -22)
RNG = np.random.default_rng(20261214)


def comparisons():
    cases = [
        (1.0, 1.0000001), (0.0, 2.384185791015625e-07), (2.384185791015625e-07, 0.0),
        (0.0, 2.3841856e-07), (1000000.0, 1000000.0625), (1.0, 1.0), (0.0, -0.0), (-0.0, 0.0),
        (NAN, 1.0), (1.0, NAN), (NAN, NAN), (INF, INF), (-INF, INF), (INF, 3.4e38),
        (1.0e-45, 0.0), (-1.0e-45, 1.0e-45), (3.0, 2.0), (2.0, 3.0), (-1.0, -1.0),
        (0.1, 0.1 + 1.0e-7), (0.5, 0.5 + 2.0 ** -23), (0.5, 0.5 + 2.0 ** -22), (0.5, 0.5 - 2.0 ** -24),
        (16777216.0, 16777217.0),
    ]
    cases += [tuple(r) for r in RNG.uniform(-10, 10, (10, 2))]
    near = RNG.uniform(-1, 1, 10)
    cases += [(v, v + d) for v, d in zip(near, RNG.uniform(-4e-7, 4e-7, 10))]
    rows = []
    with np.errstate(all="ignore"):
        for a, b in cases:
            a, b = f32(a), f32(b)
            distance = np.abs(f32(a - b))
            rows.append([a, b, bool(distance < TOLERANCE), bool(distance >= TOLERANCE), bool(a > b),
                         bool(a >= b), bool(a < b), bool(a <= b)])
    return ["op1", "op2", "eq", "ineq", "gr", "greq", "ls", "lseq"], rows


if __name__ == "__main__":
    sys.exit(main({"comparisons.txt": comparisons()}))
