// GlWindowView's squares, rectangles, diamonds, triangles and symbols.
#include <cmath>

#include "display/GlWindowViewDrawing.h"

using namespace gldraw;

void GlWindowView::drawSquare(float cx, float cy, float size) { drawSquare3D(Coord3D{cx, cy, 0}, size); }

void GlWindowView::drawSquareRotated(float cx, float cy, float size, float angle)
{
    if (angle != 0)
        drawRect(cx, cy, size, size, angle);
    else
        drawSquare(cx, cy, size);
}

void GlWindowView::fillSquare(float cx, float cy, float size) { fillSquare3D(Coord3D{cx, cy, 0}, size); }

void GlWindowView::fillSquareRotated(float cx, float cy, float size, float angle)
{
    if (angle != 0)
        fillRect(cx, cy, size, size, angle, 0, 0);
    else
        fillSquare(cx, cy, size);
}

void GlWindowView::drawCrossedSquare(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    const float h = size / 2;
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    vertex(cx - h, cy - h);
    vertex(cx + h, cy - h);
    vertex(cx + h, cy + h);
    vertex(cx - h, cy + h);
    g.glEnd();
    g.glBegin(GL_LINES);
    vertex(cx - h, cy - h);
    vertex(cx + h, cy + h);
    vertex(cx - h, cy + h);
    vertex(cx + h, cy - h);
    g.glEnd();
}

void GlWindowView::drawCrossedSquareRotated(float cx, float cy, float size, float angle)
{
    if (angle != 0)
        drawCrossedRect(cx, cy, size, size, angle);
    else
        drawCrossedSquare(cx, cy, size);
}

// Draws two open strips: the first takes the left side, the top-left bevel and the top, the second
// the right side, the bottom-right bevel and the bottom. Nothing joins the strips at the top right
// and the bottom left.
void GlWindowView::drawCutCorners(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    // The casts drop the fraction toward zero, so the vertices land on whole units. With cx 100.7
    // and size 31, x0 is 100, e is 15 and c is 10: the left edge is at 85, the right at 115, and
    // the top runs from 95 to 105.
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int e = static_cast<int>(size / 2), c = static_cast<int>(size / 3);
    const float L = float(x0 - e), R = float(x0 + e), B = float(y0 - e), T = float(y0 + e);
    const float fc = float(c);
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_STRIP);
    g.glVertex2f(L, B + fc);
    g.glVertex2f(L, T - fc);
    g.glVertex2f(L + fc, T);
    g.glVertex2f(R - fc, T);
    g.glEnd();
    g.glBegin(GL_LINE_STRIP);
    g.glVertex2f(R, T - fc);
    g.glVertex2f(R, B + fc);
    g.glVertex2f(R - fc, B);
    g.glVertex2f(L + fc, B);
    g.glEnd();
}

void GlWindowView::drawCircleX(float cx, float cy, float r)
{
    drawCircle(cx, cy, r);
    // The cross draws with whatever width and colour the GL has now.
    const float k = 0.7f * r;
    // At 0.7 of r on both axes the arms end just inside the circle: for r 100 they reach (70, 70),
    // about 99 from the centre.
    gl().glBegin(GL_LINES);
    vertex(cx - k, cy - k);
    vertex(cx + k, cy + k);
    vertex(cx - k, cy + k);
    vertex(cx + k, cy - k);
    gl().glEnd();
}

void GlWindowView::drawCirclePlus(float cx, float cy, float r)
{
    drawCircle(cx, cy, r);
    gl().glBegin(GL_LINES);
    vertex(cx, cy - r);
    vertex(cx, cy + r);
    vertex(cx - r, cy);
    vertex(cx + r, cy);
    gl().glEnd();
}

// The size is the whole diagonal, not the side: size 10 puts the corners 5 from the centre and
// gives sides of about 7.1.
void GlWindowView::drawDiamond(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    const float h = size / 2;
    gl().glBegin(GL_LINE_LOOP);
    vertex(cx - h, cy);
    vertex(cx, cy - h);
    vertex(cx + h, cy);
    vertex(cx, cy + h);
    gl().glEnd();
}

void GlWindowView::fillDiamond(float cx, float cy, float size)
{
    // A negative rule means draw nothing, and endFill is not called then. Any other value has to
    // reach endFill once the batch is closed.
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const float h = size / 2;
    // Two triangles as quads, each with its middle vertex repeated.
    gl().glBegin(GL_QUADS);
    vertex(cx - h, cy);
    vertex(cx, cy - h);
    vertex(cx, cy - h);
    vertex(cx + h, cy);
    vertex(cx + h, cy);
    vertex(cx, cy + h);
    vertex(cx, cy + h);
    vertex(cx - h, cy);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawRectXY(float x1, float y1, float x2, float y2)
{
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_LOOP);
    vertex(x1, y1);
    vertex(x2, y1);
    vertex(x2, y2);
    vertex(x1, y2);
    gl().glEnd();
}

void GlWindowView::drawCrossedRectXY(float x1, float y1, float x2, float y2)
{
    if (!outlineRule(*this, false))
        return;
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    vertex(x1, y1);
    vertex(x2, y1);
    vertex(x2, y2);
    vertex(x1, y2);
    g.glEnd();
    g.glBegin(GL_LINES);
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x1, y2);
    vertex(x2, y1);
    g.glEnd();
}

void GlWindowView::fillRectXY(float x1, float y1, float x2, float y2)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // glRectf is a whole primitive at z 0, so it needs no glBegin. Swapping the corners on one
    // axis covers the same area with the winding reversed.
    gl().glRectf(x1, y1, x2, y2);
    endFill(rule);
}

void GlWindowView::drawRect(float cx, float cy, float w, float h, float angle)
{
    // drawRectXY asks outlineRule itself, so this branch leaves before the call below and the rule
    // is applied once.
    if (angle == 0) {
        drawRectXY(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
        return;
    }
    if (!outlineRule(*this, false))
        return;
    const Corners k = rectCorners(cx, cy, w, h, angle);
    gl().glBegin(GL_LINE_LOOP);
    for (const Coord2D& p : k.c)
        vertex(p);
    gl().glEnd();
}

// p1 and p2 are opposite corners before the turn. From (0, 0) and (10, 4) come the centre (5, 2),
// width 10 and height 4; a p2 left of or below p1 gives a negative width or height.
void GlWindowView::drawRectCorners(const Coord2D& p1, const Coord2D& p2, float angle)
{
    if (angle != 0)
        drawRect((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p2.x - p1.x, p2.y - p1.y, angle);
    else
        drawRectXY(p1.x, p1.y, p2.x, p2.y);
}

void GlWindowView::drawCrossedRect(float cx, float cy, float w, float h, float angle)
{
    if (!outlineRule(*this, false))
        return;
    const Corners k = rectCorners(cx, cy, w, h, angle);
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord2D& p : k.c)
        vertex(p);
    g.glEnd();
    g.glBegin(GL_LINES);
    // The corners are stored in order round the rectangle, so 0 and 2 are opposite ends, and so
    // are 1 and 3.
    vertex(k.c[0]);
    vertex(k.c[2]);
    vertex(k.c[1]);
    vertex(k.c[3]);
    g.glEnd();
}

void GlWindowView::fillRect(float cx, float cy, float w, float h, float angle, float dx, float dy)
{
    // (dx, dy) is where the anchor (cx, cy) lies relative to the rectangle's centre. With cx 10,
    // dx 5 and w 10 the shape spans 0 to 10, so the anchor is on its right edge and a turn swings
    // the shape about that point.
    const float x = cx - dx, y = cy - dy;
    if (angle == 0) {
        fillRectXY(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
        return;
    }
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // The shifted rectangle turns about (cx, cy), not about its own centre.
    const float xs[4] = {x - w / 2, x + w / 2, x + w / 2, x - w / 2};
    const float ys[4] = {y - h / 2, y - h / 2, y + h / 2, y + h / 2};
    gl().glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i)
        vertex(*geoRotate2f(cx, cy, angle, xs[i], ys[i]));
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawTriangleUp(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    const float h = size / 2;
    gl().glBegin(GL_LINE_LOOP);
    vertex(cx, cy + h);
    vertex(cx - h, cy - h);
    vertex(cx + h, cy - h);
    gl().glEnd();
}

void GlWindowView::drawTriangleDown(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    const float h = size / 2;
    gl().glBegin(GL_LINE_LOOP);
    vertex(cx, cy - h);
    vertex(cx - h, cy + h);
    vertex(cx + h, cy + h);
    gl().glEnd();
}

// Gives apex, left foot and right foot to both the outline and the fill, so that the two match.
// The turn is about (cx, cy), the middle of the bounding box and not the centroid.
static void triangleUpPoints(float cx, float cy, float size, float angle, Coord2D (&out)[3])
{
    const float h = size / 2;
    const float xs[3] = {cx, cx - h, cx + h};
    const float ys[3] = {cy + h, cy - h, cy - h};
    for (int i = 0; i < 3; ++i)
        out[i] = angle != 0 ? *geoRotate2f(cx, cy, angle, xs[i], ys[i]) : Coord2D{xs[i], ys[i]};
}

void GlWindowView::drawTriangleRotated(float cx, float cy, float size, float angle)
{
    if (!outlineRule(*this, false))
        return;
    Coord2D p[3];
    triangleUpPoints(cx, cy, size, angle, p);
    gl().glBegin(GL_LINE_LOOP);
    for (const Coord2D& q : p)
        vertex(q);
    gl().glEnd();
}

void GlWindowView::fillTriangleRotated(float cx, float cy, float size, float angle)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    Coord2D p[3];
    triangleUpPoints(cx, cy, size, angle, p);
    gl().glBegin(angle != 0 ? GL_TRIANGLE_FAN : GL_TRIANGLES);
    for (const Coord2D& q : p)
        vertex(q);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::fillTriangleUp(float cx, float cy, float size)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const float h = size / 2;
    gl().glBegin(GL_TRIANGLES);
    // The factor makes the triangle nearly equilateral: size 10 gives a base of 10, a height of
    // 8.7 and sides of about 10.03. The outline from drawTriangleUp is the full 10 high, and so is
    // fillTriangleRotated at angle 0.
    vertex(cx, cy + 0.87f * h);
    vertex(cx - h, cy - 0.87f * h);
    vertex(cx + h, cy - 0.87f * h);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::fillTriangleDown(float cx, float cy, float size)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const float h = size / 2;
    gl().glBegin(GL_TRIANGLES);
    vertex(cx, cy - 0.87f * h);
    vertex(cx - h, cy + 0.87f * h);
    vertex(cx + h, cy + 0.87f * h);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawTriangle(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3)
{
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_LOOP);
    vertex(p1);
    vertex(p2);
    vertex(p3);
    gl().glEnd();
}

void GlWindowView::drawBowTie(float cx, float cy, float size, float angle)
{
    if (!outlineRule(*this, false))
        return;
    const Corners k = rectCorners(cx, cy, size, size, angle);
    gl().glBegin(GL_LINE_LOOP);
    // The order 0, 2, 1, 3 crosses the middle twice: the loop consists of both diagonals and the
    // sides 2-1 and 3-0, and leaves out the sides 0-1 and 2-3.
    vertex(k.c[0]);
    vertex(k.c[2]);
    vertex(k.c[1]);
    vertex(k.c[3]);
    gl().glEnd();
}

void GlWindowView::fillBowTie(float cx, float cy, float size, float angle)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const Corners k = rectCorners(cx, cy, size, size, angle);
    const GlDispatch& g = gl();
    // GL fills only convex polygons correctly, and the crossed outline is not one, so the two
    // halves are filled one by one, meeting at the centre.
    g.glBegin(GL_TRIANGLE_FAN);
    vertex(k.c[0]);
    vertex(cx, cy);
    vertex(k.c[3]);
    g.glEnd();
    g.glBegin(GL_TRIANGLE_FAN);
    vertex(cx, cy);
    vertex(k.c[2]);
    vertex(k.c[1]);
    g.glEnd();
    endFill(rule);
}

void GlWindowView::drawPlus(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    const float h = size / 2;
    gl().glBegin(GL_LINES);
    vertex(cx, cy - h);
    vertex(cx, cy + h);
    vertex(cx - h, cy);
    vertex(cx + h, cy);
    gl().glEnd();
}

void GlWindowView::drawX(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    // The arms end at the corners of the box, so at size 10 each stroke is about 14.1 long,
    // against 10 in drawPlus.
    const float h = size / 2;
    gl().glBegin(GL_LINES);
    vertex(cx - h, cy - h);
    vertex(cx + h, cy + h);
    vertex(cx - h, cy + h);
    vertex(cx + h, cy - h);
    gl().glEnd();
}

void GlWindowView::drawGrid(float x1, float y1, float x2, float y2, int divisions)
{
    if (!outlineRule(*this, false))
        return;
    const float xmin = x1 < x2 ? x1 : x2, xmax = x1 < x2 ? x2 : x1;
    const float ymin = y1 < y2 ? y1 : y2, ymax = y1 < y2 ? y2 : y1;
    // The negated tests below also catch NaN (0 / 0) and a negative step, and turn both into 5. An
    // infinite step, from 0 divisions, ends the loop after its first line. 100 units in 50
    // divisions would be 2 apart and become 5, so 20 lines.
    float dx = std::fabs(x2 - x1) / static_cast<float>(divisions);
    float dy = (ymax - ymin) / static_cast<float>(divisions);
    // At least 5 units apart.
    if (!(dx >= 5))
        dx = 5;
    if (!(dy >= 5))
        dy = 5;
    gl().glBegin(GL_LINES);
    // The loop stops short of xmax, so the far edge gets no line: 0 to 100 in steps of 10 draws 0
    // to 90.
    for (float x = xmin; x < xmax; x += dx) {
        vertex(x, ymin);
        vertex(x, ymax);
    }
    for (float y = ymin; y < ymax; y += dy) {
        vertex(xmin, y);
        vertex(xmax, y);
    }
    gl().glEnd();
}

// (x, y) is the top left corner, and the shape hangs down from there to y - h. The outline runs
// clockwise from the top side.
void GlWindowView::drawRoundedRect(float x, float y, float w, float h, float r)
{
    if (!outlineRule(*this, false))
        return;
    const GlDispatch& g = gl();
    auto side = [&g](float ax, float ay, float bx, float by) {
        g.glBegin(GL_LINES);
        vertex(ax, ay);
        vertex(bx, by);
        g.glEnd();
    };
    side(x + r, y, x + w - r, y);
    // The arc angles count clockwise from straight up: 0 starts the top right quarter, half pi the
    // bottom right, pi the bottom left and minus half pi the top left.
    drawArc3D(x + w - r, y - r, 0, r, 0, kHalfPiF, 0);
    side(x + w, y - r, x + w, y - h + r);
    drawArc3D(x + w - r, y - h + r, 0, r, kHalfPiF, kHalfPiF, 0);
    // The bottom and left sides stand one unit inside, as do the rectangles in fillRoundedRect:
    // with y 100 and h 100 the bottom line is at 1.
    side(x + w - r, y - h + 1, x + r, y - h + 1);
    drawArc3D(x + r, y - h + r, 0, r, kPiF, kHalfPiF, 0);
    side(x + 1, y - h + r, x + 1, y - r);
    drawArc3D(x + r, y - r, 0, r, -kHalfPiF, kHalfPiF, 0);
}

void GlWindowView::fillRoundedRect(float x, float y, float w, float h, float r)
{
    // Leaves before the colour is touched when both are 0. With just lineWidth at 0 the fill is
    // drawn without its outline, and the view's colour still ends up black.
    if (lineWidth == 0 && transparency == 0)
        return;
    // Two crossing bands cover all but the four corners of r by r, which the sectors below fill.
    fillRectXY(x + r, y - h + 1, x + w - r, y);
    fillRectXY(x + 1, y - h + r, x + w, y - r);
    fillSector(x + w - r, y - r, r, 0, kHalfPiF);
    fillSector(x + w - r, y - h + r, r, kHalfPiF, kHalfPiF);
    fillSector(x + r, y - h + r, r, kPiF, kHalfPiF);
    fillSector(x + r, y - r, r, -kHalfPiF, kHalfPiF);
    // The outline is black, and the view keeps that colour.
    colorR = colorG = colorB = 0;
    if (lineWidth != 0)
        drawRoundedRect(x, y, w, h, r);
}
