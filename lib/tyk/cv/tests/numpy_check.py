"""Checks image tools against numpy.

Each input line: operation, width, height, channels, then the hexadecimal
bytes of the input image(s) and of the result, rows without padding. The
operations are flip0, flip1, flip01, transpose and mean (two inputs).
"""
import sys

import numpy

failures = 0
for number, line in enumerate(sys.stdin, 1):
    fields = line.split()
    if not fields:
        continue
    op, width, height, channels = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    shape = (height, width, channels)
    a = numpy.frombuffer(bytes.fromhex(fields[4]), dtype=numpy.uint8).reshape(shape)
    if op == "mean":
        b = numpy.frombuffer(bytes.fromhex(fields[5]), dtype=numpy.uint8).reshape(shape)
        got = fields[6]
        expected = numpy.rint((a.astype(numpy.float64) + b) / 2).astype(numpy.uint8)
    elif op == "transpose":
        got = fields[5]
        expected = numpy.transpose(a, (1, 0, 2))
    else:
        got = fields[5]
        axes = {"flip0": (0,), "flip1": (1,), "flip01": (0, 1)}[op]
        expected = numpy.flip(a, axes)
    if numpy.ascontiguousarray(expected).tobytes().hex() != got:
        failures += 1
        print("line %d: %s of %dx%dx%d differs from numpy" % (number, op, width, height, channels))
print("%d lines, %d failures" % (number, failures))
sys.exit(1 if failures else 0)
