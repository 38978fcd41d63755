#!/usr/bin/env python3
"""Checks a saved project file: every block and edge that a subprogram layout names is an element
of the model part with that md:id. Prints what it cannot resolve; exits 1 then, else 0."""
import sys
import xml.etree.ElementTree as ElementTree

MD = "{http://vantel.invalid/schema/model}"


def main(path):
    root = ElementTree.parse(path).getroot()
    layout = root.find(MD + "layout")
    if layout is None:
        print("no layout part")
        return 1
    ids = {}
    for child in root:
        if child is layout:
            continue
        for element in child.iter():
            identifier = element.get(MD + "id")
            if identifier is not None:
                ids.setdefault(element.tag, set()).add(identifier)
    units = ids.get(MD + "unit", set())
    edges = ids.get(MD + "edge", set())
    missing = []
    for sdf in layout.iter(MD + "sdf"):
        for unit in sdf.iter(MD + "unit"):
            if unit.get(MD + "unit") not in units:
                missing.append("unit " + str(unit.get(MD + "unit")))
        for net in sdf.iter(MD + "net"):
            for edge in net.iter(MD + "edge"):
                if edge.get(MD + "edge") not in edges:
                    missing.append("edge " + str(edge.get(MD + "edge")))
    for entry in missing:
        print("unresolved " + entry)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
