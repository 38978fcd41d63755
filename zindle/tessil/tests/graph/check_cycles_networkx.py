"""Compares the cycles of random graphs with those networkx finds.

Usage: check_cycles_networkx.py TOOL
TOOL prints graphs with self-loops and parallel edges and the cycles it found;
each networkx cycle is rotated to start at its smallest index.
"""
import subprocess
import sys

import networkx


def blocks(lines):
    block = None
    for line in lines:
        kind, *numbers = line.split()
        numbers = tuple(int(n) for n in numbers)
        if kind == "graph":
            if block:
                yield block
            block = {"vertices": numbers, "edges": [], "cycles": set()}
        elif kind == "edge":
            block["edges"].append(numbers)
        elif kind == "cycle":
            block["cycles"].add(numbers)
    if block:
        yield block


def rotated(cycle):
    start = cycle.index(min(cycle))
    return tuple(cycle[start:] + cycle[:start])


def main():
    tool = sys.argv[1]
    failures = 0
    graphs = 0
    for seed in (1, 2, 3):
        output = subprocess.run([tool, "cycles", "200", str(seed)], check=True, capture_output=True, text=True).stdout
        for block in blocks(output.splitlines()):
            graphs += 1
            graph = networkx.DiGraph()
            graph.add_nodes_from(block["vertices"])
            graph.add_edges_from(block["edges"])
            expected = {rotated(list(c)) for c in networkx.simple_cycles(graph)}
            if expected != block["cycles"]:
                failures += 1
                print("graph", block["vertices"], "edges", block["edges"])
                print("  missing", sorted(expected - block["cycles"]))
                print("  extra  ", sorted(block["cycles"] - expected))
    print(f"{graphs} graphs, {failures} differ")
    return 1 if failures or graphs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
