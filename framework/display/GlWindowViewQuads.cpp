// GlWindowView's quads, rectangles in 3D and boxes.

#include "display/GlWindowViewDrawing.h"

using namespace gldraw;

// The corners must come in order round the edge, either way; swapping two neighbours would make
// the outline cross itself. The colour is opaque whatever the transparency.
void GlWindowView::drawQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, float z)
{
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_LOOP);
    vertex(p1, z);
    vertex(p2, z);
    vertex(p3, z);
    vertex(p4, z);
    gl().glEnd();
}

void GlWindowView::drawCrossedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4)
{
    if (!outlineRule(*this, false))
        return;
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    vertex(p4);
    g.glEnd();
    // The diagonals need a batch of their own, as GL_LINES reads vertices in pairs: p1 to p3, then
    // p4 to p2.
    g.glBegin(GL_LINES);
    vertex(p1);
    vertex(p3);
    vertex(p4);
    vertex(p2);
    g.glEnd();
}

void GlWindowView::fillQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // The points must run round a convex outline, since GL does not define how other quads are
    // filled.
    gl().glBegin(GL_QUADS);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    vertex(p4);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawQuadOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4)
{
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_LOOP);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    vertex(p4);
    gl().glEnd();
}

// Two triangles (a, b, c) and (c, d, a) as quads with their middle vertex repeated.
static void twoTriangles(const Coord3D& a, const Coord3D& b, const Coord3D& c, const Coord3D& d)
{
    // GL_QUADS groups the vertices by four: a, b, b, c and then c, d, d, a. The split runs along a
    // to c, so four points that are not in one plane fold on that diagonal in a fixed way. Callers
    // run fillRule before this and endFill after it.
    gl().glBegin(GL_QUADS);
    vertex(a);
    vertex(b);
    vertex(b);
    vertex(c);
    vertex(c);
    vertex(d);
    vertex(d);
    vertex(a);
    gl().glEnd();
}

void GlWindowView::fillQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // p1 and p3 are the ends of the shared diagonal, so the order of the arguments decides where a
    // bent quad folds.
    twoTriangles(p1, p2, p3, p4);
    endFill(rule);
}

void GlWindowView::drawTriangle3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3)
{
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_LOOP);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    gl().glEnd();
}

void GlWindowView::drawSquare3D(const Coord3D& p, float size)
{
    if (!outlineRule(*this, false))
        return;
    // p is the centre, not a corner: at (5, 5) with size 4 the square spans 3 to 7 on both axes. z
    // is the same at all four corners.
    const float h = size / 2;
    gl().glBegin(GL_LINE_LOOP);
    vertex(p.x - h, p.y - h, p.z);
    vertex(p.x + h, p.y - h, p.z);
    vertex(p.x + h, p.y + h, p.z);
    vertex(p.x - h, p.y + h, p.z);
    gl().glEnd();
}

void GlWindowView::drawSquare3DRotated(const Coord3D& p, float size, float angle)
{
    // Each branch applies the outline rule itself, so none is needed here. Any angle other than
    // exactly 0 takes the rotating path.
    if (angle != 0)
        drawRect3D(p.x, p.y, p.z, size, size, angle);
    else
        drawSquare3D(p, size);
}

void GlWindowView::fillSquare3D(const Coord3D& p, float size)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const float h = size / 2;
    // The corners go round from lower left, which keeps the two triangles side by side along the
    // lower-left to upper-right diagonal.
    twoTriangles(Coord3D{p.x - h, p.y - h, p.z}, Coord3D{p.x + h, p.y - h, p.z}, Coord3D{p.x + h, p.y + h, p.z},
                 Coord3D{p.x - h, p.y + h, p.z});
    endFill(rule);
}

void GlWindowView::fillSquare3DRotated(const Coord3D& p, float size, float angle)
{
    // The turned square goes out as one quad and the upright one as two triangles. Each path runs
    // its own fillRule and endFill, so wrapping them here would set the state twice.
    if (angle != 0)
        fillRotatedRect(p.x, p.y, p.z, size, size, angle);
    else
        fillSquare3D(p, size);
}

void GlWindowView::drawRect3D(float cx, float cy, float z, float w, float h, float angle)
{
    if (!outlineRule(*this, false))
        return;
    // The corners are turned about (cx, cy) within the xy plane, so the whole outline stays at one
    // z. They come back in order round the edge, as the line loop needs.
    const Corners k = rectCorners(cx, cy, w, h, angle);
    gl().glBegin(GL_LINE_LOOP);
    for (const Coord2D& p : k.c)
        vertex(p, z);
    gl().glEnd();
}

void GlWindowView::fillRotatedRect(float cx, float cy, float z, float w, float h, float angle)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const Corners k = rectCorners(cx, cy, w, h, angle);
    // rectCorners yields exactly the four vertices of one quad, already in order round the edge.
    gl().glBegin(GL_QUADS);
    for (const Coord2D& p : k.c)
        vertex(p, z);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawRectXY3D(const Coord3D& p1, const Coord3D& p2)
{
    if (!outlineRule(*this, false))
        return;
    // Here z goes with y: both corners at p1.y take p1.z and both at p2.y take p2.z. From (0, 0,
    // 0) to (4, 2, 1) the edge at y = 2 lies at height 1, so the rectangle tilts along y.
    gl().glBegin(GL_LINE_LOOP);
    vertex(p1.x, p1.y, p1.z);
    vertex(p1.x, p2.y, p2.z);
    vertex(p2.x, p2.y, p2.z);
    vertex(p2.x, p1.y, p1.z);
    gl().glEnd();
}

void GlWindowView::fillRectXY3D(const Coord3D& p1, const Coord3D& p2)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // Here each corner takes the z of the point whose x it uses.
    gl().glBegin(GL_QUADS);
    // Two quads with a doubled middle vertex, split like twoTriangles along the diagonal from p1
    // to p2. With p1.z = 0 and p2.z = 1, the edge at p1.x lies at 0 and the edge at p2.x at 1.
    vertex(p1.x, p1.y, p1.z);
    vertex(p1.x, p2.y, p1.z);
    vertex(p1.x, p2.y, p1.z);
    vertex(p2.x, p2.y, p2.z);
    vertex(p2.x, p2.y, p2.z);
    vertex(p2.x, p1.y, p2.z);
    vertex(p2.x, p1.y, p2.z);
    vertex(p1.x, p1.y, p1.z);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawPrismOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                    float height)
{
    if (!outlineRule(*this, false))
        return;
    // Holds pointers to the caller's points so that the three passes below walk them in the same
    // order; they are used only during this call.
    const Coord3D* p[4] = {&p1, &p2, &p3, &p4};
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord3D* q : p)
        vertex(*q);
    g.glEnd();
    // The second ring repeats the base shifted by height along z, so a sloping base gives an
    // equally sloping top. A negative height puts this ring below the base.
    g.glBegin(GL_LINE_LOOP);
    for (const Coord3D* q : p)
        vertex(q->x, q->y, q->z + height);
    g.glEnd();
    // Four uprights, one pair of vertices each, complete the twelve edges with the two rings of
    // four.
    g.glBegin(GL_LINES);
    for (const Coord3D* q : p) {
        vertex(*q);
        vertex(q->x, q->y, q->z + height);
    }
    g.glEnd();
}

void GlWindowView::drawBoxOutline(const Coord2D& p1, const Coord2D& p2, float z, float top)
{
    if (!outlineRule(*this, false))
        return;
    // Read together, the arrays walk the corners so that only one coordinate changes per step:
    // (p1.x, p1.y), (p1.x, p2.y), (p2.x, p2.y), (p2.x, p1.y). Reordering one without the other
    // would cross the outline.
    const float xs[4] = {p1.x, p1.x, p2.x, p2.x};
    const float ys[4] = {p1.y, p2.y, p2.y, p1.y};
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i)
        vertex(xs[i], ys[i], z);
    g.glEnd();
    // top is an absolute z, not a height added to z as in drawPrismOutline and drawBoxRotated: a
    // box from 2 up to 5 is passed as 2 and 5.
    g.glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i)
        vertex(xs[i], ys[i], top);
    g.glEnd();
    g.glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        vertex(xs[i], ys[i], z);
        vertex(xs[i], ys[i], top);
    }
    g.glEnd();
}

void GlWindowView::drawBoxRotated(float cx, float cy, float z, float w, float h, float height, float angle)
{
    if (!outlineRule(*this, false))
        return;
    // Worked out once for both rings and the uprights, so their ends share identical x and y
    // values and meet exactly.
    const Corners k = rectCorners(cx, cy, w, h, angle);
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord2D& p : k.c)
        vertex(p, z + height);
    g.glEnd();
    g.glBegin(GL_LINES);
    for (const Coord2D& p : k.c) {
        vertex(p, z + height);
        vertex(p, z);
    }
    g.glEnd();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord2D& p : k.c)
        vertex(p, z);
    g.glEnd();
}

// Fills just the four upright walls; the top and bottom stay open. z is the base level and height
// is added to it.
void GlWindowView::fillBoxSides(float cx, float cy, float z, float w, float h, float height, float angle)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const Corners k = rectCorners(cx, cy, w, h, angle);
    gl().glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const Coord2D& a = k.c[i];
        // The modulo closes the ring: corner 3 is paired with corner 0 for the last wall.
        const Coord2D& b = k.c[(i + 1) % 4];
        // Goes along the top from a to b and back along the bottom, so each wall is a proper
        // rectangle; keeping the same direction at the bottom would twist it.
        vertex(a, z + height);
        vertex(b, z + height);
        vertex(b, z);
        vertex(a, z);
    }
    gl().glEnd();
    endFill(rule);
}
