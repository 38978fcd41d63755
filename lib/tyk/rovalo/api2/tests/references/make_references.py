#!/usr/bin/python3
"""Writes (or with --check compares) the omnidrive kinematics table in float32 and float64 as the
drive model computes it: double arithmetic, results stored as float32."""
import sys

import numpy as np

TWO_PI = float(np.float32(2 * np.pi))


def project(rb, rw, gear, vx, vy, omega):
    k = 60.0 * gear / (TWO_PI * rw)
    w = rb * float(omega)
    vx, vy = float(vx), float(vy)
    m1 = np.float32((-0.8660254037844386 * vx + 0.5 * vy + w) * k)
    m2 = np.float32((-1.0 * vy + w) * k)
    m3 = np.float32((0.8660254037844386 * vx + 0.5 * vy + w) * k)
    return m1, m2, m3


def unproject(rb, rw, gear, m1, m2, m3):
    k = 60.0 * gear / (TWO_PI * rw)
    m1, m2, m3 = float(m1), float(m2), float(m3)
    vx = np.float32((m3 - m1) / 1.7320508075688772 / k)
    vy = np.float32(0.6666666666666666 * (0.5 * (m3 - m1) + m1 - m2) / k)
    omega = np.float32((m2 / k + float(vy)) / rb)
    return vx, vy, omega


def table():
    rows = ["# rb rw gear vx vy omega m1 m2 m3 vx' vy' omega'"]
    layouts = [(0.132, 0.04, 16.0), (0.125, 0.04, 16.0), (0.2, 0.06, 32.0)]
    velocities = [(0.0, 0.0, 0.0), (0.3, 0.0, 0.0), (0.0, -0.25, 0.0), (0.0, 0.0, 1.5),
                  (0.1, 0.2, -0.7), (-0.45, 0.05, 0.33)]
    for rb, rw, gear in layouts:
        for vx, vy, omega in velocities:
            vx, vy, omega = np.float32(vx), np.float32(vy), np.float32(omega)
            m = project(rb, rw, gear, vx, vy, omega)
            back = unproject(rb, rw, gear, *m)
            rows.append(" ".join(repr(float(x)) for x in (rb, rw, gear, vx, vy, omega, *m, *back)))
    return "\n".join(rows) + "\n"


def main():
    folder = sys.argv[-1]
    path = folder + "/omnidrive.txt"
    text = table()
    if "--check" in sys.argv:
        with open(path) as f:
            if f.read() != text:
                print("omnidrive.txt differs from what numpy computes")
                return 1
        return 0
    with open(path, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
