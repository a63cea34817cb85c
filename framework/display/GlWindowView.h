/*
 * Declares the OpenGL implementation of the GlView interface, together with the hook record its
 * frame cycle runs. Callers set colours, widths, camera and projection first, then draw between
 * beginFrame and endFrame. beginFrame builds the camera matrix but no projection, so resize or
 * applyProjection must have loaded one before. The objects used for loading files and for
 * tessellation belong to the view and are reused from call to call. Most methods reach GL directly
 * and therefore need the view's context to be current.
 */
#pragma once
// The GL view of a window: the drawing state, camera, primitives, textures and text of
// GlView drawn with OpenGL 1.x, GLU and GLUT into the context the host made current,
// and the window's frame cycle (begin frame, end frame with its named draw hooks and the
// buffer swap, resize). Every GL call goes through the call table of gl().
#include "dbmodel/GlView.h"
#include "display/GlyphAtlas.h"
#include "foundation/Array.h"
#include "foundation/ImageSize.h"
#include "foundation/TgaImage.h"

// A forward declaration is enough here, since the class holds just a pointer and users of this
// header then need no GLU header.
struct GLUtesselator;

// A named callback that endFrame runs while it is enabled.
struct GlDrawHook {
    // The size includes the terminating zero, so 79 characters count. Two names that agree in
    // those 79 are the same hook.
    static constexpr int kNameSize = 80;  // longer names are cut
    char name[kNameSize] = {};
    // A plain function without arguments: a hook must find its view and data by itself. A null
    // function is skipped at the end of the frame.
    void (*function)() = nullptr;
    // Nonzero is on, so a newly added hook runs from the next endFrame without being enabled.
    int enabled = 1;
};

// Handle views by pointer or reference. The destructor deletes the raw pointers held below, so two
// copies of one view would both free them.
class GlWindowView : public GlView {
public:
    explicit GlWindowView(const char* viewName);
    // Being an override, it also runs when the view is deleted through a GlView pointer.
    ~GlWindowView() override;

    // Drawing state ------------------------------------------------------------------
    void pushColor(int bgr, float intensity) override;
    // The components are stored as given, without clamping; GL's usual range is 0 to 1.
    void pushColor(float r, float g, float b) override;
    // Saves the colour without changing it, for code that goes on to set the fields itself. It
    // needs a popColor like the other pushes.
    void pushCurrentColor() override;
    // Keeps the current colour when the stack is empty.
    void popColor() override;
    void pushBackColor(int bgr) override;
    void pushBackColor(float r, float g, float b) override;
    void pushCurrentBackColor() override;
    // endFrame does not empty this stack, so each background push needs its own pop or the entry
    // stays for the life of the process.
    void popBackColor() override;
    void pushLineWidth(float width) override;
    // The saved width comes back through popLineWidth, unless endFrame or clearStacks empties the
    // stack first.
    void pushCurrentLineWidth() override;
    void popLineWidth() override;
    void clearStacks() override;
    // Hit test ------------------------------------------------------------------------
    void updateCullRect(float scale) override;
    // Returns 1 or 0. The point must be in the same coordinates as the cull rectangle for the
    // given scale.
    int pointInView(float x, float y, float scale) override;
    int segmentInView(const Coord2D& a, const Coord2D& b, float scale) override;
    // Shows the bounds that pointInView and segmentInView test against, and recomputes them for
    // the scale it is given.
    void drawCullRect(float scale) override;
    // Host data -----------------------------------------------------------------------
    void setHostData(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4, const int* rectA,
                     const int* rectB, std::intptr_t a7, FILE* log) override;
    // Gives 0 if setHostData was not given a first rectangle. The area is worked out on each call,
    // so changes the host makes to its array show up.
    int firstRectArea() override;
    int secondRectArea() override;
    // Sets a flag and draws nothing; whoever reads the flag does the update.
    void requestUpdate() override;
    void setHostValues(std::intptr_t a, std::intptr_t b, std::intptr_t c) override;
    // Camera and projection -----------------------------------------------------------
    void setMode3D() override;
    // Changes the mode and the camera but loads no projection. Follow it with applyProjection or
    // resize before drawing.
    void setModeGlobe() override;
    // Works for the mode in force, so choose the mode first.
    void resetCamera(const Coord3D& target) override;
    // Moves the target only. The eye position is stale until updateCamera runs, and the panning,
    // zooming and reset methods do that themselves.
    void setTarget(const Coord3D& target) override;
    // The amount is in degrees. On the globe it is multiplied by a factor that grows with the
    // distance, so at one Earth radius 10 turns the view by 1 degree.
    void turnHeading(float amount) override;
    // Follows the same rule as turnHeading. The pitch itself is not limited here; mode 1 holds the
    // resulting elevation in range when the frame begins.
    void turnPitch(float amount) override;
    void panSideways(float amount) override;
    void panForward(float amount) override;
    // The distance stops at 1 in the 3D mode, and at 6478.137 on the globe while the target is its
    // centre.
    void zoom(float amount) override;
    // Needed after direct changes to the camera's angles, distance or target. New near and far
    // planes reach GL only with the next perspective load.
    void updateCamera() override;
    // Does nothing in mode 3, nor in mode 0 while the flat projection is still loaded.
    void applyProjection() override;
    // Loads the flat projection whatever the mode, unless it is already marked as loaded. Unlike
    // pushOverlay2D it saves nothing to return to.
    void begin2D() override;
    void pushOverlay2D() override;
    // Call it once for each pushOverlay2D. It turns depth testing and depth writes on for the
    // scene that follows.
    void popOverlay2D() override;
    // Picking: results in process-wide buffers that the next call overwrites.
    void captureMatrices() override;
    // Points to two floats, x and y in window pixels counted from the lower left.
    const float* worldToWindow(float x, float y, float z) override;
    // Points to three floats. It reads back a pixel, which makes GL finish the drawing issued so
    // far, so it is costly inside a drawing loop.
    const float* windowToWorld(float wx, float wy) override;
    // Tessellator: 1 when a polygon was begun.
    int beginTessPolygon() override;
    // Does nothing if no tessellator was ever created. Call it only after a beginTessPolygon that
    // returned 1.
    void endTessPolygon() override;
    // 1 when the surface got its pixel format; failures go to the program's log.
    int setupPixelFormat(GlSurface* surface) override;
    // Circles, ellipses and arcs --------------------------------------------------------
    void drawCircle(float cx, float cy, float r) override;
    void fillCircle(float cx, float cy, float r) override;
    void drawCircle3D(float cx, float cy, float z, float r) override;
    void fillCircle3D(float cx, float cy, float z, float r) override;
    void drawEllipse(float cx, float cy, float rx, float ry) override;
    void fillEllipse(float cx, float cy, float rx, float ry) override;
    void drawArc(float cx, float cy, float r, float start, float sweep, int withCentre) override;
    void drawArc3D(float cx, float cy, float z, float r, float start, float sweep, int withCentre) override;
    void fillSector(float cx, float cy, float r, float start, float sweep) override;
    void drawChordArc(const Coord2D& p1, const Coord2D& p2, int dir) override;
    void drawChordArc3D(const Coord3D& p1, const Coord3D& p2, int dir) override;
    void drawChordArcArrow(const Coord2D& p1, const Coord2D& p2, int dir, int headSize) override;
    void drawBulgeArc(const Coord2D& p1, const Coord2D& p2, float bulge, int dir) override;
    // Squares, rectangles, diamonds, triangles and symbols ------------------------------
    void drawSquare(float cx, float cy, float size) override;
    void drawSquareRotated(float cx, float cy, float size, float angle) override;
    void fillSquare(float cx, float cy, float size) override;
    void fillSquareRotated(float cx, float cy, float size, float angle) override;
    void drawCrossedSquare(float cx, float cy, float size) override;
    void drawCrossedSquareRotated(float cx, float cy, float size, float angle) override;
    void drawCutCorners(float cx, float cy, float size) override;
    void drawCircleX(float cx, float cy, float r) override;
    void drawCirclePlus(float cx, float cy, float r) override;
    void drawDiamond(float cx, float cy, float size) override;
    void fillDiamond(float cx, float cy, float size) override;
    void drawRectXY(float x1, float y1, float x2, float y2) override;
    void drawCrossedRectXY(float x1, float y1, float x2, float y2) override;
    void fillRectXY(float x1, float y1, float x2, float y2) override;
    void drawRect(float cx, float cy, float w, float h, float angle) override;
    void drawRectCorners(const Coord2D& p1, const Coord2D& p2, float angle) override;
    void drawCrossedRect(float cx, float cy, float w, float h, float angle) override;
    void fillRect(float cx, float cy, float w, float h, float angle, float dx, float dy) override;
    void drawTriangleUp(float cx, float cy, float size) override;
    void drawTriangleDown(float cx, float cy, float size) override;
    void drawTriangleRotated(float cx, float cy, float size, float angle) override;
    void fillTriangleRotated(float cx, float cy, float size, float angle) override;
    void fillTriangleUp(float cx, float cy, float size) override;
    void fillTriangleDown(float cx, float cy, float size) override;
    void drawTriangle(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3) override;
    void drawBowTie(float cx, float cy, float size, float angle) override;
    void fillBowTie(float cx, float cy, float size, float angle) override;
    void drawPlus(float cx, float cy, float size) override;
    void drawX(float cx, float cy, float size) override;
    void drawGrid(float x1, float y1, float x2, float y2, int divisions) override;
    void drawRoundedRect(float x, float y, float w, float h, float r) override;
    void fillRoundedRect(float x, float y, float w, float h, float r) override;
    // Points, lines, polylines and polygons ---------------------------------------------
    void setStipple(int factor) override;
    void drawPoint(float x, float y) override;
    void drawPoint3D(float x, float y, float z) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawStippledLine(float x1, float y1, float x2, float y2, int factor) override;
    void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) override;
    void drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int factor) override;
    // The pointer carries no length, so n must not exceed the number of points in the array. This
    // holds for the other methods that take a count and an array.
    void drawPolyline(int n, const Coord2D* points, float z, int closed) override;
    void drawOpenPolyline(int n, const Coord2D* points) override;
    void drawPointList(const Array<Coord2D>& list) override;
    void drawStippledPolyline(int n, const Coord2D* points, int factor) override;
    void drawPolyline3D(int n, const Coord3D* points) override;
    void drawPointList3D(const Array<Coord3D>& list) override;
    void drawStippledPolyline3D(int n, const Coord3D* points, int factor) override;
    void drawBlendedPolyline3D(int n, const Coord3D* points, int closed) override;
    void fillPolygon(int n, const Coord2D* points, float z) override;
    void fillPolygon3D(int n, const Coord3D* points) override;
    void fillConcavePolygon(int n, const Coord2D* points, float z) override;
    void fillConcavePolygon3D(int n, const Coord3D* points) override;
    // Quads, rectangles in 3D and boxes --------------------------------------------------
    void drawQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, float z) override;
    void drawCrossedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4) override;
    void fillQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4) override;
    void drawQuadOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4) override;
    void fillQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4) override;
    void drawTriangle3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3) override;
    void drawSquare3D(const Coord3D& p, float size) override;
    void drawSquare3DRotated(const Coord3D& p, float size, float angle) override;
    void fillSquare3D(const Coord3D& p, float size) override;
    void fillSquare3DRotated(const Coord3D& p, float size, float angle) override;
    void drawRect3D(float cx, float cy, float z, float w, float h, float angle) override;
    void fillRotatedRect(float cx, float cy, float z, float w, float h, float angle) override;
    void drawRectXY3D(const Coord3D& p1, const Coord3D& p2) override;
    void fillRectXY3D(const Coord3D& p1, const Coord3D& p2) override;
    void drawPrismOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                          float height) override;
    void drawBoxOutline(const Coord2D& p1, const Coord2D& p2, float z, float top) override;
    void drawBoxRotated(float cx, float cy, float z, float w, float h, float height, float angle) override;
    void fillBoxSides(float cx, float cy, float z, float w, float h, float height, float angle) override;
    // Textured primitives ----------------------------------------------------------------
    void bindTextureForDraw(unsigned texture, int modulate) override;
    void drawTexturedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, unsigned texture,
                          int blend, int modulate) override;
    void drawTexturedRectXY(const Coord2D& p1, const Coord2D& p3, unsigned texture, int blend, int modulate) override;
    void drawTexturedRect(const Coord2D& centre, float w, float h, float angle, unsigned texture, int blend,
                          int modulate) override;
    void drawTexturedRectRotated(float cx, float cy, float w, float h, float angle, unsigned texture, int blend,
                                 int modulate) override;
    void drawTexturedTriangle(const Coord2D& apex, const Coord2D& left, const Coord2D& right, unsigned texture,
                              int blend, int modulate) override;
    void drawTexturedTriangle3D(const Coord3D& apex, const Coord3D& left, const Coord3D& right, unsigned texture,
                                int blend, int modulate) override;
    void drawTexturedQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                            unsigned texture, int blend, int modulate) override;
    void drawImage(unsigned texture, int x, int y, int z, int w, int h, float scale, float angle) override;
    // Solids, tubes, cones, spheres, sector volumes and arrow heads -----------------------
    void drawWireCube(float x, float y, float z, float size) override;
    void drawSolidCube(float x, float y, float z, float size) override;
    void drawWireCone(float x, float y, float z, float size) override;
    void drawSolidCone(float x, float y, float z, float size) override;
    void drawWireCylinder(float x, float y, float z, float top, float radius) override;
    void drawSolidCylinder(float x, float y, float z, float top, float radius) override;
    void drawWireSphere(float x, float y, float z, float r) override;
    void drawSphere(float x, float y, float z, float r) override;
    void drawWireTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2) override;
    void drawSolidTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2) override;
    void drawWireConeAt(float x, float y, float z, float heading, float pitch, float aperture, float range) override;
    void drawSolidConeAt(float x, float y, float z, float heading, float pitch, float aperture, float range) override;
    void drawWireConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length) override;
    void drawSolidConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length) override;
    void drawSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                          float elevationWidth, float range) override;
    void fillSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                          float elevationWidth, float range) override;
    void drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2, float size, int atMiddle) override;
    void drawArrowHeadOutline(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                              int atMiddle) override;
    // Textures -----------------------------------------------------------------------------
    unsigned loadTexture(const char* path, int* width, int* height) override;
    // The value 0, which loadTexture gives on failure, is accepted and ignored.
    void deleteTexture(unsigned texture) override;
    // The texture pointer must be valid even for a null or empty path, because it is set to 0
    // first. A file that is not found is reported on standard output.
    bool loadTextureFile(const char* path, unsigned* texture, int* width, int* height) override;
    // The return value is 1 in each case; look at *texture to learn whether there is an image. The
    // new texture is left bound.
    int loadBmpTexture(ImageSize* size, const char* path, unsigned* texture) override;
    // Fills the size record without creating a texture, so it does not touch GL state.
    int bmpSize(ImageSize* size, const char* path) override;
    // GLUT text (font: a bitmap font index unless named stroke) -----------------------------
    void drawText(float x, float y, const char* text, int font) override;
    void drawText3D(float x, float y, float z, const char* text, int font) override;
    void drawTextAt(float x, float y, float z, const char* text, int font) override;
    void drawTextBoxed(float x, float y, const char* text, int font) override;
    void drawStrokeText(float x, float y, float angle, const char* text, float scale, int strokeFont) override;
    void drawStrokeTextBoxed(float x, float y, float angle, const char* text, float scale, int strokeFont) override;
    int textWidth(const char* text, int font) override;
    float strokeTextWidth(const char* text, int strokeFont, float scale) override;
    int charWidth(int font, int character) override;
    float strokeCharWidth(int strokeFont, float scale, int character) override;
    // Label-style text ----------------------------------------------------------------------
    void drawLabel(float x, float y, const char* text, LabelStyle& style) override;
    void drawLabelBoxed(float x, float y, const char* text, LabelStyle& style) override;
    void drawStrokeLabel(float x, float y, float angle, const char* text, LabelStyle& style) override;
    void drawStrokeLabelBoxed(float x, float y, float angle, const char* text, LabelStyle& style) override;
    void drawLabel3D(float x, float y, float z, const char* text, LabelStyle& style) override;
    void drawLabel3DBoxed(float x, float y, float z, const char* text, LabelStyle& style) override;
    float styleCharWidth(LabelStyle& style, int character) override;
    float styleCharHeight(LabelStyle& style, int character) override;
    float styleTextWidth(LabelStyle& style, const char* text) override;
    // Glyph-atlas text ----------------------------------------------------------------------
    GlyphAtlas* findAtlas(FontRef* fontRef) override;
    void releaseAtlas(FontRef* fontRef) override;
    // The destructor calls this as well, so the host need not do so before deleting the view.
    void releaseAllAtlases() override;
    void drawAtlasText(float x, float y, const char* text, LabelStyle& style) override;
    void drawAtlasTextBoxed(float x, float y, const char* text, LabelStyle& style) override;
    void drawAtlasTextRotated(float x, float y, float angle, const char* text, LabelStyle& style) override;
    void drawAtlasTextBoxedRotated(float x, float y, float angle, const char* text, LabelStyle& style) override;
    void drawAtlasText3D(float x, float y, float z, const char* text, LabelStyle& style) override;
    void drawAtlasValue(float x, float y, const char* format, GlyphAtlas* atlas, float value) override;
    // Outline fonts (any character of the code page, double-byte ones included) -------------
    GlFont* createGlFont(int size) override;
    void drawGlFontText(int x, int y, int z, const char* text, GlFont* holder) override;
    void freeGlFont(GlFont* holder) override;

    // Frame cycle ---------------------------------------------------------------------------
    void beginFrame();
    // Empties the colour and line width stacks, so a push cannot be carried into the next frame.
    void endFrame();
    // Shows an empty frame: no hooks run and no matrix changes. In mode 3 it just swaps.
    void clearAndSwap();
    // Call it with the context current whenever the window changes size, and once after a mode
    // change to load that mode's projection.
    void resize(int w, int h);
    void resizeAndClear(int w, int h);
    // Nothing when a hook of that name exists.
    void addDrawHook(const char* hookName, void (*function)());
    void removeDrawHook(const char* hookName);
    // Returns null if no hook has this name. The pointer stays usable until the hook is removed or
    // the view is destroyed.
    GlDrawHook* enableDrawHook(const char* hookName);
    // The hook keeps its place in the list and its function, so enabling it again restores the
    // former order.
    GlDrawHook* disableDrawHook(const char* hookName);
    GlDrawHook* findDrawHook(const char* hookName);

    // Run from first to last, so a later hook draws over an earlier one wherever depth testing is
    // off. The destructor clears the list.
    DArray<GlDrawHook> drawHooks;
    // Loader state: the TGA reader and the size of the last file of each kind.
    TgaImage* tgaReader = nullptr;
    // Works as scratch space: loadTextureFile lets the loader fill it and copies the width and
    // height to the caller. The next file of the same kind overwrites it, and the same goes for
    // the three records below.
    ImageSize* jpegSizeRecord = nullptr;
    ImageSize* pngSizeRecord = nullptr;
    ImageSize* gifSizeRecord = nullptr;
    ImageSize* bmpSizeRecord = nullptr;
    // Glyph atlases shared by the label styles that name the same file and size.
    DArray<FontAtlasEntry> fontAtlases;
    // One object serves all polygons in turn, so a polygon must be ended before the next is begun.
    GLUtesselator* tessellator = nullptr;  // created on first use

private:
    // Turns depth testing off, whereas loadPerspective turns it on. Both record which projection
    // is loaded in orthoApplied, and a new projection method must do the same.
    void loadOrtho2D();
    // The angle is the vertical field of view in degrees; the horizontal one follows from the
    // window's aspect. The viewport size and the camera planes must be up to date before the call.
    void loadPerspective(double fovy);
    // glutInit once, on the display of the view's surface, before any GLUT call.
    void readyGlut();
    void drawTextChars(const char* text, void* font);
    void boxBehind(float x, float y, int length);
    void strokeText(float x, float y, float angle, const char* text, float textScale, int font, bool boxed);
};
