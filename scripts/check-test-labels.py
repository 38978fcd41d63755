#!/usr/bin/env python3
"""Checks the labels of a build tree's tests: every test carries the area label of the folder that
declares it (cmake/TestAreas.txt), and the README's table of labels names exactly the labels in use.

    scripts/check-test-labels.py BUILD_DIR [SOURCE_DIR]

SOURCE_DIR is the source tree the build tree was configured from (its cmake/TestAreas.txt and
README.md), this repository when left out. Prints each fault and exits with 1; prints a summary and
exits with 0 when all hold."""

import json
import os
import re
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROW = re.compile(r"^\| `([a-z]+)` \|")


def areas(source):
    table = []
    with open(os.path.join(source, "cmake", "TestAreas.txt")) as lines:
        for line in lines:
            words = line.split()
            if len(words) == 2 and not line.startswith("#"):
                table.append((words[0], words[1]))
    return table


def area_of(folder, table):
    best, length = None, -1
    for prefix, label in table:
        if (folder == prefix or folder.startswith(prefix + "/")) and len(prefix) > length:
            best, length = label, len(prefix)
    return best


def documented_labels(source):
    """The labels of the README's table under the heading "Test labels"."""
    labels, inside = set(), False
    with open(os.path.join(source, "README.md")) as readme:
        for line in readme:
            if line.startswith("#"):
                inside = line.strip().lstrip("#").strip() == "Test labels"
                continue
            match = ROW.match(line)
            if inside and match:
                labels.add(match.group(1))
    return labels


def declaring_folder(test, graph, build, source):
    """The folder, relative to the source root, whose list file declared the test: the root of its
    back trace (a test program's suites are declared by a file in the mirror of that folder in the
    build tree, which is also where it runs)."""
    if "backtrace" in test:
        node = graph["nodes"][test["backtrace"]]
        while "parent" in node:
            node = graph["nodes"][node["parent"]]
        folder = os.path.dirname(os.path.abspath(graph["files"][node["file"]]))
    else:
        # A suite of a test program, which runs in the build folder of its program's list file.
        folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), "")
    for root in (build, source):
        relative = os.path.relpath(folder, root)
        if not relative.startswith(".."):
            return relative
    return folder


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    source = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else SOURCE
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True, stdout=subprocess.PIPE,
                           universal_newlines=True).stdout
    listing = json.loads(shown)
    table = areas(source)
    faults, used = [], set()
    for test in listing["tests"]:
        if test["name"].endswith("_NOT_BUILT"):
            continue
        labels = set()
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = set(prop["value"])
        used |= labels
        folder = declaring_folder(test, listing["backtraceGraph"], build, source)
        area = area_of(folder, table)
        if area is None:
            faults.append("%s (declared in %s): no area for its folder in cmake/TestAreas.txt" % (test["name"], folder))
        elif area not in labels:
            faults.append("%s (declared in %s) lacks its area label %r (it has %s)" % (
                test["name"], folder, area, ", ".join(sorted(labels)) or "none"))
    documented = documented_labels(source)
    for label in sorted(used - documented):
        faults.append("the label %r is in use but not in the README's table \"Test labels\"" % label)
    for label in sorted(documented - used):
        faults.append("the README's table \"Test labels\" names %r, which no test carries" % label)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("%d tests, each with its area label; %d labels, each in the README" % (len(listing["tests"]), len(used)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
