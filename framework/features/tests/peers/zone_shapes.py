"""Reference answers for the search-area and shape tests, from shapely.

Input lines (a shape line makes the current shape):
  rect cx cy w h angle        rectangle turned clockwise by angle (radians) about its centre
  poly x0 y0 x1 y1 ...        polygon; its outline without the closing edge is the "open" outline
  seg x1 y1 x2 y2             segment
  corners                     -> "corners x0 y0 ... x3 y3" of the rectangle
  covers x y                  -> "covers 0|1"
  Q x y                       -> "Q contains distance" (strict contains, distance to the outline)
  E ax ay bx by               -> "E found x y": the crossing of a-b with the outline (open for
                                 polygons) nearest to a
  B                           -> "B minx miny maxx maxy"
"""
import math
import sys
from shapely.geometry import LineString, MultiPoint, Point, Polygon
from shapely import affinity

shape = None
outline = None
kind = None
for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    tag, v = f[0], [float(x) for x in f[1:]]
    if tag == "rect":
        cx, cy, w, h, a = v
        box = Polygon([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)])
        shape = affinity.rotate(box, -a, origin=(cx, cy), use_radians=True)
        outline = shape.exterior
        kind = "rect"
    elif tag == "poly":
        pts = list(zip(v[0::2], v[1::2]))
        shape = Polygon(pts) if len(pts) >= 3 else None
        outline = LineString(pts)
        kind = "poly"
    elif tag == "seg":
        shape = None
        outline = LineString([(v[0], v[1]), (v[2], v[3])])
        kind = "seg"
    elif tag == "corners":
        c = list(shape.exterior.coords)[:4]
        print("corners " + " ".join("%.9f %.9f" % p for p in c))
    elif tag == "covers":
        print("covers %d" % shape.buffer(1e-6).covers(Point(v[0], v[1])))
    elif tag == "Q":
        q = Point(v[0], v[1])
        inside = shape is not None and shape.contains(q)
        ring = shape.exterior if shape is not None else outline
        print("Q %d %.9f" % (inside, ring.distance(q)))
    elif tag == "E":
        a = Point(v[0], v[1])
        cut = LineString([(v[0], v[1]), (v[2], v[3])]).intersection(outline)
        pts = []
        if not cut.is_empty:
            geoms = getattr(cut, "geoms", [cut])
            for g in geoms:
                if isinstance(g, Point):
                    pts.append(g)
        if pts:
            best = min(pts, key=lambda p: p.distance(a))
            print("E 1 %.9f %.9f" % (best.x, best.y))
        else:
            print("E 0 0 0")
    elif tag == "B":
        b = (shape if shape is not None else outline).bounds
        print("B %.9f %.9f %.9f %.9f" % b)
