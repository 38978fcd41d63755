"""Compares linear approximations with numpy.interp.

Each input line is a JSON object: xp and fp (the curve, strictly ascending in
x), x (the queries) and y (the values linearapproximator gave), numbers as
texts with full precision.
"""
import json
import sys

import numpy

failures = 0
for number, line in enumerate(sys.stdin, 1):
    if not line.strip():
        continue
    case = json.loads(line)
    xp = numpy.array([float(v) for v in case["xp"]])
    fp = numpy.array([float(v) for v in case["fp"]])
    x = numpy.array([float(v) for v in case["x"]])
    y = numpy.array([float(v) for v in case["y"]])
    expected = numpy.interp(x, xp, fp)
    tolerance = 1e-9 * numpy.maximum(1.0, numpy.abs(expected))
    bad = numpy.nonzero(numpy.abs(expected - y) > tolerance)[0]
    for i in bad:
        failures += 1
        print("curve %d, x = %r: numpy %r, approximator %r" % (number, x[i], expected[i], y[i]))
sys.exit(1 if failures else 0)
