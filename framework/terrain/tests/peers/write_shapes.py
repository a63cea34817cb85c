"""Writes the shape-file fixtures of the import tests with pyshp into a folder, then
reads every file back with pyshp and prints what it holds, one line per record:

  file NAME TYPE RECORDS
  shape INDEX TYPE NPOINTS PARTS PARTTYPES COORDS ATTRIBUTES

PARTS and PARTTYPES are comma lists ('-' when empty), COORDS is x:y:z;... ('-' when
empty) and ATTRIBUTES the record's values joined as the import joins them: numbers as
%d and %f, texts as they are, logical and null values as empty fields, trailing commas
dropped ('-' when empty)."""
import os
import sys

import shapefile

out = sys.argv[1]


def fields(w, names):
    for name, kind, size, dec in names:
        w.field(name, kind, size=size, decimal=dec)


COMMON = [("ID", "N", 9, 0), ("RATE", "F", 12, 4), ("LABEL", "C", 20, 0), ("OK", "L", 1, 0)]


def write(name, kind, extra, shapes):
    w = shapefile.Writer(os.path.join(out, name), shapeType=kind)
    fields(w, COMMON + extra)
    for geometry, record in shapes:
        geometry(w)
        w.record(*record)
    w.close()


# Points: a null numeric and a null text before the label, and a width that points ignore.
write("points", shapefile.POINT, [("POINT_SYMB", "C", 10, 0), ("LINE_WIDTH", "N", 4, 0), ("GM_TYPE", "C", 10, 0)], [
    (lambda w: w.point(2.5, 48.5), [1, 0.25, "first", True, "dot", 3, "pt"]),
    (lambda w: w.point(-3.25, 40.0), [None, None, "", None, "star", 5, "pt"]),
])
write("pointz", shapefile.POINTZ, [], [
    (lambda w: w.pointz(100.0, 200.0, 30.5), [7, 1.5, "high", False]),
])
# A two-part line, a null record, and the line style; the fill colour is not a line's.
write("lines", shapefile.POLYLINE,
      [("LINE_STYLE", "C", 10, 0), ("LINE_COLOR", "C", 16, 0), ("LINE_WIDTH", "N", 4, 0), ("FILL_COLOR", "C", 16, 0)], [
          (lambda w: w.line([[[0, 0], [10, 0], [10, 10]], [[20, 20], [30, 20]]]),
           [1, 2.0, "road", True, "dash", "RGB(10,20,30)", 3, "RGB(1,2,3)"]),
          (lambda w: w.null(), [2, 0.0, "none", False, "solid", "RGB(x", 1, ""]),
      ])
# A square with a square hole; the fill colour comes before "no fill".
hole = [[[0, 0], [0, 100], [100, 100], [100, 0], [0, 0]], [[25, 25], [75, 25], [75, 75], [25, 75], [25, 25]]]
write("colour_first", shapefile.POLYGON, [("FILL_COLOR", "C", 16, 0), ("FILL_STYLE", "C", 10, 0)], [
    (lambda w: w.poly(hole), [1, 0.5, "field", True, "RGB(0,128,255)", "no fill"]),
])
write("style_first", shapefile.POLYGON,
      [("FILL_STYLE", "C", 10, 0), ("FILL_COLOR", "C", 16, 0), ("BORDER_COL", "C", 16, 0), ("BORDER_WID", "N", 4, 0)], [
          (lambda w: w.poly(hole), [1, 0.5, "field", True, "no fill", "RGB(0,128,255)", "RGB(300,-5,7)", 2]),
      ])
# A polygon of vertices finer than the six decimals a .geo file keeps: the mean of them
# and of their written values fall apart.
write("fine", shapefile.POLYGON, [], [
    (lambda w: w.poly([[[0.0000004, 0], [0.0000004, 10], [0.0000054, 10], [0.0000004, 0]]]), [9, 9.0, "fine", True]),
])
write("polygonz", shapefile.POLYGONZ, [], [
    (lambda w: w.polyz([[[0, 0, 1], [0, 5, 2], [5, 5, 3], [0, 0, 1]]]), [3, 3.0, "tri", True]),
])
write("multipoint", shapefile.MULTIPOINT, [("GM_TYPE", "C", 10, 0)], [
    (lambda w: w.multipoint([[1, 1], [2, 2], [4, 1]]), [4, 4.0, "trio", True, "cloud"]),
])
write("multipointm", shapefile.MULTIPOINTM, [], [
    (lambda w: w.multipointm([[1, 1, 5], [3, 1, 6]]), [5, 5.0, "pair", False]),
])
write("multipatch", shapefile.MULTIPATCH, [], [
    (lambda w: w.multipatch([
        [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0]],
        [[5, 5, 1], [6, 5, 1], [6, 6, 1]],
        [[10, 10, 2], [10, 20, 2], [20, 20, 2], [10, 10, 2]],
        [[12, 12, 2], [14, 12, 2], [14, 14, 2], [12, 12, 2]],
    ], partTypes=[shapefile.TRIANGLE_STRIP, shapefile.TRIANGLE_FAN, shapefile.OUTER_RING, shapefile.INNER_RING]),
     [6, 6.0, "patch", True]),
])
write("pointm", shapefile.POINTM, [], [
    (lambda w: w.pointm(1, 2, 3), [8, 8.0, "measured", True]),
])


def joined(record, kinds):
    values = []
    for value, kind in zip(record, kinds):
        if value is None or kind == "L":
            values.append("")
        elif kind == "N":
            values.append("%d" % value)
        elif kind == "F":
            values.append("%f" % value)
        else:
            values.append(str(value))
    return ",".join(values).rstrip(",") or "-"


for name in sorted(n[:-4] for n in os.listdir(out) if n.endswith(".shp")):
    r = shapefile.Reader(os.path.join(out, name))
    kinds = [f[1] for f in r.fields[1:]]
    print("file %s %d %d" % (name, r.shapeType, len(r)))
    for i, (shape, record) in enumerate(zip(r.shapes(), r.records())):
        z = getattr(shape, "z", None) or [0.0] * len(shape.points)
        coords = ";".join("%r:%r:%r" % (p[0], p[1], z[k] if k < len(z) else 0.0) for k, p in enumerate(shape.points))
        parts = ",".join(str(p) for p in getattr(shape, "parts", [])) or "-"
        types = ",".join(str(p) for p in getattr(shape, "partTypes", [])) or "-"
        print("shape %d %d %d %s %s %s %s" % (i, shape.shapeType, len(shape.points), parts, types, coords or "-",
                                              joined(list(record), kinds)))
