#!/usr/bin/env python3
"""Shortest path lengths over path-mesh graphs, by networkx's A*.

usage: mesh_astar_check.py <edges> <queries>

The edges file holds "field u v cost x1 y1 x2 y2" lines: a directed edge of a field's
graph with its cost and the centres of its two cells. The queries file holds "field
start goal" lines. For every query prints "field length", or "field none" when the goal
cannot be reached. The estimate is the axis distance between the cell centres, which
the costs never undercut."""
import sys

import networkx as nx


def main():
    graphs, places = {}, {}
    with open(sys.argv[1]) as f:
        for line in f:
            field, u, v, cost, x1, y1, x2, y2 = line.split()
            graph = graphs.setdefault(int(field), nx.DiGraph())
            graph.add_edge(int(u), int(v), weight=int(cost))
            spots = places.setdefault(int(field), {})
            spots[int(u)] = (float(x1), float(y1))
            spots[int(v)] = (float(x2), float(y2))
    with open(sys.argv[2]) as f:
        for line in f:
            field, start, goal = (int(w) for w in line.split())
            graph = graphs.get(field, nx.DiGraph())
            spots = places.get(field, {})

            def estimate(a, b):
                (xa, ya), (xb, yb) = spots[a], spots[b]
                return abs(int(ya - yb)) + abs(int(xa - xb))

            try:
                length = nx.astar_path_length(graph, start, goal, heuristic=estimate, weight="weight")
                print(field, int(length))
            except (nx.NetworkXNoPath, nx.NodeNotFound):
                print(field, "none")
    return 0


if __name__ == "__main__":
    sys.exit(main())
