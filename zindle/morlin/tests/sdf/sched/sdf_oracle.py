#!/usr/bin/python3
"""Checks the diagram scheduler's answers on exported graphs against independent computations.

Repetitions: the null space of the topology matrix (sympy) of every weakly connected part
(networkx), scaled to the smallest positive whole numbers. Existence of a schedule: a greedy
token simulation that fires any unit that can fire until none can. A reported firing list is
replayed: no edge may run short, every unit fires its count, every edge ends at its delay.
Delays: whether an elementary cycle through two units carries no delay (networkx simple_cycles
over the edges whose smallest parallel delay is 0), and which delayed edges lie on no cycle
(reachability from the edge's target back to its source).
Schedule trees (blocks marked "trees"): the nested loop schedule, unrolled, must exist exactly
when the graph is schedulable and replay like a firing list.
Prints one line per disagreement and exits non-zero when there is any.
"""
import sys
from functools import reduce
from math import gcd

import networkx as nx
import sympy


def repetitions(n, edges):
    graph = nx.MultiDiGraph()
    graph.add_nodes_from(range(n))
    for u, v, _p, _c, _d in edges:
        graph.add_edge(u, v)
    counts = [0] * n
    for part in nx.weakly_connected_components(graph):
        members = sorted(part)
        column = {m: i for i, m in enumerate(members)}
        rows = []
        for u, v, p, c, _d in edges:
            if u in part:
                row = [0] * len(members)
                row[column[u]] += p
                row[column[v]] -= c
                rows.append(row)
        if not rows:
            rows = [[0] * len(members)]
        space = sympy.Matrix(rows).nullspace()
        if len(space) != 1:
            return None
        vector = space[0]
        scale = reduce(sympy.ilcm, [sympy.fraction(x)[1] for x in vector], 1)
        whole = [int(x * scale) for x in vector]
        if all(x < 0 for x in whole):
            whole = [-x for x in whole]
        if any(x <= 0 for x in whole):
            return None
        common = reduce(gcd, whole)
        for m, x in zip(members, whole):
            counts[m] = x // common
    return counts


def live(n, edges, counts):
    tokens = [d for (_u, _v, _p, _c, d) in edges]
    fired = [0] * n
    progress = True
    while progress:
        progress = False
        for unit in range(n):
            if fired[unit] < counts[unit] and all(
                tokens[i] >= e[3] for i, e in enumerate(edges) if e[1] == unit
            ):
                for i, e in enumerate(edges):
                    if e[1] == unit:
                        tokens[i] -= e[3]
                for i, e in enumerate(edges):
                    if e[0] == unit:
                        tokens[i] += e[2]
                fired[unit] += 1
                progress = True
    return fired == counts


def replay(n, edges, counts, firings):
    tokens = [d for (_u, _v, _p, _c, d) in edges]
    fired = [0] * n
    for unit, times in firings:
        for _ in range(times):
            for i, e in enumerate(edges):
                if e[1] == unit:
                    tokens[i] -= e[3]
                    if tokens[i] < 0:
                        return "edge %d runs short" % i
            for i, e in enumerate(edges):
                if e[0] == unit:
                    tokens[i] += e[2]
            fired[unit] += 1
    if fired != counts:
        return "fired %s, expected %s" % (fired, counts)
    if tokens != [e[4] for e in edges]:
        return "tokens end at %s" % tokens
    return None


def needs_delay(n, edges, a, b):
    if a == b:
        return 1
    free = nx.DiGraph()
    free.add_nodes_from(range(n))
    smallest = {}
    for u, v, _p, _c, d in edges:
        if u != v:
            smallest[(u, v)] = min(d, smallest.get((u, v), d))
    free.add_edges_from(pair for pair, d in smallest.items() if d == 0)
    return int(any(a in cycle and b in cycle for cycle in nx.simple_cycles(free)))


def unneeded(n, edges):
    graph = nx.MultiDiGraph()
    graph.add_nodes_from(range(n))
    graph.add_edges_from((u, v) for u, v, _p, _c, _d in edges)
    return [i for i, (u, v, _p, _c, d) in enumerate(edges) if d != 0 and not nx.has_path(graph, v, u)]


def main(path):
    failures = 0
    checked = 0
    kinds = {"scheduled": 0, "inconsistent": 0, "deadlocked": 0}
    with open(path) as f:
        blocks = f.read().split("end\n")
    for number, block in enumerate(b for b in blocks if b.strip()):
        n, edges, reported, firings, loops, delay, spare = 0, [], None, None, None, None, None
        for line in block.splitlines():
            words = line.split()
            if words[0] == "graph":
                n = int(words[1])
            elif words[0] == "edge":
                edges.append(tuple(int(w) for w in words[1:]))
            elif words[0] == "reps":
                reported = [int(w) for w in words[1:]]
            elif words[0] == "firings":
                firings = [tuple(int(x) for x in w.split(":")) for w in words[1:]]
            elif words[0] == "loops":
                loops = [tuple(int(x) for x in w.split(":")) for w in words[1:]]
            elif words[0] == "delay":
                delay = tuple(int(w) for w in words[1:])
            elif words[0] == "unneeded":
                spare = [int(w) for w in words[1:]]
        checked += 1
        if delay is not None and needs_delay(n, edges, delay[0], delay[1]) != delay[2]:
            print("graph %d: delay between %d and %d: %d" % (number, delay[0], delay[1], delay[2]))
            failures += 1
        if spare is not None and spare != unneeded(n, edges):
            print("graph %d: unneeded delays %s, oracle %s" % (number, spare, unneeded(n, edges)))
            failures += 1
        counts = repetitions(n, edges)
        if counts != reported:
            print("graph %d: repetitions %s, oracle %s" % (number, reported, counts))
            failures += 1
            continue
        schedulable = counts is not None and live(n, edges, counts)
        kinds["scheduled" if schedulable else "inconsistent" if counts is None else "deadlocked"] += 1
        checks = [("scheduled", "firing list", firings)]
        if "trees" in block.split():
            checks.append(("loop-scheduled", "unrolled loop schedule", loops))
        for what, name, listed in checks:
            if schedulable != (listed is not None):
                print("graph %d: %s %s, oracle %s" % (number, what, listed is not None, schedulable))
                failures += 1
            elif listed is not None:
                problem = replay(n, edges, counts, listed)
                if problem:
                    print("graph %d: %s: %s" % (number, name, problem))
                    failures += 1
    print("checked %d graphs (%s), %d disagreements" % (
        checked, ", ".join("%d %s" % (kinds[k], k) for k in sorted(kinds)), failures), file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
