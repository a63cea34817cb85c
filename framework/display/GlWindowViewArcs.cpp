// GlWindowView's circles, ellipses and arcs.
#include <cmath>

#include "display/GlSegmentCounts.h"
#include "display/GlWindowViewDrawing.h"
#include "foundation/Geometry3D.h"

using namespace gldraw;

namespace {

// 2 pi less one degree: a longer sweep is the full circle.
constexpr float kFullTurn = 6.265732014659643f;

// Compass points of an arc from start while a - (start + sweep) < 0.001.
void arcPoints(float cx, float cy, float z, float r, float start, float sweep)
{
    // The step is a quarter turn divided by arcSegments(r), so the radius sets the spacing and the
    // sweep sets how many points come out. With 4 segments a sweep of half pi gives points at 0,
    // 1, 2, 3 and 4 steps, five in all. Angle 0 points along +y and half pi along +x, because x
    // uses sin and y uses cos.
    const float step = kHalfPiF / arcSegments(r);
    const float end = start + sweep;
    // The small tolerance lets the last point through when repeated addition has carried a
    // slightly past end. A sweep of 0 yields the single point at start. Callers must have opened
    // glBegin already, as only vertices are sent here.
    for (float a = start; a - end < 0.001f; a += step)
        vertex(cx + r * std::sin(a), cy + r * std::cos(a), z);
}

// Callers put the result into sin for x and cos for y, so it has to follow the same compass
// convention as arcPoints.
float headingOf(const Coord2D& from, const Coord2D& to)
{
    return geoHeading2f(Coord3D{from.x, from.y, 0}, Coord3D{to.x, to.y, 0});
}

}  // namespace

void GlWindowView::drawCircle(float cx, float cy, float r) { drawCircle3D(cx, cy, 0, r); }
void GlWindowView::fillCircle(float cx, float cy, float r) { fillCircle3D(cx, cy, 0, r); }

void GlWindowView::drawCircle3D(float cx, float cy, float z, float r)
{
    // Passing true lets the colour carry alpha. outlineRule does not enable GL_BLEND, so that
    // alpha shows only where blending is already on.
    if (!outlineRule(*this, true))
        return;
    const int n = circleSegments(r);
    gl().glBegin(GL_LINE_LOOP);
    // Stops before k == n because GL_LINE_LOOP joins the last point to the first itself.
    for (int k = 0; k < n; ++k) {
        const float a = static_cast<float>(k) * kTwoPiF / static_cast<float>(n);
        vertex(cx + r * std::sin(a), cy + r * std::cos(a), z);
    }
    gl().glEnd();
}

void GlWindowView::fillCircle3D(float cx, float cy, float z, float r)
{
    // State is set before glBegin and endFill comes after glEnd, since GL rejects glEnable and
    // glDisable between the two. A width of 0 still fills as long as transparency is above 0.
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    const int n = circleSegments(r);
    gl().glBegin(GL_TRIANGLE_FAN);
    vertex(cx, cy, z);
    // Runs to k == n, unlike the outline: a fan does not close itself, so the first rim point is
    // sent again at a full turn to fill the last slice.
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
    // The longer radius picks the count, so the flatter axis never makes the curve coarser: radii
    // 10 and 4 use circleSegments(10).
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
    // A sweep of 359.5 degrees, about 6.2745, is above the limit and becomes a closed circle.
    // withCentre is then ignored, and the circle's alpha rule applies in place of the arc's opaque
    // colour.
    if (sweep > kFullTurn) {
        drawCircle(cx, cy, r);
        return;
    }
    drawArc3D(cx, cy, 0, r, start, sweep, withCentre);
}

void GlWindowView::drawArc3D(float cx, float cy, float z, float r, float start, float sweep, int withCentre)
{
    if (sweep > kFullTurn) {
        drawCircle3D(cx, cy, z, r);
        return;
    }
    if (!outlineRule(*this, false))
        return;
    gl().glBegin(GL_LINE_STRIP);
    // The centre at both ends of the strip adds the two straight sides, turning the arc into a pie
    // outline. Without it the arc stays open.
    if (withCentre)
        vertex(cx, cy, z);
    arcPoints(cx, cy, z, r, start, sweep);
    if (withCentre)
        vertex(cx, cy, z);
    gl().glEnd();
}

void GlWindowView::fillSector(float cx, float cy, float r, float start, float sweep)
{
    // Tested before fillRule because fillCircle runs its own fillRule and endFill pair.
    if (sweep > kFullTurn) {
        fillCircle(cx, cy, r);
        return;
    }
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    gl().glBegin(GL_TRIANGLE_FAN);
    // The centre is the fan's hub, so each pair of neighbouring arc points makes one slice. The
    // fan is left open, leaving the gap outside the sweep unfilled.
    vertex(cx, cy);
    arcPoints(cx, cy, 0, r, start, sweep);
    gl().glEnd();
    endFill(rule);
}

void GlWindowView::drawChordArc(const Coord2D& p1, const Coord2D& p2, int dir)
{
    drawChordArc3D(Coord3D{p1.x, p1.y, 0}, Coord3D{p2.x, p2.y, 0}, dir);
}

// Draws a half circle with p1 and p2 as the ends of its diameter, measured in x and y only. dir is
// a factor on the sweep: 1 goes round with rising heading, -1 the other way. From (0, 0) to (2, 0)
// the centre is (1, 0) and the radius 1, and dir 1 passes through (1, 1) halfway.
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
    // The points stay at p1.z and stop one step before the end. p2 is then sent as given, so the
    // arc meets it exactly, at its own z, with no rounding error.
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
    // Keeps the latest arc point, one step short of p2 when the loop ends, so the arrow follows
    // the direction of the final step.
    Coord2D last = p1;
    gl().glBegin(GL_LINE_STRIP);
    for (int k = 0; k < m; ++k) {
        const float a = a0 + static_cast<float>(k) * (kPiF / static_cast<float>(m)) * static_cast<float>(dir);
        last = Coord2D{c.x + r * std::sin(a), c.y + r * std::cos(a)};
        vertex(last);
    }
    gl().glEnd();
    // When p1 and p2 coincide the radius is 0 and last lands on p2, which leaves no direction for
    // a head.
    if (last.x == p2.x && last.y == p2.y)
        return;
    gl().glColor3f(colorR, colorG, colorB);
    gl().glBegin(GL_TRIANGLES);
    // The tip is at p2. A headSize of 10 puts the base 10 units behind it and reaches 5 to each
    // side.
    arrowVertices(last.x, last.y, 0, p2.x, p2.y, 0, static_cast<float>(headSize), 0);
    gl().glEnd();
}

// bulge is the distance from the chord's midpoint to the circle's centre, not the height of the
// arc, and is taken as 0 or more. A chord of 6 with bulge 4 has h = 3 and R = 5, so the arc rises
// 1 above the chord; bulge 0 gives a half circle.
void GlWindowView::drawBulgeArc(const Coord2D& p1, const Coord2D& p2, float bulge, int dir)
{
    if (!outlineRule(*this, false))
        return;
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    const float h = std::sqrt(dx * dx + dy * dy) / 2;
    const float R = std::sqrt(h * h + bulge * bulge);
    const Coord2D mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // The centre lies at a right angle to the chord, on the side dir picks. The same dir drives
    // the sweep below, and both must agree for the arc to run from p1 to p2.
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
    // Both lengths are 0 when the points coincide and bulge is 0; phi then stays 0 and no division
    // by zero takes place.
    if (lu > 0 && lv > 0) {
        float cosPhi = (ux * vx + uy * vy) / (lu * lv);
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN and would spoil
        // every later point. With the chord of 6 and bulge 4 it is 7 / 25 = 0.28, so phi is about
        // 1.287.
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
