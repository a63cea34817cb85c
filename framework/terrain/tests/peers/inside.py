"""Prints a concave outline (an E-shaped comb) and 200 points scattered over its box, each
with shapely's answer to whether the outline contains it:

  outline x:y;x:y;...
  point x y 0|1"""
import random

from shapely.geometry import Point, Polygon

outline = [(0, 0), (60, 0), (60, 10), (15, 10), (15, 25), (50, 25), (50, 35), (15, 35), (15, 50), (60, 50),
           (60, 60), (0, 60)]
poly = Polygon(outline)
print("outline " + ";".join("%r:%r" % p for p in outline))
rng = random.Random(7)
for _ in range(200):
    x, y = rng.uniform(-5, 65), rng.uniform(-5, 65)
    print("point %r %r %d" % (x, y, 1 if poly.contains(Point(x, y)) else 0))
