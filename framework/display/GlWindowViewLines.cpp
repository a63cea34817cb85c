// GlWindowView's points, lines, polylines and polygons.
#include <cstdlib>

#include "display/GlWindowViewDrawing.h"

using namespace gldraw;

namespace {

// One open line through the points, 2D or 3D.
template <class P>
void lineStrip(int n, const P* points)
{
    // Width and colour must be set by the caller beforehand. A single point draws nothing in a
    // strip.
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
    // count covers empty slots too, and the neighbours of a skipped slot are joined directly: A,
    // empty, C draws one line from A to C.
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
    // The pattern's bits alternate and factor stretches each one, so a factor of 3 gives three
    // pixels on and three off.
    g.glLineStipple(factor, 0xAAAA);
    g.glEnable(GL_LINE_STIPPLE);
    if (n > 1 && outlineRule(v, true))
        lineStrip(n, points);
    // This also ends a stipple that setStipple had left on.
    g.glDisable(GL_LINE_STIPPLE);
}

// The tessellator's vertices, grown on use and kept for the process.
struct VertexBuffer {
    // Holds x, y and z for each vertex, while capacity counts vertices, not doubles: reserve(100)
    // asks for 300 doubles.
    double* data = nullptr;
    int capacity = 0;
    // Grows to exactly n vertices when smaller; false when that fails.
    bool reserve(int n)
    {
        if (capacity >= n)
            return true;
        // The result goes into a separate pointer because a failed realloc leaves the old block
        // alive; data and capacity then still describe it. A successful call may move the block,
        // so pointers taken earlier must not be used afterwards.
        void* grown = std::realloc(data, sizeof(double) * 3 * static_cast<size_t>(n));
        if (!grown)
            return false;
        data = static_cast<double*>(grown);
        capacity = n;
        return true;
    }
};
// Shared by all views and overwritten by each fill, so one fill has to finish before the next
// starts on the same buffer.
VertexBuffer g_buffer2D;
VertexBuffer g_buffer3D;

}  // namespace

// Leaves stippling enabled for whatever is drawn next. The stippled draw calls switch it off when
// they finish.
void GlWindowView::setStipple(int factor)
{
    gl().glLineStipple(factor, 0xAAAA);
    gl().glEnable(GL_LINE_STIPPLE);
}

void GlWindowView::drawPoint(float x, float y) { drawPoint3D(x, y, 0); }

void GlWindowView::drawPoint3D(float x, float y, float z)
{
    // Points follow neither drawing rule: they are drawn at line width 0 as well, and transparency
    // is not applied.
    const GlDispatch& g = gl();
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
    // Tested before the stipple is touched, so a width of 0 returns with the GL state unchanged.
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
    // Needs at least three points even when open; a two-point line goes through drawOpenPolyline.
    // outlineRule stands last so that rejected input changes no GL state.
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
    // Counts slots, not points. If fewer than two slots are filled, the strip is sent but draws
    // nothing.
    if (list.count >= 2 && outlineRule(*this, true))
        lineStrip(list);
}

void GlWindowView::drawStippledPolyline(int n, const Coord2D* points, int factor)
{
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
    // Uses the fill rule although it draws lines, because that rule enables blending and
    // outlineRule does not. endFill must therefore follow on the way out.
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
    // GL_POLYGON is only defined for convex outlines; concave ones belong in fillConcavePolygon.
    if (n <= 2 || !points)
        return;
    const int rule = fillRule(*this);
    if (rule < 0)
        return;
    // Each edge goes out as a pair, then the closing edge.
    gl().glBegin(GL_POLYGON);
    // Four points go out as 0, 1, 1, 2, 2, 3 and then 3, 0. The repeated vertices add no area.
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

// Expects n vertices already in the buffer and a view that fillRule accepts, which both callers
// check first. endFill runs even if beginTessPolygon fails, so blending does not stay on.
void tessellate(GlWindowView& view, VertexBuffer& buffer, int n)
{
    const int rule = fillRule(view);
    if (view.beginTessPolygon()) {
        for (int i = 0; i < n; ++i) {
            double* triple = buffer.data + 3 * i;
            // The triple is passed both as the position and as the vertex data. GLU holds on to
            // these pointers until the polygon ends, so the buffer must not grow or be rewritten
            // before endTessPolygon.
            gl().gluTessVertex(view.tessellator, triple, triple);
        }
        view.endTessPolygon();
    }
    endFill(rule);
}

}  // namespace

void GlWindowView::fillConcavePolygon(int n, const Coord2D* points, float z)
{
    // Repeats fillRule's own test up front, so that nothing is reserved or tessellated for a
    // polygon that would not be filled.
    if (n <= 2 || !points || (lineWidth == 0 && transparency == 0))
        return;
    if (!g_buffer2D.reserve(n))
        return;
    // Floats are widened to the doubles GLU takes; point 2 fills elements 6, 7 and 8. This has to
    // come after reserve, which may move the block.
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
    // If memory runs out the polygon is left undrawn and the earlier buffer remains usable.
    if (!g_buffer3D.reserve(n))
        return;
    for (int i = 0; i < n; ++i) {
        g_buffer3D.data[3 * i] = points[i].x;
        g_buffer3D.data[3 * i + 1] = points[i].y;
        g_buffer3D.data[3 * i + 2] = points[i].z;
    }
    tessellate(*this, g_buffer3D, n);
}
