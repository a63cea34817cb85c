"""Reference answers for the segment and polygon tests, from shapely.

Input lines:
  S x1 y1 x2 y2 x3 y3 x4 y4   -> "S crosses x y near" (near: an end lies within 1e-3 of the other segment)
  P x0 y0 x1 y1 ...           -> "P simple concave" (concave: area below its convex hull's)
  Q x y                       -> "Q contains distance" for the last polygon
"""
import sys
from shapely.geometry import LineString, Point, Polygon

poly = None
for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    tag, v = f[0], [float(x) for x in f[1:]]
    if tag == "S":
        a = LineString([(v[0], v[1]), (v[2], v[3])])
        b = LineString([(v[4], v[5]), (v[6], v[7])])
        ends = [Point(v[0], v[1]), Point(v[2], v[3]), Point(v[4], v[5]), Point(v[6], v[7])]
        near = min(ends[0].distance(b), ends[1].distance(b), ends[2].distance(a), ends[3].distance(a)) < 1e-3
        crosses = a.crosses(b)
        x = y = 0.0
        if crosses:
            p = a.intersection(b)
            x, y = p.x, p.y
        print("S %d %.9f %.9f %d" % (crosses, x, y, near))
    elif tag == "P":
        poly = Polygon(list(zip(v[0::2], v[1::2])))
        concave = poly.area < poly.convex_hull.area - 1e-9
        print("P %d %d" % (poly.is_valid, concave))
    elif tag == "Q":
        q = Point(v[0], v[1])
        print("Q %d %.9f" % (poly.contains(q), poly.exterior.distance(q)))
