#!/usr/bin/env python3
"""Checks a mesh graph export against a graph built here from the same cell states.

usage: mesh_graph_check.py <states file> <edge list> <cell size>

The states file holds one line per row, one digit per column (1 free, 2 margin,
4 blocked). The graph here has a node per cell not in state 2 or 4, an edge to each of
its eight neighbours that is a node too, a diagonal left out when a cell beside it is
blocked, and the distance between the cell centres as weight. The edge list holds
"u v weight" lines, nodes numbered row * columns + column. Prints what differs and
exits 1, else prints the number of edges and searches compared."""
import math
import sys

import networkx as nx


def own_graph(states, size):
    rows, cols = len(states), len(states[0])
    graph = nx.DiGraph()
    for r in range(rows):
        for c in range(cols):
            if states[r][c] in "24":
                continue
            graph.add_node(r * cols + c)
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    if dr == 0 and dc == 0:
                        continue
                    rr, cc = r + dr, c + dc
                    if not (0 <= rr < rows and 0 <= cc < cols) or states[rr][cc] in "24":
                        continue
                    if dr and dc and (states[r][cc] == "4" or states[rr][c] == "4"):
                        continue
                    graph.add_edge(r * cols + c, rr * cols + cc, weight=size * math.hypot(dr, dc))
    return graph, cols


def exported(path):
    graph = nx.DiGraph()
    with open(path) as f:
        for line in f:
            u, v, w = line.split()
            graph.add_edge(int(u), int(v), weight=float(w))
    return graph


def main():
    states = [line.strip() for line in open(sys.argv[1]) if line.strip()]
    size = float(sys.argv[3])
    mine, cols = own_graph(states, size)
    theirs = exported(sys.argv[2])
    failures = []
    if set(mine.edges()) != set(theirs.edges()):
        extra = sorted(set(theirs.edges()) - set(mine.edges()))[:5]
        missing = sorted(set(mine.edges()) - set(theirs.edges()))[:5]
        failures.append(f"edges differ: extra {extra}, missing {missing}")
    for u, v, w in theirs.edges(data="weight"):
        if mine.has_edge(u, v) and abs(mine[u][v]["weight"] - w) > 1e-6:
            failures.append(f"weight of {u}-{v}: {w} against {mine[u][v]['weight']}")
            break

    def heuristic(a, b):
        return size * math.hypot(a // cols - b // cols, a % cols - b % cols)

    nodes = sorted(mine.nodes())
    pairs = [(nodes[0], nodes[-1]), (nodes[5], nodes[len(nodes) // 2]), (nodes[len(nodes) // 3], nodes[-7])]
    searched = 0
    for a, b in pairs:
        try:
            want = nx.astar_path_length(mine, a, b, heuristic=heuristic, weight="weight")
        except nx.NetworkXNoPath:
            want = None
        try:
            got = nx.astar_path_length(theirs, a, b, heuristic=heuristic, weight="weight")
        except (nx.NetworkXNoPath, nx.NodeNotFound):
            got = None
        if (want is None) != (got is None) or (want is not None and abs(want - got) > 1e-6):
            failures.append(f"search {a}->{b}: {got} against {want}")
        searched += 1
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{theirs.number_of_edges()} edges, {searched} searches agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
