/*
 * Measures one shape record and tests it against a box. The type code gives a family, and the
 * family decides whether a method reads the single point, the vertex list or, through outline(),
 * the rings of a multipatch. computeCentre() must run before computeRadius(), because the radius
 * is measured from the stored centre and the centre's type picks the distance formula. Drawing
 * relies on segment lengths and screen positions filled in beforehand.
 */
#include "terrain/ShapeElement.h"

#include <cmath>

#include "dbmodel/GlView.h"
#include "terrain/ShapeSet.h"

ShapeFamily shapeFamilyOf(int type)
{
    switch (type) {
    case 1:
    case 11: return ShapeFamily::Point;
    case 3:
    case 5:
    case 13:
    case 15: return ShapeFamily::Line;
    case 8:
    case 18:
    case 28: return ShapeFamily::MultiPoint;
    case 31: return ShapeFamily::MultiPatch;
    default: return ShapeFamily::None;
    }
}

int ShapeElement::isConcave() const
{
    if (type != 5 && type != 15 && type != 31)
        return 0;
    const std::vector<ShapeVertex>& v = geometry.vertices;
    const std::size_t n = v.size();
    if (n <= 2)
        return 0;
    bool negative = false, positive = false;
    for (std::size_t i = 1; i <= n; ++i) {
        const WCoord& a = v[i - 1].coord;
        const WCoord& b = v[i % n].coord;
        const WCoord& c = v[(i + 1) % n].coord;
        // Cross product of two successive edges: its sign tells left turns from right turns, and
        // the wrapped indices bring in the corners at the end of the list. For (0,0), (4,0),
        // (4,4), (2,1) the turns are 16, 8 and -4, so the result is 1. Collinear vertices give 0
        // and count for neither sign.
        const double turn = (c.y - b.y) * (b.x - a.x) - (b.y - a.y) * (c.x - b.x);
        if (turn < 0)
            negative = true;
        else if (turn > 0)
            positive = true;
        if (negative && positive)
            return 1;
    }
    return 0;
}

void ShapeElement::computeCentre()
{
    if (family() == ShapeFamily::Point) {
        centre = point.coord;
        return;
    }
    if (family() == ShapeFamily::None)
        return;
    const std::vector<ShapeVertex>& list = outline();
    // Without vertices the centre keeps its former value.
    if (list.empty())
        return;
    double sx = 0, sy = 0;
    for (const ShapeVertex& v : list) {
        sx += v.coord.x;
        sy += v.coord.y;
    }
    centre.x = sx / static_cast<double>(list.size());
    centre.y = sy / static_cast<double>(list.size());
    centre.ctype = list.back().coord.ctype;
}

void ShapeElement::computeRadius()
{
    radius = 0;
    if (family() == ShapeFamily::Point || family() == ShapeFamily::None)
        return;
    double largest = 0;
    for (const ShapeVertex& v : outline()) {
        const double d =
            centre.ctype == 2 ? centre.geoDistanceTo(v.coord) : std::hypot(v.coord.x - centre.x, v.coord.y - centre.y);
        if (d > largest)
            largest = d;
    }
    radius = static_cast<float>(largest);
}

int ShapeElement::hasVertexInBox(const WCoord& a, const WCoord& b) const
{
    switch (family()) {
    case ShapeFamily::Point: return point.coord.inBox(a, b);
    case ShapeFamily::None: return 0;
    default: break;
    }
    for (const ShapeVertex& v : outline())
        if (v.coord.inBox(a, b))
            return 1;
    // outline() gave only the rings here, so the strips and fans need a pass of their own.
    if (family() == ShapeFamily::MultiPatch)
        for (const ShapeVertex& v : geometry.vertices)
            if (v.coord.inBox(a, b))
                return 1;
    return 0;
}

void ShapeElement::drawDecimated(const ShapeSet& set, GlView& view) const
{
    const std::vector<ShapeVertex>& list = outline();
    if (family() == ShapeFamily::None || family() == ShapeFamily::Point || list.size() < 2)
        return;
    view.lineWidth = 2;
    view.colorR = 0;
    view.colorG = 0;
    view.colorB = 1;
    const float threshold = set.threshold;
    const ShapeVertex* s = &list[0];
    float sum = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const ShapeVertex& v = list[i];
        // Setting the sum to the threshold lets the next vertex pass the test below, so the first
        // segment of a part is drawn however short it is.
        if (v.partStart) {
            // A new part begins its own batch at this vertex.
            sum = threshold;
            s = &v;
            continue;
        }
        if (threshold != 0) {
            sum += v.segmentLength;
            // With threshold 10 and lengths 4, 4, 4 the sums are 4, 8 and 12, so one line spans
            // all three segments. The last vertex of the list is drawn to whatever the sum.
            if (threshold > sum && i + 1 < list.size())
                continue;
        }
        view.drawLine(s->screenX, s->screenY, v.screenX, v.screenY);
        sum = 0;
        s = &v;
    }
    view.lineWidth = 1;
}
