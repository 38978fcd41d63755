#!/usr/bin/env python3
"""Writes the routing scene corpus (JSON) used by the tests, the benchmark and the oracle check.

Blocks look like the editor's: an obstacle from (-31, -22) to (31, 18) around the position, inputs
at x -26 and outputs at x 26 (inside the obstacle), at y -12, 0 and 12. Lines leave outputs to the
right and enter inputs from the left. Run again to rewrite the files; the seed keeps them stable.
"""
import json
import os
import random
import sys

SETTINGS = {"parameters": {"4": 20, "6": 4, "7": 12, "8": 1}, "options": {"0": True, "2": True}}
PORT_YS = (-12, 0, 12)


def block(x, y):
    return (x - 31, y - 22, x + 31, y + 18)


class Scene:
    def __init__(self, name):
        self.name = name
        self.shapes = []
        self.positions = []
        self.lines = []

    def add_block(self, x, y):
        self.shapes.append(block(x, y))
        self.positions.append((x, y))
        return len(self.shapes) - 1

    def add_line(self, source, output, target, input_):
        sx, sy = self.positions[source]
        tx, ty = self.positions[target]
        self.lines.append((sx + 26, sy + PORT_YS[output], tx - 26, ty + PORT_YS[input_]))

    def write(self, folder, move=None):
        data = {
            "name": self.name,
            "settings": SETTINGS,
            "shapes": [{"id": i + 1, "x1": s[0], "y1": s[1], "x2": s[2], "y2": s[3]} for i, s in enumerate(self.shapes)],
            "lines": [{"id": len(self.shapes) + i + 1, "sx": l[0], "sy": l[1], "sdir": 8, "tx": l[2], "ty": l[3],
                       "tdir": 4} for i, l in enumerate(self.lines)],
        }
        if move:
            data["move"] = move
        with open(os.path.join(folder, self.name + ".json"), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")


def grid(name, blocks, lines, near, rng):
    scene = Scene(name)
    columns = max(1, int(round((blocks * 1.5) ** 0.5)))
    for i in range(blocks):
        c, r = i % columns, i // columns
        scene.add_block(c * 132 + 6 * rng.randint(-2, 2), r * 96 + 6 * rng.randint(-1, 1))
    taken = set()
    while len(scene.lines) < lines:
        s = rng.randrange(blocks)
        if near:
            sc, sr = s % columns, s // columns
            tc = sc + rng.choice((-2, -1, 1, 2))
            tr = sr + rng.choice((-1, 0, 1))
            if not (0 <= tc < columns) or tr < 0:
                continue
            t = tr * columns + tc
            if t >= blocks:
                continue
        else:
            t = rng.randrange(blocks)
            if t == s:
                continue
        key = (t, rng.randrange(3))
        if key in taken:
            continue
        taken.add(key)
        scene.add_line(s, rng.randrange(3), t, key[1])
    return scene


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20261214)

    s = Scene("single")
    a, b = s.add_block(0, 0), s.add_block(240, 36)
    s.add_line(a, 1, b, 0)
    s.write(folder)

    s = Scene("fanout4")
    src = s.add_block(0, 0)
    targets = [s.add_block(180, y) for y in (-192, -96, 0, 96)]
    for t in targets:
        s.add_line(src, 1, t, 1)
    s.write(folder)

    s = Scene("around")
    a, m, b = s.add_block(0, 0), s.add_block(150, 0), s.add_block(300, 0)
    s.add_line(a, 1, b, 1)
    s.add_line(a, 0, b, 2)
    s.write(folder)

    s = Scene("ends_inside")
    a, b = s.add_block(0, 0), s.add_block(18, 12)  # two overlapping blocks
    c = s.add_block(240, -60)
    s.add_line(a, 1, c, 0)
    s.add_line(b, 2, c, 2)
    s.add_line(c, 1, a, 0)
    s.write(folder)

    s = Scene("self_loop")
    a = s.add_block(0, 0)
    s.add_line(a, 1, a, 1)
    s.write(folder)

    s = Scene("behind")
    a, b = s.add_block(240, 0), s.add_block(0, 60)
    s.add_line(a, 1, b, 0)
    s.add_line(a, 2, b, 2)
    s.write(folder)

    grid("grid50_80", 50, 80, True, rng).write(folder)
    near = grid("grid200_300_near", 200, 300, True, rng)
    near.write(folder)
    near.name = "grid200_300_near_move"
    near.write(folder, move={"shape": 45, "dx": 18, "dy": 24})
    grid("grid200_300_random", 200, 300, False, rng).write(folder)
    grid("grid2000_3000_near", 2000, 3000, True, rng).write(folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus"))
