#!/usr/bin/python3
"""Prints the transitive closure of the conversions in a fixture, one "from to" pair per line.

Conversions naming a type that the catalogue file does not declare are skipped, as the checker
skips them. Written independently of the C++ checker, to compare against it.
"""
import sys
import xml.etree.ElementTree as ET

TYPES = "{http://vantel.invalid/schema/types}"


def main(catalogue_path, conversions_path):
    declared = {t.get(TYPES + "id") for t in ET.parse(catalogue_path).iter(TYPES + "type")}
    edges = {}
    for conv in ET.parse(conversions_path).getroot().findall(TYPES + "conv"):
        source, target = conv.get(TYPES + "from"), conv.get(TYPES + "to")
        if source in declared and target in declared:
            edges.setdefault(source, set()).add(target)
    for source in sorted(edges):
        reached, todo = set(), list(edges[source])
        while todo:
            node = todo.pop()
            if node not in reached:
                reached.add(node)
                todo.extend(edges.get(node, ()))
        for target in sorted(reached):
            print(source, target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
