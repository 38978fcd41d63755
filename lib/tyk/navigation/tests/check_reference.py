#!/usr/bin/python3
"""Compares the rotations, intersections and detours printed by the reference dump program with
double-precision references (scipy for rotations, numpy for the plane geometry).

Usage: check_reference.py DUMP_PROGRAM
Cases that sit on a decision boundary (tangent lines, hits at segment ends, an arc angle that is a
whole number of steps) are skipped: there float and double may rightly decide differently."""

import json
import math
import subprocess
import sys

import numpy as np
from scipy.spatial.transform import Rotation

failures = []
checked = {}


def fail(kind, case, message):
    failures.append(f"{kind}: {message}\n    {json.dumps(case)}")


def count(kind):
    checked[kind] = checked.get(kind, 0) + 1


def check_euler(case):
    a, b, c = case["abc"]
    reference = Rotation.from_euler("YZX", [a, b, c])
    q = np.array(case["q"])
    r = reference.as_quat()
    if min(np.abs(q - r).max(), np.abs(q + r).max()) > 1e-5:
        fail("euler", case, f"quaternion {q} differs from {r}")
    angle, x, y, z = case["axisangle"]
    if abs(angle - math.pi) < 1e-3:
        return  # a half turn has two equally valid rotation vectors
    axis = np.array([x, y, z])
    ours = axis * angle if angle <= math.pi else -axis * (2 * math.pi - angle)
    if np.abs(ours - reference.as_rotvec()).max() > 2e-4:
        fail("euler", case, f"rotation vector {ours} differs from {reference.as_rotvec()}")
    count("euler")


def line_circle(p, d, c, r):
    """Parameters t of p + t*d on the circle, ascending, and the half chord length."""
    A = d @ d
    B = 2 * d @ (p - c)
    C = (p - c) @ (p - c) - r * r
    disc = B * B - 4 * A * C
    if disc < 0:
        return [], -math.sqrt(-disc) / (2 * A) * math.sqrt(A)
    root = math.sqrt(disc)
    return [(-B - root) / (2 * A), (-B + root) / (2 * A)], root / (2 * A) * math.sqrt(A)


def close(u, v, tolerance):
    return np.abs(np.asarray(u) - np.asarray(v)).max() <= tolerance


def check_line(case):
    p, d, c = (np.array(case[k], dtype=float) for k in ("p", "d", "c"))
    ts, half_chord = line_circle(p, d, c, case["r"])
    if abs(half_chord) < 1.0:
        return
    if case["n"] != len(ts):
        fail("line", case, f"{case['n']} points, expected {len(ts)}")
    elif ts and not (close(case["s1"], p + ts[0] * d, 2e-3) and close(case["s2"], p + ts[1] * d, 2e-3)):
        fail("line", case, f"points differ from {p + ts[0] * d} and {p + ts[1] * d}")
    count("line")


def check_segment(case):
    a, b, c = (np.array(case[k], dtype=float) for k in ("a", "b", "c"))
    length = np.linalg.norm(b - a)
    d = (b - a) / length
    ts, half_chord = line_circle(a, d, c, case["r"])
    if abs(half_chord) < 1.0 or any(abs(t) < 1e-2 or abs(t - length) < 1e-2 for t in ts):
        return
    hits = [a + t * d for t in ts if 0 <= t <= length]
    if case["n"] != len(hits):
        fail("segment", case, f"{case['n']} points, expected {len(hits)}")
    elif hits and not (close(case["s1"], hits[0], 2e-3) and close(case["s2"], hits[-1], 2e-3)):
        fail("segment", case, f"points differ from {hits}")
    count("segment")


def check_lineline(case):
    p1, d1, p2, d2 = (np.array(case[k], dtype=float) for k in ("p1", "d1", "p2", "d2"))
    det = d1[0] * d2[1] - d1[1] * d2[0]
    if abs(det) < 1e-2 * np.linalg.norm(d1) * np.linalg.norm(d2):
        return
    t = np.linalg.solve(np.column_stack([d1, -d2]), p2 - p1)[0]
    expected = p1 + t * d1
    if not case["ok"]:
        fail("lineline", case, "no intersection reported")
    elif not close(case["x"], expected, 1e-5 * max(1.0, np.abs(expected).max()) + 2e-3):
        fail("lineline", case, f"point differs from {expected}")
    count("lineline")


def signed_angle(u, v):
    return math.atan2(u[0] * v[1] - u[1] * v[0], u @ v)


def reference_detour(case):
    """The detour of a two-pose path whose ends lie outside the circle, or None near a boundary."""
    p0, p1 = (np.array(x, dtype=float) for x in case["path"])
    c = np.array(case["obstacle"], dtype=float)
    r, step = case["r"], case["step"]
    if min(np.linalg.norm(p0 - c), np.linalg.norm(p1 - c)) < r + 1.0:
        return None
    length = np.linalg.norm(p1 - p0)
    d = (p1 - p0) / length
    ts, half_chord = line_circle(p0, d, c, r)
    if abs(half_chord) < 1.0:
        return None
    if not ts or ts[0] < 0 or ts[1] > length:
        return [p0, p1]
    entry, exit_ = p0 + ts[0] * d, p0 + ts[1] * d
    angle = signed_angle(entry - c, exit_ - c)
    ratio = abs(angle) / step
    if abs(ratio - round(ratio)) < 1e-3 or math.pi - abs(angle) < 1e-3:
        return None
    if abs(angle) <= step:
        return [p0, p1]
    segments = math.ceil(ratio)
    phi = math.atan2(*(entry - c)[::-1])
    arc = [c + r * np.array([math.cos(phi + k * angle / segments), math.sin(phi + k * angle / segments)])
           for k in range(segments + 1)]
    return [p0] + arc + [p1]


def check_avoid(case):
    c = np.array(case["obstacle"], dtype=float)
    r = case["r"]
    given = [np.array(x, dtype=float) for x in case["path"]]
    result = [np.array(x, dtype=float) for x in case["result"]]
    for point in result:
        if any(close(point, g, 1e-6) for g in given):
            continue
        if abs(np.linalg.norm(point - c) - r) > 1e-3:
            fail("avoid", case, f"inserted point {point} lies {np.linalg.norm(point - c) - r} mm off the circle")
    if len(given) == 2:
        expected = reference_detour(case)
        if expected is None:
            return
        if len(expected) != len(result):
            fail("avoid", case, f"{len(result)} poses, expected {len(expected)}")
        elif not all(close(e, x, 1e-2) for e, x in zip(expected, result)):
            fail("avoid", case, f"poses differ from {[list(e) for e in expected]}")
        count("avoid reference")
    count("avoid")


def main():
    output = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    checks = {"euler": check_euler, "line": check_line, "segment": check_segment, "lineline": check_lineline,
              "avoid": check_avoid}
    for line in output.splitlines():
        case = json.loads(line)
        checks[case["kind"]](case)
    print("checked:", ", ".join(f"{n} {k}" for k, n in sorted(checked.items())))
    minimum = {"euler": 500, "line": 100, "segment": 100, "lineline": 200, "avoid": 150, "avoid reference": 60}
    for kind, least in minimum.items():
        if checked.get(kind, 0) < least:
            failures.append(f"only {checked.get(kind, 0)} {kind} cases checked, expected at least {least}")
    for message in failures:
        print("FAIL", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
