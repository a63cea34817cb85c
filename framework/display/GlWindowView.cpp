/*
 * Keeps the view's drawing state and camera and turns them into OpenGL matrices, projections and
 * frames. The push and pop methods change only fields and the stacks, while the camera methods
 * change the camera record, which reaches GL when beginFrame builds the modelview matrix and
 * loadPerspective reads the near and far planes. The mode selects the path nearly everywhere: 0 is
 * flat drawing in pixels, 1 is the 3D scene, 2 is the globe, and in 3 beginFrame and endFrame
 * issue no matrix or clear calls. A frame runs from beginFrame through the drawing to endFrame,
 * which runs the hooks, swaps the buffers and empties the colour and line width stacks. Picking
 * works from the matrices last saved by captureMatrices.
 */
#include "display/GlWindowView.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "desktop/GlSurface.h"
#include "gl/GlDispatch.h"

namespace {

struct WidthEntry {
    float width;
};
struct ColorEntry {
    float r, g, b;
};

// Shared by every view of the process; one heap entry per push.
DArray<WidthEntry> g_lineWidthStack;
DArray<ColorEntry> g_colorStack;
DArray<ColorEntry> g_backColorStack;

constexpr double kDegToRad = 0.017453292519943295;

// Negative and vanishingly small widths become exactly 0, so later code can test for 0. A width of
// 0.5 passes unchanged.
float widthRule(float w) { return w < 1e-7f ? 0.0f : w; }

// Stores a heap copy, because the array holds pointers. Once add succeeds the stack holds the
// entry; after a failed add it still belongs to this function.
template <class T>
void pushEntry(DArray<T>& stack, const T& value)
{
    auto* entry = new T(value);
    // An entry that cannot be stored is lost; the caller sets its new value all the same.
    if (!stack.add(entry))
        delete entry;
}

// Returns false on an empty stack and leaves *out untouched, so a pop without a push changes
// nothing in the callers.
template <class T>
bool popEntry(DArray<T>& stack, T* out)
{
    if (stack.count <= 0)
        return false;
    *out = *stack.items[stack.count - 1];
    stack.removeAt(stack.count - 1, 1);
    return true;
}

// Cuts to 79 characters plus the terminator and turns null into an empty name. Storing and
// searching both go through here, so a long name still matches its cut form.
void cutName(char (&out)[GlDrawHook::kNameSize], const char* name)
{
    std::snprintf(out, sizeof out, "%s", name ? name : "");
}

// The GLU tessellator calls these three back while it emits triangles. GLAPIENTRY gives them the
// calling convention GLU expects.
void GLAPIENTRY tessBegin(GLenum type) { gl().glBegin(type); }
void GLAPIENTRY tessEnd() { gl().glEnd(); }
// The data pointer is the one handed to gluTessVertex with each vertex. It must lead to three
// doubles that stay alive until the polygon is ended.
void GLAPIENTRY tessVertex(void* data) { gl().glVertex3dv(static_cast<const GLdouble*>(data)); }

// Tells whether the globe camera looks at the origin, within a small tolerance because panning
// leaves rounding residue in the floats. updateCamera and zoom choose their globe ranges by it.
bool targetAtCentre(const GlCamera& c)
{
    return std::fabs(c.targetX) + std::fabs(c.targetY) < 0.0001f && std::fabs(c.targetZ) < 0.0001f;
}

}  // namespace

GlWindowView::GlWindowView(const char* viewName)
    : GlView(viewName), drawHooks("drawHooks", kArrayDefaultCapacity, kArrayDefaultStep),
      fontAtlases("fontAtlases", kArrayDefaultCapacity, kArrayDefaultStep)
{
    // The reader and the size records live as long as the view, so the texture loaders can reuse
    // them without a null test.
    tgaReader = new TgaImage;
    jpegSizeRecord = new ImageSize;
    pngSizeRecord = new ImageSize;
    gifSizeRecord = new ImageSize;
    bmpSizeRecord = new ImageSize;
    ensureFreeType();
}

GlWindowView::~GlWindowView()
{
    drawHooks.clear(1);
    delete tgaReader;
    delete jpegSizeRecord;
    delete pngSizeRecord;
    delete gifSizeRecord;
    delete bmpSizeRecord;
    // The tessellator exists only if a concave polygon was begun, hence the test.
    if (tessellator)
        gl().gluDeleteTess(tessellator);
    // Runs in the destructor body because the fontAtlases member is still alive here; members are
    // destroyed after the body ends.
    releaseAllAtlases();
}

// Drawing state ---------------------------------------------------------------------------

void GlWindowView::pushColor(int bgr, float intensity)
{
    pushCurrentColor();
    // Red sits in the lowest byte. With 0xFF8000 and intensity 0.5, red is 0, green is 128 / 255 *
    // 0.5 = 0.25 and blue is 0.5.
    colorR = static_cast<float>(bgr & 0xFF) / 255.0f * intensity;
    colorG = static_cast<float>((bgr >> 8) & 0xFF) / 255.0f * intensity;
    colorB = static_cast<float>((bgr >> 16) & 0xFF) / 255.0f * intensity;
}

void GlWindowView::pushColor(float r, float g, float b)
{
    pushCurrentColor();
    colorR = r;
    colorG = g;
    colorB = b;
}

void GlWindowView::pushCurrentColor() { pushEntry(g_colorStack, ColorEntry{colorR, colorG, colorB}); }

void GlWindowView::popColor()
{
    ColorEntry c;
    if (popEntry(g_colorStack, &c)) {
        colorR = c.r;
        colorG = c.g;
        colorB = c.b;
    }
}

void GlWindowView::pushBackColor(int bgr)
{
    pushCurrentBackColor();
    backR = static_cast<float>(bgr & 0xFF) / 255.0f;
    backG = static_cast<float>((bgr >> 8) & 0xFF) / 255.0f;
    backB = static_cast<float>((bgr >> 16) & 0xFF) / 255.0f;
}

void GlWindowView::pushBackColor(float r, float g, float b)
{
    pushCurrentBackColor();
    backR = r;
    backG = g;
    backB = b;
}

void GlWindowView::pushCurrentBackColor() { pushEntry(g_backColorStack, ColorEntry{backR, backG, backB}); }

void GlWindowView::popBackColor()
{
    ColorEntry c;
    if (popEntry(g_backColorStack, &c)) {
        backR = c.r;
        backG = c.g;
        backB = c.b;
    }
}

void GlWindowView::pushLineWidth(float width)
{
    pushCurrentLineWidth();
    lineWidth = widthRule(width);
}

void GlWindowView::pushCurrentLineWidth() { pushEntry(g_lineWidthStack, WidthEntry{lineWidth}); }

void GlWindowView::popLineWidth()
{
    WidthEntry w;
    if (popEntry(g_lineWidthStack, &w))
        lineWidth = widthRule(w.width);
}

// Since the stacks are shared, this also drops the entries other views have pushed. A pop that
// follows finds an empty stack and keeps the current value.
void GlWindowView::clearStacks()
{
    // The background stack is left to its users.
    g_lineWidthStack.clear(1);
    g_colorStack.clear(1);
}

// Hit test -------------------------------------------------------------------------------

void GlWindowView::updateCullRect(float s)
{
    if (s == cachedScale)
        return;
    const float w = static_cast<float>(cullWidth);
    const float h = static_cast<float>(cullHeight);
    // The rectangle is scaled about the middle of the window. With a width of 800 and s of 0.5, it
    // runs from (800 - 400) / 2 = 200 to 600.
    if (centred) {
        cullLeft = (w - w * s) / 2;
        cullBottom = (h - h * s) / 2;
        cullRight = cullLeft + w * s;
        cullTop = cullBottom + h * s;
    } else {
        // Here the rectangle lies around the origin and reaches the full scaled size to each side,
        // so 800 at 0.5 gives -400 to 400.
        cullLeft = -w * s;
        cullBottom = -h * s;
        cullRight = w * s;
        cullTop = h * s;
    }
    cachedScale = s;
}

int GlWindowView::pointInView(float x, float y, float s)
{
    // The bounds must be brought to this scale before the comparison. They are strict, so a point
    // exactly on an edge counts as outside.
    updateCullRect(s);
    return cullLeft < x && x < cullRight && cullBottom < y && y < cullTop ? 1 : 0;
}

int GlWindowView::segmentInView(const Coord2D& a, const Coord2D& b, float s)
{
    updateCullRect(s);
    auto inside = [this](const Coord2D& p) {
        return cullLeft < p.x && p.x < cullRight && cullBottom < p.y && p.y < cullTop;
    };
    auto yInside = [this](float y) { return cullBottom < y && y < cullTop; };
    auto xInside = [this](float x) { return cullLeft < x && x < cullRight; };
    // One end inside settles the matter. The tests after it deal with segments whose ends both lie
    // outside, and they compare end coordinates with the edges without computing an intersection.
    if (inside(a) || inside(b))
        return 1;
    if (a.x < cullLeft && cullLeft < b.x && (yInside(a.y) || yInside(b.y)))
        return 1;
    if (a.y < cullBottom && cullBottom < b.y && (xInside(a.x) || xInside(b.x)))
        return 1;
    if (a.x < cullLeft && a.y < cullBottom && b.x > cullRight && b.y > cullTop)
        return 1;
    return 0;
}

// Draws the hit rectangle in magenta and a green square, 4 units wide, around its lower left
// corner. Width and colour go straight to GL and stay set there, while the view's own colour and
// width fields are not changed.
void GlWindowView::drawCullRect(float s)
{
    updateCullRect(s);
    const GlDispatch& g = gl();
    g.glLineWidth(1);
    g.glColor3f(0.8f, 0, 0.8f);
    g.glBegin(GL_LINE_LOOP);
    g.glVertex3f(cullLeft, cullBottom, 0);
    g.glVertex3f(cullRight, cullBottom, 0);
    g.glVertex3f(cullRight, cullTop, 0);
    g.glVertex3f(cullLeft, cullTop, 0);
    g.glEnd();
    g.glColor3f(0, 1, 0);
    g.glBegin(GL_LINE_LOOP);
    g.glVertex3f(cullLeft - 2, cullBottom - 2, 0);
    g.glVertex3f(cullLeft + 2, cullBottom - 2, 0);
    g.glVertex3f(cullLeft + 2, cullBottom + 2, 0);
    g.glVertex3f(cullLeft - 2, cullBottom + 2, 0);
    g.glEnd();
}

// Host data ------------------------------------------------------------------------------

void GlWindowView::setHostData(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4, const int* rectA,
                               const int* rectB, std::intptr_t a7, FILE* log)
{
    host.a7 = a7;
    host.a1 = a1;
    host.a2 = a2;
    host.a3 = a3;
    host.a4 = a4;
    // Only the pointers are kept, and the area methods read through them later, so the caller must
    // keep both rectangles alive.
    host.rectA = rectA;
    host.rectB = rectB;
    host.log = log;
}

// The absolute value makes the order of opposite corners irrelevant: {0, 0, 10, 5} gives (0 - 5) *
// (10 - 0) = -50 and so 50. A missing rectangle has area 0.
static int rectArea(const int* e) { return e ? std::abs((e[1] - e[3]) * (e[2] - e[0])) : 0; }

int GlWindowView::firstRectArea() { return rectArea(host.rectA); }
int GlWindowView::secondRectArea() { return rectArea(host.rectB); }
void GlWindowView::requestUpdate() { updateRequest = 1; }

void GlWindowView::setHostValues(std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    // The first argument lands in slot 1 and the second in slot 0. Readers must go by slot, not by
    // argument order.
    hostValues[1] = a;
    hostValues[0] = b;
    hostValues[2] = c;
}

// Camera and projection ------------------------------------------------------------------

void GlWindowView::setMode3D()
{
    mode = 1;
    if (camera.kind == 2) {
        savedGlobeCamera = camera;
        camera = saved3DCamera;
    } else {
        camera.kind = 1;
    }
}

void GlWindowView::setModeGlobe()
{
    mode = 2;
    if (camera.kind == 1) {
        // The save must come before the assignment below, which overwrites the camera in force.
        saved3DCamera = camera;
        camera = savedGlobeCamera;
    } else {
        camera.kind = 2;
    }
}

// Only modes 1 and 2 have a home position; in the others heading, pitch and distance are kept and
// just the target moves. The home distance of the globe is three Earth radii from its target.
void GlWindowView::resetCamera(const Coord3D& target)
{
    if (mode == 2) {
        camera.kind = 2;
        camera.heading = 90;
        camera.pitch = 0;
        camera.spare2 = 1;
        camera.distance = 19134.411;
    } else if (mode == 1) {
        camera.kind = 1;
        camera.heading = 0;
        camera.pitch = 50;
        camera.spare2 = 1;
        camera.distance = 700;
    }
    setTarget(target);
    updateCamera();
}

void GlWindowView::setTarget(const Coord3D& target)
{
    camera.targetX = target.x;
    camera.targetY = target.y;
    camera.targetZ = target.z;
}

// Folds the pending steps into the angles and then derives the planes and the eye position. The
// steps are zeroed so that a second call does not turn the camera again.
void GlWindowView::updateCamera()
{
    camera.heading += camera.headingStep;
    camera.pitch += camera.pitchStep;
    camera.headingStep = 0;
    camera.pitchStep = 0;
    if (mode == 2) {
        // Looking at the globe's centre keeps the eye far from the surface, which allows a larger
        // near plane and so better depth precision. With the target elsewhere the eye may come
        // close, so the plane moves in to 5.
        camera.near = targetAtCentre(camera) ? 50 : 5;
        camera.far = 1000000;
    } else {
        camera.near = 10;
        camera.far = 100000;
    }
    const double h = camera.heading * kDegToRad;
    const double p = camera.pitch * kDegToRad;
    // Heading turns from +Y towards +X and pitch lifts towards +Z. With the target at the origin,
    // distance 100, heading 0 and pitch 30, the eye is at (0, 86.6, 50); heading 90 with pitch 0
    // puts it at (100, 0, 0).
    camera.eyeX = static_cast<float>(camera.targetX + camera.distance * (std::sin(h) * std::cos(p)));
    camera.eyeY = static_cast<float>(camera.targetY + camera.distance * (std::cos(h) * std::cos(p)));
    camera.eyeZ = static_cast<float>(camera.targetZ + camera.distance * std::sin(p));
}

// The globe's turn rate: 0.1 at one Earth radius, 2.0 at three.
static float globeTurnFactor(double d)
{
    // Linear in the distance: at two Earth radii, d = 12756.274, the result is 1.05, halfway
    // between the two ends.
    return static_cast<float>((12756.2744140625 - (1.9 * d + 1913.4412109375)) / -12756.275390625);
}

// The globe applies the turn at once, since its view is built from the eye position that
// updateCamera computes. In the other modes the step stays pending, and a second call before
// updateCamera replaces it.
void GlWindowView::turnHeading(float amount)
{
    if (mode == 2) {
        camera.headingStep = globeTurnFactor(camera.distance) * amount;
        updateCamera();
    } else {
        camera.headingStep = amount;
    }
}

void GlWindowView::turnPitch(float amount)
{
    if (mode == 2) {
        camera.pitchStep = globeTurnFactor(camera.distance) * amount;
        updateCamera();
    } else {
        camera.pitchStep = amount;
    }
}

// Panning grows with the distance but stops at 20 units either way. Distance 700 and amount 10
// give 7; distance 19134 and amount 2 would give 38.3 and are held to 20.
static double panStep(double distance, float amount)
{
    const double s = distance / 1000 * amount;
    return s < -20 ? -20 : (s > 20 ? 20 : s);
}

// The globe moves its target along X by five times the step. In the other modes the step follows
// the heading, so at heading 0 a positive amount lowers X and at heading 90 it lowers Y.
void GlWindowView::panSideways(float amount)
{
    const double s = panStep(camera.distance, amount);
    if (mode == 2) {
        camera.targetX = static_cast<float>(camera.targetX + 5 * s);
    } else {
        const double h = camera.heading * kDegToRad;
        camera.targetX = static_cast<float>(camera.targetX - std::cos(h) * s);
        camera.targetY = static_cast<float>(camera.targetY - std::sin(h) * s);
    }
    updateCamera();
}

// In mode 1 a positive amount moves the target against the viewing direction on the ground:
// towards -Y at heading 0, towards +X at heading 90.
void GlWindowView::panForward(float amount)
{
    const double s = panStep(camera.distance, amount);
    if (mode == 2) {
        camera.targetY = static_cast<float>(camera.targetY + 5 * s);
    } else {
        const double h = camera.heading * kDegToRad;
        camera.targetX = static_cast<float>(camera.targetX + std::sin(h) * s);
        camera.targetY = static_cast<float>(camera.targetY - std::cos(h) * s);
    }
    updateCamera();
}

// A positive amount brings the eye closer. On the globe the amount is scaled by the distance, so
// the movement becomes finer near the surface.
void GlWindowView::zoom(float amount)
{
    const double d = camera.distance;
    if (mode == 2 && targetAtCentre(camera)) {
        // 0.05 at one Earth radius, 3.0 at three; never closer than 100 km above the surface.
        const float g = static_cast<float>((19134.412109375 - (2.95 * d + 956.72060546875)) / -12756.275390625);
        camera.distance = d - g * amount;
        if (camera.distance < 6478.13720703125)
            camera.distance = 6478.13720703125;
    } else if (mode == 2) {
        // Away from the globe's centre the factor runs from about 0.04 at distance 100 to 3.0 at
        // distance 10000.
        const float g = static_cast<float>((3 - (2.99 * d + 100)) / -9999);
        camera.distance = d - g * amount;
    } else {
        // In the remaining modes the amount is a plain distance. The floor of 1 keeps the eye from
        // reaching or passing the target.
        camera.distance = d - amount;
        if (camera.distance < 1)
            camera.distance = 1;
    }
    updateCamera();
}

// One unit becomes one pixel, with the origin at the lower left. Depth testing and depth writes go
// off so that later drawing covers earlier drawing.
void GlWindowView::loadOrtho2D()
{
    const GlDispatch& g = gl();
    g.glMatrixMode(GL_PROJECTION);
    g.glLoadIdentity();
    g.gluOrtho2D(0, viewportWidth, 0, viewportHeight);
    // Modelview is made current again because beginFrame loads its matrix without choosing a mode
    // first.
    g.glMatrixMode(GL_MODELVIEW);
    g.glDisable(GL_DEPTH_TEST);
    g.glDepthMask(GL_FALSE);
    orthoApplied = 1;
}

void GlWindowView::loadPerspective(double fovy)
{
    const GlDispatch& g = gl();
    g.glMatrixMode(GL_PROJECTION);
    g.glLoadIdentity();
    // A window of zero height would divide by zero, so it gets an aspect of 1. The conversion to
    // double avoids integer division.
    const double aspect = viewportHeight ? double(viewportWidth) / double(viewportHeight) : 1.0;
    g.gluPerspective(fovy, aspect, camera.near, camera.far);
    g.glMatrixMode(GL_MODELVIEW);
    g.glEnable(GL_DEPTH_TEST);
    g.glDepthMask(GL_TRUE);
    // Marks the flat projection as replaced, so the next begin2D or applyProjection in mode 0
    // loads it again.
    orthoApplied = 0;
}

// The perspective is reloaded on each call because the near and far planes may have moved with the
// camera. The flat projection depends only on the window size, so it is skipped while still in
// place.
void GlWindowView::applyProjection()
{
    if (mode == 1 || mode == 2)
        loadPerspective(42);
    else if (mode == 0 && !orthoApplied)
        loadOrtho2D();
}

void GlWindowView::begin2D()
{
    if (!orthoApplied)
        loadOrtho2D();
}

// Switches to pixel coordinates in the middle of a 3D frame and keeps the scene's projection on
// the GL matrix stack. Only the projection is saved; the modelview is replaced by identity. GL
// guarantees just two levels on the projection stack, so overlays should not be nested.
void GlWindowView::pushOverlay2D()
{
    const GlDispatch& g = gl();
    g.glMatrixMode(GL_PROJECTION);
    g.glPushMatrix();
    g.glLoadIdentity();
    g.gluOrtho2D(0, viewportWidth, 0, viewportHeight);
    g.glScalef(1, 1, 1);
    g.glMatrixMode(GL_MODELVIEW);
    g.glLoadIdentity();
    g.glDisable(GL_DEPTH_TEST);
    g.glDepthMask(GL_FALSE);
    // Keeps a begin2D within the overlay from loading the projection a second time.
    orthoApplied = 1;
}

void GlWindowView::popOverlay2D()
{
    const GlDispatch& g = gl();
    g.glMatrixMode(GL_PROJECTION);
    // Brings back the projection that pushOverlay2D saved. Without that earlier push this
    // underflows the GL stack.
    g.glPopMatrix();
    g.glMatrixMode(GL_MODELVIEW);
    g.glEnable(GL_DEPTH_TEST);
    g.glDepthMask(GL_TRUE);
}

// Picking --------------------------------------------------------------------------------

void GlWindowView::captureMatrices()
{
    gl().glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    gl().glGetDoublev(GL_PROJECTION_MATRIX, projection);
    gl().glGetIntegerv(GL_VIEWPORT, viewport);
}

const float* GlWindowView::worldToWindow(float x, float y, float z)
{
    static float result[2];
    // The zeros are what the caller receives if gluProject writes no result.
    GLdouble wx = 0, wy = 0, wz = 0;
    gl().gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
    result[0] = static_cast<float>(wx);
    result[1] = static_cast<float>(wy);
    return result;
}

const float* GlWindowView::windowToWorld(float wx, float wy)
{
    static float result[3];
    GLfloat depth = 0;
    // The depth under the pixel tells how far away the drawn surface is, so the scene must still
    // be in the depth buffer. GL counts wy from the bottom of the window; where nothing was drawn,
    // the cleared depth gives a point on the far plane.
    gl().glReadPixels(static_cast<int>(wx), static_cast<int>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    GLdouble x = 0, y = 0, z = 0;
    gl().gluUnProject(wx, wy, depth, modelview, projection, viewport, &x, &y, &z);
    result[0] = static_cast<float>(x);
    result[1] = static_cast<float>(y);
    result[2] = static_cast<float>(z);
    return result;
}

// Tessellator ----------------------------------------------------------------------------

int GlWindowView::beginTessPolygon()
{
    const GlDispatch& g = gl();
    if (!tessellator) {
        tessellator = g.gluNewTess();
        if (!tessellator) {
            if (host.log)
                fprintf(host.log, "Error: cannot create OpenGL tessellator!\n");
            return 0;
        }
        // Callbacks stay with the tessellator object, so they are set just once, when it is
        // created.
        g.gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(tessBegin));
        g.gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(tessEnd));
        g.gluTessCallback(tessellator, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
    }
    g.gluTessBeginPolygon(tessellator, nullptr);
    g.gluTessBeginContour(tessellator);
    return 1;
}

void GlWindowView::endTessPolygon()
{
    if (!tessellator)
        return;
    // GLU wants the contour closed before the polygon. The triangles may be emitted as late as the
    // second call, so vertex data must live until then.
    gl().gluTessEndContour(tessellator);
    gl().gluTessEndPolygon(tessellator);
}

int GlWindowView::setupPixelFormat(GlSurface* target)
{
    // A missing surface is treated like one that offers no configuration, so it gives the first
    // message and 0.
    const int result = target ? target->choosePixelFormat() : GlSurface::kNoConfig;
    const char* message = nullptr;
    if (result == GlSurface::kNoConfig)
        message = "bSetupPixelFormat error: ChoosePixelFormat failed\n";
    else if (result != GlSurface::kChosen)
        message = "bSetupPixelFormat error: SetPixelFormat failed\n";
    if (!message)
        return 1;
    if (FILE* log = simOutLog())
        fputs(message, log);
    return 0;
}

// Frame cycle ----------------------------------------------------------------------------

void GlWindowView::beginFrame()
{
    if (mode == 3)
        return;
    const GlDispatch& g = gl();
    g.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Acts on the modelview matrix, which the projection methods leave selected.
    g.glLoadIdentity();
    if (mode != 1 && mode != 2)
        return;
    g.glScalef(1, 1, 1);
    g.glColor3f(0, 0, 0);
    g.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    const double tx = camera.targetX, ty = camera.targetY, tz = camera.targetZ;
    if (mode == 1) {
        // The elevation is measured from the far side, so the default pitch of 50 gives e = 130
        // and, at distance 700, an eye 450 behind the target and 536 above it. Holding e between 1
        // and 179 keeps the line of sight from becoming parallel to the up vector (0, 1, 0), where
        // gluLookAt has no solution.
        double e = 180.0 - (camera.pitch + camera.pitchStep);
        e = e < 1 ? 1 : (e > 179 ? 179 : e);
        e *= kDegToRad;
        g.gluLookAt(tx, ty + camera.distance * std::cos(e), tz + camera.distance * std::sin(e), tx, ty, tz, 0, 1, 0);
        // endFrame pops this matrix in modes 1 and 2, so the mode must not change between the two
        // calls.
        g.glPushMatrix();
        // GL applies the last call first: the target moves to the origin, the scene turns about
        // the vertical axis, then it moves back. The eye stays put and the world turns, with
        // pending steps counted in.
        g.glTranslatef(camera.targetX, camera.targetY, 0);
        g.glRotatef(-(camera.heading + camera.headingStep), 0, 0, 1);
        g.glTranslatef(-camera.targetX, -camera.targetY, 0);
    } else {
        // The globe uses the eye computed by updateCamera, with Z as the up direction.
        g.gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, tx, ty, tz, 0, 0, 1);
        g.glPushMatrix();
    }
}

void GlWindowView::endFrame()
{
    if (mode != 3) {
        gl().glScalef(1, 1, 1);
        // Hooks run before the matrix is popped, so they draw in the coordinates of the scene. The
        // count is read again on each pass, so hooks added meanwhile are reached too.
        for (int i = 0; i < drawHooks.count; ++i) {
            GlDrawHook* hook = drawHooks.items[i];
            if (hook && hook->enabled && hook->function)
                hook->function();
        }
        if (mode == 1 || mode == 2)
            gl().glPopMatrix();
    }
    // The swap happens in mode 3 as well, where the frame's content is drawn by other means.
    if (surface)
        surface->swapBuffers();
    clearStacks();
}

void GlWindowView::clearAndSwap()
{
    if (mode != 3)
        gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (surface)
        surface->swapBuffers();
}

void GlWindowView::resize(int w, int h)
{
    viewportWidth = cullWidth = w;
    viewportHeight = cullHeight = h;
    // The scale may be the same as before while the size is new, so the stored scale is
    // invalidated to force the computation.
    cachedScale = -1;
    updateCullRect(1.0f);
    switch (mode) {
    // Called directly, because applyProjection would skip the reload while the flat projection is
    // marked as in place, and the new size would not take effect.
    case 0: loadOrtho2D(); break;
    case 1: loadPerspective(42); break;
    case 2: loadPerspective(50); break;
    // In mode 3 the sizes and the cull rectangle are still updated, but the GL viewport is left
    // alone.
    case 3: return;
    default: break;
    }
    gl().glViewport(0, 0, w, h);
}

void GlWindowView::resizeAndClear(int w, int h)
{
    gl().glClearDepth(1);
    gl().glClear(GL_COLOR_BUFFER_BIT);
    resize(w, h);
}

GlDrawHook* GlWindowView::findDrawHook(const char* hookName)
{
    char wanted[GlDrawHook::kNameSize];
    cutName(wanted, hookName);
    for (int i = 0; i < drawHooks.count; ++i)
        if (drawHooks.items[i] && std::strcmp(drawHooks.items[i]->name, wanted) == 0)
            return drawHooks.items[i];
    return nullptr;
}

// The list takes over the hook once it is stored; if it cannot be stored the hook is freed and
// nothing is registered. An existing hook keeps its function.
void GlWindowView::addDrawHook(const char* hookName, void (*function)())
{
    if (findDrawHook(hookName))
        return;
    auto* hook = new GlDrawHook;
    cutName(hook->name, hookName);
    hook->function = function;
    if (!drawHooks.add(hook))
        delete hook;
}

void GlWindowView::removeDrawHook(const char* hookName)
{
    GlDrawHook* hook = findDrawHook(hookName);
    // The search yields a pointer, while removal needs an index, hence the second pass. Pointers
    // obtained earlier for this hook must not be used afterwards.
    for (int i = 0; hook && i < drawHooks.count; ++i)
        if (drawHooks.items[i] == hook) {
            drawHooks.removeAt(i, 1);
            return;
        }
}

GlDrawHook* GlWindowView::enableDrawHook(const char* hookName)
{
    GlDrawHook* hook = findDrawHook(hookName);
    if (hook)
        hook->enabled = 1;
    return hook;
}

GlDrawHook* GlWindowView::disableDrawHook(const char* hookName)
{
    GlDrawHook* hook = findDrawHook(hookName);
    if (hook)
        hook->enabled = 0;
    return hook;
}
