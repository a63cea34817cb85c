"""Holds the road runtime's route costs against networkx's Dijkstra.

Lines "E from to cost" are the edges of the graph (parallel edges allowed); lines
"Q start goal cost" are the runtime's answers, -1 where it found no route.
"""
import sys

import networkx as nx


def main(path):
    graph = nx.DiGraph()
    queries = []
    for line in open(path):
        tag, a, b, w = line.split()
        a, b, w = int(a), int(b), float(w)
        if tag == "E":
            if not graph.has_edge(a, b) or graph[a][b]["weight"] > w:
                graph.add_edge(a, b, weight=w)
        else:
            queries.append((a, b, w))
    for a, b, ours in queries:
        try:
            theirs = nx.dijkstra_path_length(graph, a, b)
        except (nx.NetworkXNoPath, nx.NodeNotFound):
            theirs = -1.0
        if abs(theirs - ours) > 1e-9 * max(1.0, abs(theirs)):
            print("route cost differs", a, b, ours, theirs)
            return 1
    print("routes agree over", len(queries), "pairs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
