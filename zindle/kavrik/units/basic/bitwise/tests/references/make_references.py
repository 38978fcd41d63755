#!/usr/bin/env python3
"""Reference tables of the bitwise blocks: Python's unbounded integers reduced to 32-bit two's
complement, over pairs of edge values."""
import sys

from reftables import main

VALUES = [0, 1, -1, 2, 6, -8, 31, 32, 33, -5, 0x55555555, 0x7FFFFFFF, -0x80000000, 0x12345678]


def signed(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x & 0x80000000 else x


def binary(first, second, op):
    return [first, second, "result"], [[a, b, signed(op(a, b))] for a in VALUES for b in VALUES]


def test_bit(bit, value):
    return (value >> (max(bit, 0) & 31)) & 1


if __name__ == "__main__":
    sys.exit(main({
        "and.txt": binary("op1", "op2", lambda a, b: a & b),
        "or.txt": binary("op1", "op2", lambda a, b: a | b),
        "exclusiveor.txt": binary("op1", "op2", lambda a, b: a ^ b),
        "not.txt": (["operand", "result"], [[a, signed(~a)] for a in VALUES]),
        "shiftleft.txt": binary("input", "shift", lambda a, b: a << (b & 31)),
        "shiftright.txt": binary("input", "shift", lambda a, b: a >> (b & 31)),
        "test.txt": binary("bit", "input", lambda bit, value: test_bit(bit, value)),
    }))
