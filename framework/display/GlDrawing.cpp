// The drawing primitives of the window view: immediate-mode GL with the view's colour,
// transparency, line width and point size.
#include <cmath>
#include <cstdlib>

#include "display/GlSegmentCounts.h"
#include "display/GlWindowView.h"
#include "foundation/Geometry2D.h"
#include "foundation/Geometry3D.h"
#include "gl/GlDispatch.h"

namespace {

constexpr float kPiF = 3.14159265358979f;
constexpr float kTwoPiF = 6.28318530717959f;
constexpr float kHalfPiF = 1.5707963267949f;
constexpr double kRadToDeg = 57.29577951308232;
// 2 pi less one degree: a longer sweep is the full circle.
constexpr float kFullTurn = 6.265732014659643f;
constexpr float kMaxAperture = 2.9670597283903604f;  // 170 degrees

// Outline rule: false when the width is 0; else the width and the colour (with alpha
// above 0 transparency when asked) are set.
bool outlineRule(const GlView& v, bool withAlpha)
{
    // A width of 0 means no outline at all, so callers stop on false before they open a primitive.
    // Alpha is put into the colour only; blending is not switched on here.
    if (v.lineWidth == 0)
        return false;
    const GlDispatch& g = gl();
    g.glLineWidth(v.lineWidth);
    if (withAlpha && v.transparency > 0)
        g.glColor4f(v.colorR, v.colorG, v.colorB, 1 - v.transparency);
    else
        g.glColor3f(v.colorR, v.colorG, v.colorB);
    return true;
}

// Fill rule: nothing (-1) when width and transparency are both 0; else 1 blended, 0 opaque.
int fillRule(const GlView& v)
{
    // A width of 0 alone still fills when the shape is transparent: width 0 with transparency 0.3
    // gives 1 and an alpha of 0.7. A caller must rule out -1 before it draws, and hand the result
    // to endFill afterwards.
    if (v.lineWidth == 0 && v.transparency == 0)
        return -1;
    const GlDispatch& g = gl();
    g.glLineWidth(v.lineWidth);
    if (v.transparency > 0) {
        g.glEnable(GL_BLEND);
        g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        g.glColor4f(v.colorR, v.colorG, v.colorB, 1 - v.transparency);
        return 1;
    }
    g.glColor3f(v.colorR, v.colorG, v.colorB);
    return 0;
}

// Has to run after glEnd, since blending may not be switched between glBegin and glEnd. Pairs with
// a fillRule that returned 1; a 0 left nothing to undo.
void endFill(int rule)
{
    if (rule == 1)
        gl().glDisable(GL_BLEND);
}

inline void vertex(float x, float y, float z = 0) { gl().glVertex3f(x, y, z); }
inline void vertex(const Coord2D& p, float z = 0) { gl().glVertex3f(p.x, p.y, z); }
inline void vertex(const Coord3D& p) { gl().glVertex3f(p.x, p.y, p.z); }

// One open line through the points, 2D or 3D.
template <class P>
void lineStrip(int n, const P* points)
{
    gl().glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i)
        vertex(points[i]);
    gl().glEnd();
}

// A list's empty slots are passed over, not drawn as the origin.
template <class P>
void lineStrip(const Array<P>& list)
{
    gl().glBegin(GL_LINE_STRIP);
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            vertex(*list.items[i]);
    gl().glEnd();
}

// The stipple is set and cleared even when there is too little to draw.
template <class P>
void stippledStrip(const GlView& v, int n, const P* points, int factor)
{
    const GlDispatch& g = gl();
    // Every second bit of 0xAAAA is set, so dashes and gaps are both factor pixels long: 3 gives
    // three on, three off.
    g.glLineStipple(factor, 0xAAAA);
    g.glEnable(GL_LINE_STIPPLE);
    if (n > 1 && outlineRule(v, true))
        lineStrip(n, points);
    g.glDisable(GL_LINE_STIPPLE);
}

// Corners lower-left, lower-right, upper-right, upper-left of a w x h rectangle about
// (cx, cy), turned by -angle about the centre when angle is not 0.
struct Corners {
    Coord2D c[4];
};
// Taken in order the corners trace the outline, with 0-2 and 1-3 as the diagonals; the crossed
// rectangles and bow ties count on that. Centre (10, 10), w 4, h 2 and angle 0 give (8, 9), (12,
// 9), (12, 11), (8, 11).
Corners rectCorners(float cx, float cy, float w, float h, float angle)
{
    Corners out;
    const float xs[4] = {cx - w / 2, cx + w / 2, cx + w / 2, cx - w / 2};
    const float ys[4] = {cy - h / 2, cy - h / 2, cy + h / 2, cy + h / 2};
    for (int i = 0; i < 4; ++i) {
        if (angle != 0)
            out.c[i] = *geoRotate2f(cx, cy, angle, xs[i], ys[i]);
        else
            out.c[i] = Coord2D{xs[i], ys[i]};
    }
    return out;
}

// Compass points of an arc from start while a - (start + sweep) < 0.001.
void arcPoints(float cx, float cy, float z, float r, float start, float sweep)
{
    // arcSegments counts the steps of a quarter turn: 9 of them make a step of 10 degrees,
    // whatever the sweep. The angle is a compass one in radians, so 0 points along +y and a
    // growing angle turns clockwise toward +x.
    const float step = kHalfPiF / arcSegments(r);
    const float end = start + sweep;
    // The 0.001 lets the end point through although repeated adding of step leaves a small
    // rounding error. A negative sweep gives no points, so an arc is described by its start and a
    // sweep of 0 or more.
    for (float a = start; a - end < 0.001f; a += step)
        vertex(cx + r * std::sin(a), cy + r * std::cos(a), z);
}

// The points are lifted to z 0 because geoHeading2f takes 3D ones. The result serves as a compass
// angle in radians, fed to sin for x and cos for y.
float headingOf(const Coord2D& from, const Coord2D& to)
{
    return geoHeading2f(Coord3D{from.x, from.y, 0}, Coord3D{to.x, to.y, 0});
}

// Process-wide state of the primitives, made on first use.
GLUquadric* g_wireCylinder = nullptr;
// A quadric keeps the draw style it was made with, so line and fill need handles of their own.
// They are kept for the life of the process and reused from call to call.
GLUquadric* g_wireTube = nullptr;
GLUquadric* g_solidCylinder = nullptr;
GLUquadric* g_solidTube = nullptr;
// Turning axis of the last orientBetween that found two different points; it is written and read
// within that one call.
double g_tubeAxis[3] = {0, 0, 0};

// Holds vertices as three doubles each, the form the GLU tessellator takes. The block grows on
// demand and is kept for the next polygon, so a run of polygons of the same size allocates once.
struct VertexBuffer {
    double* data = nullptr;
    int capacity = 0;
    // Grows to exactly n vertices when smaller; false when that fails.
    bool reserve(int n)
    {
        if (capacity >= n)
            return true;
        // The result goes into a separate pointer first: when realloc fails the old block is still
        // there, and data and capacity go on describing it.
        void* grown = std::realloc(data, sizeof(double) * 3 * static_cast<size_t>(n));
        if (!grown)
            return false;
        data = static_cast<double*>(grown);
        capacity = n;
        return true;
    }
};
VertexBuffer g_buffer2D;
VertexBuffer g_buffer3D;

// q is a reference, so the handle made on the first call is stored in the caller's global. When
// GLU gives none, q stays null, the next call tries again, and callers must test the result.
GLUquadric* quadric(GLUquadric*& q, GLenum style)
{
    if (!q) {
        const GlDispatch& g = gl();
        q = g.gluNewQuadric();
        if (q) {
            g.gluQuadricDrawStyle(q, style);
            g.gluQuadricNormals(q, GLU_SMOOTH);
            g.gluQuadricOrientation(q, GLU_OUTSIDE);
        }
    }
    return q;
}

// Pushes a matrix that stands +z on p2 pointing toward p1; false (nothing pushed) for
// coincident points.
bool orientBetween(const Coord3D& p1, const Coord3D& p2, double* length)
{
    const double dx = double(p1.x) - p2.x, dy = double(p1.y) - p2.y, dz = double(p1.z) - p2.z;
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (L == 0)
        return false;
    // The cross product of +z and the direction from p2 to p1, which has no z part: for the
    // direction (1, 0, 0) it is (0, 1, 0), and a turn of 90 degrees about it brings +z onto +x.
    g_tubeAxis[0] = -dy;
    g_tubeAxis[1] = dx;
    g_tubeAxis[2] = 0;
    double c = dz / L;
    // Rounding could put the cosine just past 1, where acos gives NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslated(p2.x, p2.y, p2.z);
    // For a vertical direction the axis above is the zero vector, which glRotated cannot turn
    // about.
    if (dx == 0 && dy == 0) {
        // Straight up needs no turn, straight down a half turn.
        if (dz < 0)
            g.glRotated(180, 1, 0, 0);
    } else {
        g.glRotated(std::acos(c) * kRadToDeg, g_tubeAxis[0], g_tubeAxis[1], g_tubeAxis[2]);
    }
    *length = L;
    // True leaves a matrix pushed, so the caller owes one glPopMatrix.
    return true;
}

// Gives three vertices for GL_TRIANGLES or GL_LINE_LOOP: two back corners, size behind the tip and
// size / 2 to either side, then the tip. A line from (0, 0) to (10, 0) with size 4 gives (6, 2),
// (6, -2) and (10, 0); atMiddle moves the tip to (5, 0). The direction comes from x and y alone,
// so the head lies flat at one z.
void arrowVertices(float x1, float y1, float z1, float x2, float y2, float z2, float size, int atMiddle)
{
    const float theta = std::atan2(y2 - y1, (x2 - x1) + 1e-7f);
    float tx = x2, ty = y2, tz = z2;
    if (atMiddle) {
        tx = (x1 + x2) / 2;
        ty = (y1 + y2) / 2;
        tz = (z1 + z2) / 2;
    }
    const float A = size, B = size / 2;
    const float c = std::cos(theta), s = std::sin(theta);
    vertex(tx - (A * c + B * s), ty + (B * c - A * s), tz);
    vertex(tx + (B * s - A * c), ty - (A * s + B * c), tz);
    vertex(tx, ty, tz);
}

// The point of a spherical sector at compass azimuth a and elevation e.
inline void sectorPoint(float range, float a, float e)
{
    // Azimuth 0 on the horizon is (0, range, 0), azimuth 90 degrees (range, 0, 0), and straight up
    // (0, 0, range). The point is relative to the origin, so the caller moves the matrix to the
    // apex first.
    vertex(std::sin(a) * range * std::cos(e), std::cos(a) * range * std::cos(e), std::sin(e) * range);
}

// Draws the four edges from the apex to the corners of the sector's outer face. They come with a
// width in azimuth and again with one in elevation; a sector without either width gets none.
void sectorRays(float az0, float el0, float azW, float elW, float range)
{
    const GlDispatch& g = gl();
    for (int pass = 0; pass < 2; ++pass) {
        if ((pass == 0 && azW == 0) || (pass == 1 && elW == 0))
            continue;
        g.glBegin(GL_LINES);
        const float as[4] = {az0, az0 + azW, az0, az0 + azW};
        const float es[4] = {el0, el0, el0 + elW, el0 + elW};
        for (int i = 0; i < 4; ++i) {
            vertex(0, 0, 0);
            sectorPoint(range, as[i], es[i]);
        }
        g.glEnd();
    }
}

}  // namespace

// Circles, ellipses and arcs ----------------------------------------------------------------

void GlWindowView::drawCircle(float cx, float cy, float r) { drawCircle3D(cx, cy, 0, r); }
void GlWindowView::fillCircle(float cx, float cy, float r) { fillCircle3D(cx, cy, 0, r); }

void GlWindowView::drawCircle3D(float cx, float cy, float z, float r)
{
    if (!outlineRule(*this, true))
        return;
    const int n = circleSegments(r);
    gl().glBegin(GL_LINE_LOOP);
    // GL_LINE_LOOP joins the last point to the first, so k stops at n - 1. Computing the angle
    // from k keeps rounding errors from adding up around the circle.
    for (int k = 0; k < n; ++k) {
        const float a = static_cast<float>(k) * kTwoPiF / static_cast<float>(n);
        vertex(cx + r * std::sin(a), cy + r * std::cos(a), z);
    }
    gl().glEnd();
}

void GlWindowView::fillCircle3D(float cx, float cy, float z, float r)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const int n = circleSegments(r);
    gl().glBegin(GL_TRIANGLE_FAN);
    vertex(cx, cy, z);
    // A fan does not close itself: k runs up to n so that the first rim point comes again and the
    // last slice is filled.
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * kTwoPiF / static_cast<float>(n);
        vertex(cx + r * std::cos(a), cy + r * std::sin(a), z);
    }
    vertex(cx, cy, z);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawEllipse(float cx, float cy, float rx, float ry)
{
    if (!outlineRule(*this, false))
        return;
    // The longer radius sets the count: radii 10 and 40 get the points of a circle of 40.
    const int n = circleSegments(rx > ry ? rx : ry);
    gl().glBegin(GL_LINE_LOOP);
    for (int k = 0; k < n; ++k) {
        const float a = static_cast<float>(k) * kTwoPiF / static_cast<float>(n);
        vertex(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    gl().glEnd();
}

void GlWindowView::fillEllipse(float cx, float cy, float rx, float ry)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const int n = circleSegments(rx > ry ? rx : ry);
    gl().glBegin(GL_TRIANGLE_FAN);
    vertex(cx, cy);
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * kTwoPiF / static_cast<float>(n);
        vertex(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    vertex(cx, cy);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawArc(float cx, float cy, float r, float start, float sweep, int withCentre)
{
    if (sweep > kFullTurn) {
        drawCircle(cx, cy, r);
        return;
    }
    drawArc3D(cx, cy, 0, r, start, sweep, withCentre);
}

void GlWindowView::drawArc3D(float cx, float cy, float z, float r, float start, float sweep, int withCentre)
{
    // A sweep of more than 359 degrees becomes a whole circle without lines to the centre.
    // drawCircle3D applies outlineRule itself, with transparency, so the test stands before the
    // rule used here.
    if (sweep > kFullTurn) {
        drawCircle3D(cx, cy, z, r);
        return;
    }
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_STRIP);
    // With the centre at both ends the strip runs out along one radius and back along the other, a
    // pie outline.
    if (withCentre)
        vertex(cx, cy, z);
    arcPoints(cx, cy, z, r, start, sweep);
    if (withCentre)
        vertex(cx, cy, z);
    gl().glEnd();
}

void GlWindowView::fillSector(float cx, float cy, float r, float start, float sweep)
{
    if (sweep > kFullTurn) {
        fillCircle(cx, cy, r);
        return;
    }
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    gl().glBegin(GL_TRIANGLE_FAN);
    vertex(cx, cy);
    arcPoints(cx, cy, 0, r, start, sweep);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawChordArc(const Coord2D& p1, const Coord2D& p2, int dir)
{
    drawChordArc3D(Coord3D{p1.x, p1.y, 0}, Coord3D{p2.x, p2.y, 0}, dir);
}

// Draws half a circle with the chord p1 to p2 as its diameter. dir is the sense of travel: 1 lets
// the compass angle grow, so from (0, 0) to (10, 0) the arc has centre (5, 0) and radius 5 and
// passes (5, 5); -1 passes (5, -5).
void GlWindowView::drawChordArc3D(const Coord3D& p1, const Coord3D& p2, int dir)
{
    if (!outlineRule(*this, false))
        return;
    const Coord2D c{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    const float r = std::sqrt(dx * dx + dy * dy) / 2;
    const float a0 = headingOf(c, Coord2D{p1.x, p1.y});
    const int m = chordArcSegments(r);
    gl().glBegin(GL_LINE_STRIP);
    // k ends one step short of the half turn and p2 itself follows, so the strip ends exactly
    // there. The arc keeps the height of p1 up to that last point.
    for (int k = 0; k < m; ++k) {
        const float a = a0 + static_cast<float>(k) * (kPiF / static_cast<float>(m)) * static_cast<float>(dir);
        vertex(c.x + r * std::sin(a), c.y + r * std::cos(a), p1.z);
    }
    vertex(p2);
    gl().glEnd();
}

void GlWindowView::drawChordArcArrow(const Coord2D& p1, const Coord2D& p2, int dir, int headSize)
{
    if (!outlineRule(*this, false))
        return;
    const Coord2D c{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    const float r = std::sqrt(dx * dx + dy * dy) / 2;
    const float a0 = headingOf(c, p1);
    const int m = chordArcSegments(r);
    // Starts as p1 and ends as the last point drawn, the place from which the arrow head takes its
    // direction.
    Coord2D last = p1;
    gl().glBegin(GL_LINE_STRIP);
    for (int k = 0; k < m; ++k) {
        const float a = a0 + static_cast<float>(k) * (kPiF / static_cast<float>(m)) * static_cast<float>(dir);
        last = Coord2D{c.x + r * std::sin(a), c.y + r * std::cos(a)};
        vertex(last);
    }
    // The strip stops one step before p2; the head is drawn with its tip on p2, pointing along the
    // missing step.
    gl().glEnd();
    if (last.x == p2.x && last.y == p2.y)
        return;
    gl().glColor3f(colorR, colorG, colorB);
    gl().glBegin(GL_TRIANGLES);
    arrowVertices(last.x, last.y, 0, p2.x, p2.y, 0, static_cast<float>(headSize), 0);
    gl().glEnd();
}

// Draws the arc between p1 and p2 of the circle whose centre stands bulge away from the middle of
// the chord, at a right angle to it on the side dir chooses. A chord of 8 with bulge 3 gives h 4
// and R 5. Bulge 0 puts the centre on the chord and gives half a circle; larger values flatten the
// arc.
void GlWindowView::drawBulgeArc(const Coord2D& p1, const Coord2D& p2, float bulge, int dir)
{
    if (!outlineRule(*this, false))
        return;
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    const float h = std::sqrt(dx * dx + dy * dy) / 2;
    const float R = std::sqrt(h * h + bulge * bulge);
    const Coord2D mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    float toCentre = headingOf(p1, p2) + static_cast<float>(dir) * kHalfPiF;
    if (toCentre > kPiF)
        toCentre -= kTwoPiF;
    else if (toCentre < -kPiF)
        toCentre += kTwoPiF;
    const Coord2D centre{mid.x + bulge * std::sin(toCentre), mid.y + bulge * std::cos(toCentre)};
    const float a0 = headingOf(centre, p1);
    const float ux = p1.x - centre.x, uy = p1.y - centre.y;
    const float vx = p2.x - centre.x, vy = p2.y - centre.y;
    const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
    float phi = 0;
    // phi is the angle between the two radii; for h 4 and R 5 its cosine is -7 / 25, about 106
    // degrees. When a radius has no length phi stays 0 and the division is avoided.
    if (lu > 0 && lv > 0) {
        float cosPhi = (ux * vx + uy * vy) / (lu * lv);
        cosPhi = cosPhi < -1 ? -1 : (cosPhi > 1 ? 1 : cosPhi);
        phi = std::acos(cosPhi);
    }
    const int m = chordArcSegments(R);
    gl().glBegin(GL_LINE_STRIP);
    for (int k = 0; k < m; ++k) {
        const float a = a0 + static_cast<float>(k) * (phi / static_cast<float>(m)) * static_cast<float>(dir);
        vertex(centre.x + R * std::sin(a), centre.y + R * std::cos(a));
    }
    vertex(p2);
    gl().glEnd();
}

// Squares, rectangles, diamonds, triangles and symbols ---------------------------------------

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

void GlWindowView::drawCutCorners(float cx, float cy, float size)
{
    if (!outlineRule(*this, false))
        return;
    // Everything is cut to whole units first. Centre (10.7, 20) and size 9 give e 4 and c 3, so L
    // 6, R 14, B 16 and T 24.
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int e = static_cast<int>(size / 2), c = static_cast<int>(size / 3);
    const float L = float(x0 - e), R = float(x0 + e), B = float(y0 - e), T = float(y0 + e);
    const float fc = float(c);
    const GlDispatch& g = gl();
    // Up the left side, across the upper left corner and along the top; the second strip takes the
    // right side, the lower right corner and the bottom. The other two corners are left open,
    // which is why these are strips and no loop.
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
    // 0.7 is just under the cosine of 45 degrees, so the ends of the cross lie at 0.99 r, inside
    // the circle.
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
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const float h = size / 2;
    // Two triangles as quads, each with its middle vertex repeated.
    gl().glBegin(GL_QUADS);
    // The cut runs along the horizontal diagonal: left, bottom, right, then right, top, left.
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
    gl().glRectf(x1, y1, x2, y2);
    endFill(rule);
}

void GlWindowView::drawRect(float cx, float cy, float w, float h, float angle)
{
    // drawRectXY applies outlineRule itself, so the unturned case branches off before the rule is
    // run here.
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
    vertex(k.c[0]);
    vertex(k.c[2]);
    vertex(k.c[1]);
    vertex(k.c[3]);
    g.glEnd();
}

void GlWindowView::fillRect(float cx, float cy, float w, float h, float angle, float dx, float dy)
{
    // dx and dy push the rectangle away from its turning point: cx 10, dx 3 and w 4 cover x 5 to 9
    // before the turn.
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

// Gives the apex, lower left and lower right of the triangle drawTriangleUp outlines, turned about
// (cx, cy) as rectCorners turns its corners.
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
    // 0.87 is close to half the square root of 3, so the sides are about equal: size 10 gives a
    // base of 10 and a height of 8.7. The outline of drawTriangleUp takes the full height of size
    // instead.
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
    // This order crosses over: up one diagonal, down the right side, back along the other
    // diagonal, down the left side.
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
    // Two triangles that meet in the centre, left and right. The crossing outline in one polygon
    // would not do, since GL wants simple convex ones. The centre is the turning point and needs
    // no turn of its own.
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
    // A width of 100 in 10 divisions gives lines at 0, 10 and so on up to 90; the far edge itself
    // gets none, as the loops stop before it.
    float dx = std::fabs(x2 - x1) / static_cast<float>(divisions);
    float dy = (ymax - ymin) / static_cast<float>(divisions);
    // At least 5 units apart.
    if (!(dx >= 5))
        dx = 5;
    // Written as a negation so that NaN, from no height and 0 divisions, ends up at 5 as well; a
    // step of 0 or below would keep the loop from ending.
    if (!(dy >= 5))
        dy = 5;
    gl().glBegin(GL_LINES);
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

// (x, y) is the upper left corner and the shape reaches down to y - h, unlike the centred
// rectangles above. The quarter arcs start at compass angles 0, 90, 180 and -90 degrees, clockwise
// from the upper right corner. The sides take up what r leaves, so r must not exceed half of w or
// h.
void GlWindowView::drawRoundedRect(float x, float y, float w, float h, float r)
{
    if (!outlineRule(*this, false))
        return;
    const GlDispatch& g = gl();
    // Each side has its own glBegin block because the arcs between the sides open theirs.
    auto side = [&g](float ax, float ay, float bx, float by) {
        g.glBegin(GL_LINES);
        vertex(ax, ay);
        vertex(bx, by);
        g.glEnd();
    };
    side(x + r, y, x + w - r, y);
    drawArc3D(x + w - r, y - r, 0, r, 0, kHalfPiF, 0);
    side(x + w, y - r, x + w, y - h + r);
    drawArc3D(x + w - r, y - h + r, 0, r, kHalfPiF, kHalfPiF, 0);
    // The bottom and the left side lie 1 unit inside the nominal rectangle; fillRoundedRect leaves
    // out the same unit.
    side(x + w - r, y - h + 1, x + r, y - h + 1);
    drawArc3D(x + r, y - h + r, 0, r, kPiF, kHalfPiF, 0);
    side(x + 1, y - h + r, x + 1, y - r);
    drawArc3D(x + r, y - r, 0, r, -kHalfPiF, kHalfPiF, 0);
}

void GlWindowView::fillRoundedRect(float x, float y, float w, float h, float r)
{
    // The same test as in fillRule, made up front so that a shape that is not drawn leaves the
    // view's colour alone.
    if (lineWidth == 0 && transparency == 0)
        return;
    // Two crossing bars, with a quarter disc in each of the four corners they leave free. Each
    // piece applies and ends the fill rule by itself.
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

// Points, lines, polylines and polygons ------------------------------------------------------

void GlWindowView::setStipple(int factor)
{
    // Stays on for the lines drawn after it until GL_LINE_STIPPLE is disabled; the drawStippled
    // methods switch it off themselves.
    gl().glLineStipple(factor, 0xAAAA);
    gl().glEnable(GL_LINE_STIPPLE);
}

void GlWindowView::drawPoint(float x, float y) { drawPoint3D(x, y, 0); }

void GlWindowView::drawPoint3D(float x, float y, float z)
{
    const GlDispatch& g = gl();
    // Points depend on pointSize: a line width of 0 does not hide them, and transparency is not
    // applied.
    g.glColor3f(colorR, colorG, colorB);
    g.glPointSize(pointSize);
    g.glBegin(GL_POINTS);
    vertex(x, y, z);
    g.glEnd();
}

void GlWindowView::drawLine(float x1, float y1, float x2, float y2) { drawLine3D(x1, y1, 0, x2, y2, 0); }

void GlWindowView::drawStippledLine(float x1, float y1, float x2, float y2, int factor)
{
    drawStippledLine3D(x1, y1, 0, x2, y2, 0, factor);
}

void GlWindowView::drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2)
{
    if (!outlineRule(*this, true))
        return;
    gl().glBegin(GL_LINES);
    vertex(x1, y1, z1);
    vertex(x2, y2, z2);
    gl().glEnd();
}

void GlWindowView::drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int factor)
{
    if (!outlineRule(*this, true))
        return;
    const GlDispatch& g = gl();
    g.glLineStipple(factor, 0xAAAA);
    g.glEnable(GL_LINE_STIPPLE);
    g.glBegin(GL_LINES);
    vertex(x1, y1, z1);
    vertex(x2, y2, z2);
    g.glEnd();
    g.glDisable(GL_LINE_STIPPLE);
}

void GlWindowView::drawPolyline(int n, const Coord2D* points, float z, int closed)
{
    // Needs at least three points, where drawOpenPolyline takes two. The rule comes last in the
    // test, so refused input changes no GL state.
    if (n <= 2 || !points || !outlineRule(*this, true))
        return;
    gl().glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < n; ++i)
        vertex(points[i], z);
    gl().glEnd();
}

void GlWindowView::drawOpenPolyline(int n, const Coord2D* points)
{
    if (n > 1 && points && outlineRule(*this, true))
        lineStrip(n, points);
}

void GlWindowView::drawPointList(const Array<Coord2D>& list)
{
    // count includes empty slots, so a list of two with one empty passes but sends a single
    // vertex, which shows nothing.
    if (list.count >= 2 && outlineRule(*this, true))
        lineStrip(list);
}

void GlWindowView::drawStippledPolyline(int n, const Coord2D* points, int factor)
{
    // stippledStrip checks n but not the pointer, so that is done here.
    if (points)
        stippledStrip(*this, n, points, factor);
}

void GlWindowView::drawPolyline3D(int n, const Coord3D* points)
{
    if (n > 1 && points && outlineRule(*this, true))
        lineStrip(n, points);
}

void GlWindowView::drawPointList3D(const Array<Coord3D>& list)
{
    if (list.count >= 2 && outlineRule(*this, true))
        lineStrip(list);
}

void GlWindowView::drawStippledPolyline3D(int n, const Coord3D* points, int factor)
{
    if (points)
        stippledStrip(*this, n, points, factor);
}

void GlWindowView::drawBlendedPolyline3D(int n, const Coord3D* points, int closed)
{
    if (n <= 2 || !points)
        return;
    // The fill rule serves for lines here because it switches blending on, which outlineRule does
    // not.
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    gl().glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < n; ++i)
        vertex(points[i]);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::fillPolygon(int n, const Coord2D* points, float z)
{
    if (n <= 2 || !points)
        return;
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // Each edge goes out as a pair, then the closing edge.
    gl().glBegin(GL_POLYGON);
    // The inner points are sent twice, which adds no area. Three points go out as 0 1, 1 2, 2 0.
    // GL_POLYGON wants a convex outline; others belong to fillConcavePolygon.
    for (int i = 0; i + 1 < n; ++i) {
        vertex(points[i], z);
        vertex(points[i + 1], z);
    }
    vertex(points[n - 1], z);
    vertex(points[0], z);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::fillPolygon3D(int n, const Coord3D* points)
{
    if (n <= 2 || !points)
        return;
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    gl().glBegin(GL_POLYGON);
    for (int i = 0; i + 1 < n; ++i) {
        vertex(points[i]);
        vertex(points[i + 1]);
    }
    vertex(points[n - 1]);
    vertex(points[0]);
    gl().glEnd();
    endFill(rule);
}

namespace {

// The buffer already holds n vertices, and the callers have ruled out the -1 of fillRule. GLU
// keeps the pointers passed to gluTessVertex until the polygon ends, so the buffer must not grow
// or change before endTessPolygon.
void tessellate(GlWindowView& view, VertexBuffer& buffer, int n)
{
    const int rule = fillRule(view);
    if (view.beginTessPolygon()) {
        for (int i = 0; i < n; ++i) {
            double* triple = buffer.data + 3 * i;
            // The triple is passed twice: as the coordinates, and as the data GLU hands back to
            // the vertex callback.
            gl().gluTessVertex(view.tessellator, triple, triple);
        }
        view.endTessPolygon();
    }
    endFill(rule);
}

}  // namespace

void GlWindowView::fillConcavePolygon(int n, const Coord2D* points, float z)
{
    if (n <= 2 || !points || (lineWidth == 0 && transparency == 0))
        return;
    // Without memory for the points the polygon is left out.
    if (!g_buffer2D.reserve(n))
        return;
    for (int i = 0; i < n; ++i) {
        g_buffer2D.data[3 * i] = points[i].x;
        g_buffer2D.data[3 * i + 1] = points[i].y;
        g_buffer2D.data[3 * i + 2] = z;
    }
    tessellate(*this, g_buffer2D, n);
}

void GlWindowView::fillConcavePolygon3D(int n, const Coord3D* points)
{
    if (n <= 2 || !points || (lineWidth == 0 && transparency == 0))
        return;
    if (!g_buffer3D.reserve(n))
        return;
    for (int i = 0; i < n; ++i) {
        g_buffer3D.data[3 * i] = points[i].x;
        g_buffer3D.data[3 * i + 1] = points[i].y;
        g_buffer3D.data[3 * i + 2] = points[i].z;
    }
    tessellate(*this, g_buffer3D, n);
}

// Quads, rectangles in 3D and boxes ---------------------------------------------------------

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
    g.glBegin(GL_LINES);
    // p1 to p3 and p4 to p2 are diagonals if the corners are given in order around the quad.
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
    // The cut runs from a to c, so four points that do not lie in one plane fold along that line.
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
    twoTriangles(Coord3D{p.x - h, p.y - h, p.z}, Coord3D{p.x + h, p.y - h, p.z}, Coord3D{p.x + h, p.y + h, p.z},
                 Coord3D{p.x - h, p.y + h, p.z});
    endFill(rule);
}

void GlWindowView::fillSquare3DRotated(const Coord3D& p, float size, float angle)
{
    if (angle != 0)
        fillRotatedRect(p.x, p.y, p.z, size, size, angle);
    else
        fillSquare3D(p, size);
}

void GlWindowView::drawRect3D(float cx, float cy, float z, float w, float h, float angle)
{
    if (!outlineRule(*this, false))
        return;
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
    gl().glBegin(GL_LINE_LOOP);
    // Here each corner takes the z of the point whose y it uses, so the rectangle slopes along y.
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

// height is added to each corner's own z, so a sloping base gets a top that slopes alike. Base,
// top and the four uprights are separate primitives.
void GlWindowView::drawPrismOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                    float height)
{
    if (!outlineRule(*this, false))
        return;
    const Coord3D* p[4] = {&p1, &p2, &p3, &p4};
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord3D* q : p)
        vertex(*q);
    g.glEnd();
    g.glBegin(GL_LINE_LOOP);
    for (const Coord3D* q : p)
        vertex(q->x, q->y, q->z + height);
    g.glEnd();
    g.glBegin(GL_LINES);
    for (const Coord3D* q : p) {
        vertex(*q);
        vertex(q->x, q->y, q->z + height);
    }
    g.glEnd();
}

// top is a z value, not a height above z: z 10 and top 30 make a box 20 high.
void GlWindowView::drawBoxOutline(const Coord2D& p1, const Coord2D& p2, float z, float top)
{
    if (!outlineRule(*this, false))
        return;
    const float xs[4] = {p1.x, p1.x, p2.x, p2.x};
    const float ys[4] = {p1.y, p2.y, p2.y, p1.y};
    const GlDispatch& g = gl();
    g.glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i)
        vertex(xs[i], ys[i], z);
    g.glEnd();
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

// Here height is measured from z, so the upper face lies at z + height, unlike top in
// drawBoxOutline.
void GlWindowView::drawBoxRotated(float cx, float cy, float z, float w, float h, float height, float angle)
{
    if (!outlineRule(*this, false))
        return;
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

void GlWindowView::fillBoxSides(float cx, float cy, float z, float w, float h, float height, float angle)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const Corners k = rectCorners(cx, cy, w, h, angle);
    gl().glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const Coord2D& a = k.c[i];
        // The remainder brings the fourth wall from corner 3 back to corner 0. The box gets its
        // four walls and stays open above and below.
        const Coord2D& b = k.c[(i + 1) % 4];
        vertex(a, z + height);
        vertex(b, z + height);
        vertex(b, z);
        vertex(a, z);
    }
    gl().glEnd();
    endFill(rule);
}

// Textured primitives -------------------------------------------------------------------------

void GlWindowView::bindTextureForDraw(unsigned texture, int modulate)
{
    const GlDispatch& g = gl();
    // GL_MODULATE multiplies the image by the current colour, GL_REPLACE shows it as it is.
    g.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modulate ? GL_MODULATE : GL_REPLACE);
    // Bound first, so that the filters are this texture's.
    g.glBindTexture(GL_TEXTURE_2D, texture);
    // A minifying filter without mipmaps: GL's default one expects them and would leave a texture
    // without them unusable.
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

namespace {

// The frame of every textured primitive around its vertices.
class TexturedScope {
public:
    // The constructor sets the state and the destructor takes it back, so a method needs just a
    // scope at its top and its vertices after it. The scope must outlive glEnd, as the calls in
    // the destructor are not allowed between glBegin and glEnd.
    TexturedScope(GlWindowView& view, unsigned texture, int blend, int modulate) : blend_(blend)
    {
        const GlDispatch& g = gl();
        g.glEnable(GL_TEXTURE_2D);
        if (blend_) {
            g.glEnable(GL_BLEND);
            g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        view.bindTextureForDraw(texture, modulate);
        if (modulate)
            g.glColor3f(view.colorR, view.colorG, view.colorB);
        g.glPushMatrix();
    }
    ~TexturedScope()
    {
        const GlDispatch& g = gl();
        g.glPopMatrix();
        if (blend_)
            g.glDisable(GL_BLEND);
        g.glDisable(GL_TEXTURE_2D);
    }
    // A copy would pop the matrix a second time.
    TexturedScope(const TexturedScope&) = delete;
    TexturedScope& operator=(const TexturedScope&) = delete;

private:
    int blend_;
};

inline void texVertex(float s, float t, float x, float y, float z = 0)
{
    // The texture coordinate goes first, because glVertex takes the one that is current.
    gl().glTexCoord2f(s, t);
    gl().glVertex3f(x, y, z);
}

}  // namespace

void GlWindowView::drawTexturedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4,
                                    unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    // The image's corner (0, 0) lies at p1 and (1, 1) at p3, so the corners must go round the
    // quad.
    texVertex(0, 0, p1.x, p1.y);
    texVertex(1, 0, p2.x, p2.y);
    texVertex(1, 1, p3.x, p3.y);
    texVertex(0, 1, p4.x, p4.y);
    gl().glEnd();
}

void GlWindowView::drawTexturedRectXY(const Coord2D& p1, const Coord2D& p3, unsigned texture, int blend, int modulate)
{
    drawTexturedQuad(p1, Coord2D{p3.x, p1.y}, p3, Coord2D{p1.x, p3.y}, texture, blend, modulate);
}

void GlWindowView::drawTexturedRect(const Coord2D& centre, float w, float h, float angle, unsigned texture, int blend,
                                    int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    const GlDispatch& g = gl();
    // Translation before rotation turns the rectangle about its own centre; the vertices are then
    // given around the origin. angle is in radians, glRotatef takes degrees.
    g.glTranslatef(centre.x, centre.y, 0);
    g.glRotatef(static_cast<float>(angle * kRadToDeg), 0, 0, 1);
    // The image comes out mirrored left to right against drawTexturedQuad.
    g.glBegin(GL_QUADS);
    texVertex(1, 0, -w / 2, -h / 2);
    texVertex(1, 1, -w / 2, h / 2);
    texVertex(0, 1, w / 2, h / 2);
    texVertex(0, 0, w / 2, -h / 2);
    g.glEnd();
}

void GlWindowView::drawTexturedRectRotated(float cx, float cy, float w, float h, float angle, unsigned texture,
                                           int blend, int modulate)
{
    // The corners are turned by rectCorners, not by the matrix, and the image keeps the
    // orientation of drawTexturedQuad.
    const Corners k = rectCorners(cx, cy, w, h, angle);
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    texVertex(0, 0, k.c[0].x, k.c[0].y);
    texVertex(1, 0, k.c[1].x, k.c[1].y);
    texVertex(1, 1, k.c[2].x, k.c[2].y);
    texVertex(0, 1, k.c[3].x, k.c[3].y);
    gl().glEnd();
}

void GlWindowView::drawTexturedTriangle(const Coord2D& apex, const Coord2D& left, const Coord2D& right,
                                        unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_TRIANGLES);
    texVertex(0, 0, left.x, left.y);
    texVertex(1, 0, right.x, right.y);
    // The apex takes the middle of the image's upper edge, so the two upper corners of the image
    // are cut away.
    texVertex(0.5f, 1, apex.x, apex.y);
    gl().glEnd();
}

void GlWindowView::drawTexturedTriangle3D(const Coord3D& apex, const Coord3D& left, const Coord3D& right,
                                          unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_TRIANGLES);
    texVertex(0, 0, left.x, left.y, left.z);
    texVertex(1, 0, right.x, right.y, right.z);
    texVertex(0.5f, 1, apex.x, apex.y, apex.z);
    gl().glEnd();
}

void GlWindowView::drawTexturedQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                      unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    texVertex(0, 0, p1.x, p1.y, p1.z);
    texVertex(1, 0, p2.x, p2.y, p2.z);
    texVertex(1, 1, p3.x, p3.y, p3.z);
    texVertex(0, 1, p4.x, p4.y, p4.z);
    gl().glEnd();
}

void GlWindowView::drawImage(unsigned texture, int x, int y, int z, int w, int h, float imageScale, float angle)
{
    // Texture name 0 is GL's default texture, taken here as no image.
    if (texture == 0)
        return;
    const GlDispatch& g = gl();
    g.glEnable(GL_TEXTURE_2D);
    g.glEnable(GL_BLEND);
    g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTextureForDraw(texture, 1);
    // Half the scaled size: w 64 with scale 0.5 gives 16, so x 100 covers 84 to 116.
    const float hw = static_cast<float>(w) * 0.5f * imageScale;
    const float hh = static_cast<float>(h) * 0.5f * imageScale;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float ox[4] = {-hw, hw, hw, -hw};
    const float oy[4] = {-hh, -hh, hh, hh};
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    g.glPushMatrix();
    g.glBegin(GL_QUADS);
    // Modulating with white leaves the image's own colours, whatever the view's colour is.
    g.glColor3f(1, 1, 1);
    for (int i = 0; i < 4; ++i) {
        Coord2D p{fx + ox[i], fy + oy[i]};
        if (angle != 0)
            p = *geoRotate2f(fx, fy, angle, p.x, p.y);
        g.glTexCoord2f(st[i][0], st[i][1]);
        g.glVertex3i(static_cast<int>(p.x), static_cast<int>(p.y), z);
    }
    g.glEnd();
    g.glPopMatrix();
    g.glDisable(GL_BLEND);
    g.glDisable(GL_TEXTURE_2D);
}

// Solids, tubes, cones, spheres, sector volumes and arrow heads -------------------------------

namespace {

// Wire solids take the outline rule, solid ones the fill rule; both stand at (x, y, z).
template <class Draw>
void wireAt(GlView& view, float x, float y, float z, Draw draw)
{
    if (!outlineRule(view, false))
        return;
    const GlDispatch& g = gl();
    g.glPushMatrix();
    // draw builds its shape around the origin; the pushed matrix puts it at (x, y, z) and is
    // popped again, so the next shape is not moved.
    g.glTranslatef(x, y, z);
    draw();
    g.glPopMatrix();
}

template <class Draw>
void solidAt(GlView& view, float x, float y, float z, Draw draw)
{
    const int rule = fillRule(view);
    if (rule < 0)
        return;
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(x, y, z);
    draw();
    g.glPopMatrix();
    endFill(rule);
}

}  // namespace

void GlWindowView::drawWireCube(float x, float y, float z, float size)
{
    // Runs before the glut shape, as in the other methods here that use one.
    readyGlut();
    wireAt(*this, x, y, z, [size] { gl().glutWireCube(size); });
}

void GlWindowView::drawSolidCube(float x, float y, float z, float size)
{
    readyGlut();
    solidAt(*this, x, y, z, [size] { gl().glutSolidCube(size); });
}

void GlWindowView::drawWireCone(float x, float y, float z, float size)
{
    readyGlut();
    // The base radius is a quarter of size and the height half of it: size 8 stands 4 high on a
    // base of radius 2, from z upward.
    wireAt(*this, x, y, z, [size] { gl().glutWireCone(size * 0.25f, size * 0.5f, 10, 1); });
}

void GlWindowView::drawSolidCone(float x, float y, float z, float size)
{
    readyGlut();
    solidAt(*this, x, y, z, [size] { gl().glutSolidCone(size * 0.25f, size * 0.5f, 10, 1); });
}

void GlWindowView::drawWireCylinder(float x, float y, float z, float top, float radius)
{
    // top is the z of the upper end, so the height passed on is top - z: z 10 and top 30 give 20.
    // gluCylinder draws no lids, so both ends are open. Without a quadric nothing is drawn, but
    // the matrix is still popped by wireAt.
    wireAt(*this, x, y, z, [=] {
        if (GLUquadric* q = quadric(g_wireCylinder, GLU_LINE))
            gl().gluCylinder(q, radius, radius, top - z, sphereSlices(radius), 1);
    });
}

void GlWindowView::drawSolidCylinder(float x, float y, float z, float top, float radius)
{
    solidAt(*this, x, y, z, [=] {
        if (GLUquadric* q = quadric(g_solidCylinder, GLU_FILL))
            gl().gluCylinder(q, radius, radius, top - z, sphereSlices(radius), 1);
    });
}

void GlWindowView::drawWireSphere(float x, float y, float z, float r)
{
    readyGlut();
    wireAt(*this, x, y, z, [r] { gl().glutWireSphere(r, sphereSlices(r), sphereSlices(r)); });
}

void GlWindowView::drawSphere(float x, float y, float z, float r)
{
    readyGlut();
    solidAt(*this, x, y, z, [r] { gl().glutSolidSphere(r, sphereSlices(r), sphereSlices(r)); });
}

void GlWindowView::drawWireTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2)
{
    if (!outlineRule(*this, false))
        return;
    double length = 0;
    // Coincident points push no matrix, so returning here leaves the stack balanced.
    if (!orientBetween(p1, p2, &length))
        return;
    // gluCylinder builds from the origin along +z, so r1 is the radius at p2 and r2 the one at p1.
    // The wider end sets the slice count.
    if (GLUquadric* q = quadric(g_wireTube, GLU_LINE))
        gl().gluCylinder(q, r1, r2, length, sphereSlices(r1 > r2 ? r1 : r2), 1);
    gl().glPopMatrix();
}

void GlWindowView::drawSolidTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2)
{
    gl().glColor3f(colorR, colorG, colorB);
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    double length = 0;
    // No early return for coincident points: endFill has to run once fillRule has switched
    // blending on.
    if (orientBetween(p1, p2, &length)) {
        if (GLUquadric* q = quadric(g_solidTube, GLU_FILL))
            gl().gluCylinder(q, r1, r2, length, sphereSlices(r1 > r2 ? r1 : r2), 1);
        gl().glPopMatrix();
    }
    endFill(rule);
}

namespace {

// The base radius of a cone of that aperture (at most 170 degrees) and length.
float coneBase(float aperture, float length)
{
    float ap = std::fabs(aperture);
    // Toward 180 degrees the tangent grows without bound, so the aperture is capped; its sign was
    // dropped above.
    if (ap > kMaxAperture)
        ap = kMaxAperture;
    return 2 * std::tan(ap / 2) * length;
}

// Turns +z so that it points back from the far end of the range to (x, y, z): a cone of height
// range then has its base out there and its tip at the starting point. For heading 0 and pitch 0
// the axis points along -y. Pushes a matrix that the caller must pop.
void turnTowards(float x, float y, float z, float heading, float pitch, float range)
{
    const Coord3D moved = *geoMove3f(Coord3D{x, y, z}, heading, pitch, range);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(moved.x, moved.y, moved.z);
    // GL applies the last of these turns to the shape first, so their order cannot be changed.
    // Heading and pitch are in radians and turned into degrees here.
    g.glRotatef(90, 0, -1, 0);
    g.glRotatef(static_cast<float>(heading * kRadToDeg - 90), -1, 0, 0);
    g.glRotatef(static_cast<float>(pitch * kRadToDeg), 0, -1, 0);
}

}  // namespace

void GlWindowView::drawWireConeAt(float x, float y, float z, float heading, float pitch, float aperture, float range)
{
    if (!outlineRule(*this, false))
        return;
    readyGlut();
    const float b = coneBase(aperture, range);
    // One slice per 100 units of base radius, but never fewer than 3: a narrower cone
    // would show nothing.
    int slices = static_cast<int>(b / 100);
    if (slices < 3)
        slices = 3;
    turnTowards(x, y, z, heading, pitch, range);
    gl().glutWireCone(b, range, slices, 10);
    gl().glPopMatrix();
}

void GlWindowView::drawSolidConeAt(float x, float y, float z, float heading, float pitch, float aperture, float range)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    readyGlut();
    const float b = coneBase(aperture, range);
    turnTowards(x, y, z, heading, pitch, range);
    gl().glutSolidCone(b, range, 20, 1);
    gl().glPopMatrix();
    endFill(rule);
}

void GlWindowView::drawWireConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length)
{
    if (!outlineRule(*this, false))
        return;
    readyGlut();
    double distance = 0;
    // distance is needed by orientBetween alone; the cone is as high as length says. It stands on
    // p2 and points at p1, so its tip reaches p1 when length equals the distance.
    if (!orientBetween(p1, p2, &distance))
        return;
    gl().glutWireCone(coneBase(aperture, length), length, 20, 1);
    gl().glPopMatrix();
}

void GlWindowView::drawSolidConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    readyGlut();
    double distance = 0;
    if (orientBetween(p1, p2, &distance)) {
        gl().glutSolidCone(coneBase(aperture, length), length, 20, 1);
        gl().glPopMatrix();
    }
    endFill(rule);
}

void GlWindowView::drawSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                                    float elevationWidth, float range)
{
    if (!outlineRule(*this, false))
        return;
    const int v = sectorSteps(range);
    // The widths lie evenly about the given direction: azimuth 0 and a width of 60 degrees start
    // at -30, and 6 steps are 10 degrees each. The values themselves are in radians.
    const float az0 = azimuth - azimuthWidth / 2, el0 = elevation - elevationWidth / 2;
    const float dA = azimuthWidth / static_cast<float>(v), dE = elevationWidth / static_cast<float>(v);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(x, y, z);
    // v + 1 arcs of equal elevation, then v + 1 of equal azimuth, make the net on the outer face.
    // With a width of 0 the arcs stepped in that direction fall onto each other.
    for (int i = 0; i <= v; ++i) {
        const float e = el0 + static_cast<float>(i) * dE;
        g.glBegin(GL_LINE_STRIP);
        for (int k = 0; k <= v; ++k)
            sectorPoint(range, az0 + static_cast<float>(k) * dA, e);
        g.glEnd();
    }
    for (int j = 0; j <= v; ++j) {
        const float a = az0 + static_cast<float>(j) * dA;
        g.glBegin(GL_LINE_STRIP);
        for (int k = 0; k <= v; ++k)
            sectorPoint(range, a, el0 + static_cast<float>(k) * dE);
        g.glEnd();
    }
    // Must come before glPopMatrix, as the rays start at the origin, which the matrix has put at
    // (x, y, z).
    sectorRays(az0, el0, azimuthWidth, elevationWidth, range);
    g.glPopMatrix();
}

void GlWindowView::fillSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                                    float elevationWidth, float range)
{
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const int v = sectorSteps(range);
    const float az0 = azimuth - azimuthWidth / 2, el0 = elevation - elevationWidth / 2;
    const float dA = azimuthWidth / static_cast<float>(v), dE = elevationWidth / static_cast<float>(v);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(x, y, z);
    for (int i = 0; i < v; ++i) {
        const float e = el0 + static_cast<float>(i) * dE;
        // A patch spans one step in both angles, so v by v patches cover the outer face. The sides
        // toward the apex are not filled; sectorRays marks their edges.
        for (int k = 0; k < v; ++k) {
            const float a = az0 + static_cast<float>(k) * dA;
            g.glBegin(GL_QUADS);
            sectorPoint(range, a, e);
            sectorPoint(range, a + dA, e);
            sectorPoint(range, a + dA, e + dE);
            sectorPoint(range, a, e + dE);
            g.glEnd();
        }
    }
    sectorRays(az0, el0, azimuthWidth, elevationWidth, range);
    g.glPopMatrix();
    endFill(rule);
}

void GlWindowView::drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2, float size, int atMiddle)
{
    // Compares x and y alone: a line straight up or down has no direction in the plane and gets no
    // head. A line width of 0 does not suppress the head.
    if (x1 == x2 && y1 == y2)
        return;
    gl().glColor3f(colorR, colorG, colorB);
    gl().glBegin(GL_TRIANGLES);
    arrowVertices(x1, y1, z1, x2, y2, z2, size, atMiddle);
    gl().glEnd();
}

void GlWindowView::drawArrowHeadOutline(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                                        int atMiddle)
{
    if (x1 == x2 && y1 == y2)
        return;
    gl().glColor3f(colorR, colorG, colorB);
    // The same three points as the filled head, joined to a closed outline in the line width GL
    // has at the moment.
    gl().glBegin(GL_LINE_LOOP);
    arrowVertices(x1, y1, z1, x2, y2, z2, size, atMiddle);
    gl().glEnd();
}
