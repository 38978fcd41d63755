"""Writes and checks the reference tables of the block tests.

A family's references/make_references.py builds its tables as {file name: (columns, rows)} and
calls main(tables). "--write DIR" writes them; "--check DIR" compares them with the files there
and fails on any difference, so the tables in the tree stay what numpy and Python compute.
"""
import math
import os
import sys

import numpy as np

HEADER = "# Written by make_references.py; do not edit.\n"


def field(value):
    """A value as the C++ reader reads it back exactly."""
    if isinstance(value, (bool, np.bool_)):
        return "true" if value else "false"
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        v = float(value)
        if math.isnan(v):
            return "nan"
        if math.isinf(v):
            return "inf" if v > 0 else "-inf"
        return repr(v)
    text = str(value)
    if not text or any(c.isspace() for c in text):
        raise ValueError("field %r has blanks" % text)
    return text


def render(columns, rows):
    lines = [HEADER, " ".join(columns) + "\n"]
    for row in rows:
        if len(row) != len(columns):
            raise ValueError("row %r does not match %r" % (row, columns))
        lines.append(" ".join(field(v) for v in row) + "\n")
    return "".join(lines)


def main(tables, argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) != 2 or argv[0] not in ("--write", "--check"):
        sys.stderr.write("usage: make_references.py --write|--check FOLDER\n")
        return 2
    mode, folder = argv
    failed = False
    for name, (columns, rows) in sorted(tables.items()):
        text = render(columns, rows)
        path = os.path.join(folder, name)
        if mode == "--write":
            with open(path, "w") as out:
                out.write(text)
            continue
        try:
            with open(path) as existing:
                same = existing.read() == text
        except OSError:
            same = False
        if not same:
            sys.stderr.write("%s differs from what make_references.py computes\n" % path)
            failed = True
    return 1 if failed else 0


def f32(x):
    return np.float32(x)
