"""Holds the route-strip graph of a road network against the graph of its stored strips.

Each line of the edge file is "R|S from to length": an edge of the route graph (R) or
of the stored graph (S) in an allowed direction. Between every ordered pair of points
that are route nodes, both graphs must give the same shortest-path length, through the
same route nodes.
"""
import sys

import networkx as nx


def main(path):
    graphs = {"R": nx.DiGraph(), "S": nx.DiGraph()}
    for line in open(path):
        tag, a, b, w = line.split()
        g = graphs[tag]
        a, b, w = int(a), int(b), float(w)
        if not g.has_edge(a, b) or g[a][b]["weight"] > w:
            g.add_edge(a, b, weight=w)
    route, stored = graphs["R"], graphs["S"]
    nodes = set(route.nodes)
    pairs = 0
    for source in sorted(nodes):
        lengths_r, paths_r = nx.single_source_dijkstra(route, source)
        lengths_s, paths_s = nx.single_source_dijkstra(stored, source)
        for target in sorted(nodes):
            if target == source:
                continue
            if (target in lengths_r) != (target in lengths_s):
                print("reach differs", source, target, target in lengths_r, target in lengths_s)
                return 1
            if target not in lengths_r:
                continue
            pairs += 1
            if abs(lengths_r[target] - lengths_s[target]) > 1e-3 * max(1.0, lengths_s[target]):
                print("length differs", source, target, lengths_r[target], lengths_s[target])
                return 1
            through = [p for p in paths_s[target] if p in nodes]
            if through != paths_r[target]:
                print("path differs", source, target, paths_r[target], through)
                return 1
    if pairs < 100:
        print("too few connected pairs", pairs)
        return 1
    print("route graph agrees over", pairs, "pairs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
