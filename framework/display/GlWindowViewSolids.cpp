// GlWindowView's solids, tubes, cones, spheres, sector volumes and arrow heads.
#include <cmath>

#include "display/GlSegmentCounts.h"
#include "display/GlWindowViewDrawing.h"
#include "foundation/Geometry3D.h"

using namespace gldraw;

namespace {

constexpr float kMaxAperture = 2.9670597283903604f;  // 170 degrees

// Process-wide state of the primitives, made on first use.
GLUquadric* g_wireCylinder = nullptr;
GLUquadric* g_wireTube = nullptr;
GLUquadric* g_solidCylinder = nullptr;
GLUquadric* g_solidTube = nullptr;
double g_tubeAxis[3] = {0, 0, 0};

// q is the caller's global, so the first success is kept there and style counts just then; this is
// why line and fill shapes hold separate quadrics. A failed gluNewQuadric leaves q null: the
// caller skips its shape and the next draw tries again.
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
    // The axis is the cross product of +z and p1 - p2, and glRotated normalises it. With p2 at the
    // origin and p1 at (10, 0, 0) it is (0, 10, 0) and the angle is acos(0), 90 degrees, which
    // takes +z onto +x.
    g_tubeAxis[0] = -dy;
    g_tubeAxis[1] = dx;
    g_tubeAxis[2] = 0;
    double c = dz / L;
    // Rounding can leave the ratio a hair beyond 1, where acos gives NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslated(p2.x, p2.y, p2.z);
    // For points on one vertical line the cross product is zero and cannot serve as an axis.
    if (dx == 0 && dy == 0) {
        // Straight up needs no turn, straight down a half turn.
        if (dz < 0)
            g.glRotated(180, 1, 0, 0);
    } else {
        g.glRotated(std::acos(c) * kRadToDeg, g_tubeAxis[0], g_tubeAxis[1], g_tubeAxis[2]);
    }
    *length = L;
    return true;
}

// The point of a spherical sector at compass azimuth a and elevation e.
inline void sectorPoint(float range, float a, float e)
{
    // Azimuth counts from +y toward +x, and elevation up from the xy plane: at elevation 0,
    // azimuth 0 gives (0, range, 0) and 90 degrees gives (range, 0, 0). The apex is the origin, so
    // callers translate first.
    vertex(std::sin(a) * range * std::cos(e), std::cos(a) * range * std::cos(e), std::sin(e) * range);
}

// Joins the apex to the four corners of the sector's outer face; with both widths 0 nothing is
// drawn. It relies on the caller's translated matrix still being in place.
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

namespace {

// Wire solids take the outline rule, solid ones the fill rule; both stand at (x, y, z).
template <class Draw>
void wireAt(GlView& view, float x, float y, float z, Draw draw)
{
    // This return comes before glPushMatrix, so push and pop stay paired. The draw callback runs
    // between them and must leave the matrix stack level.
    if (!outlineRule(view, false))
        return;
    const GlDispatch& g = gl();
    g.glPushMatrix();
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
    // The GLUT cone stands with its base at z and its apex up +z: size 100 gives a base radius of
    // 25 and a height of 50.
    wireAt(*this, x, y, z, [size] { gl().glutWireCone(size * 0.25f, size * 0.5f, 10, 1); });
}

void GlWindowView::drawSolidCone(float x, float y, float z, float size)
{
    readyGlut();
    solidAt(*this, x, y, z, [size] { gl().glutSolidCone(size * 0.25f, size * 0.5f, 10, 1); });
}

void GlWindowView::drawWireCylinder(float x, float y, float z, float top, float radius)
{
    wireAt(*this, x, y, z, [=] {
        // top is an absolute z, not a height: z 100 and top 250 give a cylinder 150 high.
        // gluCylinder adds no end caps.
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
    if (!orientBetween(p1, p2, &length))
        return;
    // The cylinder's base is at p2 and its top at p1, so r1 applies at p2 and r2 at p1. The larger
    // radius sets the slice count, so the wide end is not left coarse.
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
    // Coincident points skip the tube but not endFill, which an early return here would miss.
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
    // The sign of the aperture is dropped. The cap keeps the half angle at 85 degrees or less,
    // since the tangent grows without bound toward 90.
    float ap = std::fabs(aperture);
    if (ap > kMaxAperture)
        ap = kMaxAperture;
    return 2 * std::tan(ap / 2) * length;
}

// Moves the origin out by range along heading and pitch, where a cone's base will stand, and turns
// +z for the cone's axis. It leaves one matrix pushed, which the caller has to pop after drawing.
void turnTowards(float x, float y, float z, float heading, float pitch, float range)
{
    const Coord3D moved = *geoMove3f(Coord3D{x, y, z}, heading, pitch, range);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(moved.x, moved.y, moved.z);
    // GL applies the last of these calls to the vertices first: pitch, then heading, then the
    // fixed quarter turn. With heading and pitch both 0 the three together take +z onto -y.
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
    // A base radius of 250 gives 2 and is raised to 3; one of 1200 gives 12.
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
    if (!orientBetween(p1, p2, &distance))
        return;
    // The distance is not used, as p1 gives just the direction. With the points 500 apart and
    // length 100, the base is at p2 and the tip 100 from it toward p1.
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
    // The given angles are the middle of the sector: azimuth 90 with width 60 degrees runs from 60
    // to 120.
    const float az0 = azimuth - azimuthWidth / 2, el0 = elevation - elevationWidth / 2;
    const float dA = azimuthWidth / static_cast<float>(v), dE = elevationWidth / static_cast<float>(v);
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(x, y, z);
    // v steps need v + 1 lines, so that both edges are drawn. The angles are worked out from the
    // index, so rounding does not build up along the sweep.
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
    // These loops stop before v, as each patch reaches to the next step: v 10 gives 100 quads. The
    // patches cover the outer face, and sectorRays adds the four edges to the apex as lines,
    // leaving the flat sides open.
    for (int i = 0; i < v; ++i) {
        const float e = el0 + static_cast<float>(i) * dE;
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
    // Just x and y are compared, so a segment that runs straight up or down draws no head.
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
    // The vertices come from the same call that drawArrowHead fills, here joined into a closed
    // line. Both methods set the colour themselves and ask neither outlineRule nor fillRule.
    gl().glBegin(GL_LINE_LOOP);
    arrowVertices(x1, y1, z1, x2, y2, z2, size, atMiddle);
    gl().glEnd();
}
