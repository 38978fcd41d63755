"""Double-precision functions of the C library and the curve interpolation, shared by the
reference scripts of the vector, generator and filter blocks.

The C library's functions are called through ctypes, so that special values (a logarithm of 0, a
power of 0 to a negative exponent, sine of infinity) behave as they do for the blocks rather than
raising as Python's math module does."""
import ctypes

_libm = ctypes.CDLL("libm.so.6")
for _name, _arity in (("sin", 1), ("cos", 1), ("log", 1), ("sqrt", 1), ("atan2", 2), ("pow", 2)):
    _function = getattr(_libm, _name)
    _function.restype = ctypes.c_double
    _function.argtypes = [ctypes.c_double] * _arity

sin = _libm.sin
cos = _libm.cos
log = _libm.log
sqrt = _libm.sqrt
atan2 = _libm.atan2
pow = _libm.pow


def linear(points, x):
    """Piecewise-linear interpolation in double over (x, y) pairs of ascending x: the first y left
    of the curve, the last y at and right of its end, 0.0 for no points; where several points share
    an x, the last of them counts."""
    if not points:
        return 0.0
    if points[0][0] > x:
        return points[0][1]
    result = 0.0
    for i, (px, py) in enumerate(points):
        if not px <= x:
            continue
        if i + 1 == len(points):
            result = py
        elif points[i + 1][0] > x:
            qx, qy = points[i + 1]
            dx = qx - px
            result = py if dx == 0.0 else py + (x - px) * (qy - py) / dx
    return result


# Curves of the generator and transfer function tables.
CURVES = {
    "ramp": [(0.0, 0.0), (10.0, 1.0)],
    "line": [(0.0, 0.0), (10.0, 100.0)],
    "late": [(2.0, 0.5), (4.0, 1.5), (8.0, -1.0)],
    "zigzag": [(0.0, 0.0), (0.3, 1.7), (1.1, -2.25), (2.0, 0.1), (3.7, 3.3), (5.0, 0.0)],
    "step": [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (2.0, 1.0)],
}
