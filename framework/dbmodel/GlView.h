/*
 * Defines the drawing interface that lower libraries call, together with the state its primitives
 * read. A caller sets colour, line width and similar values through the push and pop methods or by
 * assigning the fields, then calls a primitive; coordinates and sizes come as arguments. The live
 * camera and two saved ones serve the 3D and globe modes, and a hit-test rectangle lets callers
 * skip what lies outside the window. Map settings are one process-wide object that a view sees
 * only after attachMapSettings.
 */
#pragma once
// The drawing state and operations through which records, features, map layers,
// sprites and panels draw into a GL context that their host made current. The display
// library implements it (GlWindowView); the lower libraries hold a GlView& and never
// link the display.
#include <cstdint>
#include <cstdio>

#include "dbmodel/LabelStyle.h"
#include "foundation/Array.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"

// Only pointers to these types appear below, so declaring them is enough and their headers stay
// out of the lower libraries.
class GlSurface;
struct GlFont;
struct ImageSize;

// A camera, copied whole between the live camera and the two saved slots.
struct GlCamera {
    // The live camera starts at 0; the constructor gives the saved slots kinds 1 and 2.
    int kind = 0;  // 1 a 3D camera, 2 a globe camera
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float targetX = 0, targetY = 0, targetZ = 0;
    // The constructor starts the saved 3D camera at 700 and the globe camera at 2000, here
    // kilometres.
    double distance = 0;  // eye to target (kilometres on the globe)
    float heading = 0;    // degrees
    float pitch = 0;      // degrees of elevation of the eye above the target
    // spare2 is 1 in both saved slots but 0 in a fresh GlCamera, so a camera built by hand differs
    // from them.
    float spare1 = 0, spare2 = 0;
    // Windows headers define near and far as macros; they must not be in effect where this struct
    // is compiled or its members are used.
    float near = 0, far = 0;
    float headingStep = 0, pitchStep = 0;  // pending increments, folded in by updateCamera
};

// The map drawing flags the terrain conversions read through the view.
struct GlMapSettings {
    // All flags start at 0. Since attached views point at the same object, a change made through
    // one view shows in the others.
    std::int32_t geographic = 0;
    std::int32_t wrapX = 0;
    std::int32_t stretchY = 0;
    std::int32_t trackCentre = 0;
};

// The values the outside GUI hands the view; only the log stream and the two rectangles
// are read here.
struct GlHostBlock {
    // intptr_t is wide enough for either a plain number or a pointer.
    std::intptr_t a7 = 0, a1 = 0, untouched = 0, a2 = 0, a3 = 0, a4 = 0;
    // The struct has no destructor and frees nothing, so the arrays must outlive any reading
    // through these pointers.
    const int* rectA = nullptr;  // four ints each
    const int* rectB = nullptr;
    // Null until a host supplies a stream, and not closed by this struct.
    FILE* log = nullptr;  // the view's log stream
};

class GlView {
public:
    // Virtual, so that deleting through a GlView pointer also runs the destructor of the
    // implementing class.
    virtual ~GlView();
    // A copy would hold the same name pointer, and both destructors would free it.
    GlView(const GlView&) = delete;
    GlView& operator=(const GlView&) = delete;

    // The one map-settings object of the process; views point at it, none owns it.
    static GlMapSettings& processMapSettings();
    // Until this is called mapSettings is null, so it has to come before anything that reads the
    // map flags through the view.
    void attachMapSettings() { mapSettings = &processMapSettings(); }

    // Drawing state ------------------------------------------------------------------
    virtual void pushColor(int bgr, float intensity) = 0;
    // The number of arguments tells the overloads apart: two mean a packed colour with an
    // intensity, three mean separate red, green and blue.
    virtual void pushColor(float r, float g, float b) = 0;
    virtual void pushCurrentColor() = 0;
    // Every form of push needs one pop on every path out of the drawing code, early returns
    // included, or the next caller draws with the wrong colour.
    virtual void popColor() = 0;
    // The background colour is separate from the drawing colour and is the one behind boxed texts.
    virtual void pushBackColor(int bgr) = 0;
    virtual void pushBackColor(float r, float g, float b) = 0;
    virtual void pushCurrentBackColor() = 0;
    virtual void popBackColor() = 0;
    // A width of 0 is a valid value that turns outlines off, not a request for the thinnest line.
    virtual void pushLineWidth(float width) = 0;
    virtual void pushCurrentLineWidth() = 0;
    virtual void popLineWidth() = 0;
    virtual void clearStacks() = 0;

    // Hit test ------------------------------------------------------------------------
    virtual void updateCullRect(float scale) = 0;
    // The rectangle depends on the scale, so pass the scale the item is drawn at; another one
    // tests against a different area.
    virtual int pointInView(float x, float y, float scale) = 0;
    // Testing both ends with pointInView would not do: with a rectangle from 0 to 800, the segment
    // from (-10, 400) to (810, 400) has both ends outside and still crosses it.
    virtual int segmentInView(const Coord2D& a, const Coord2D& b, float scale) = 0;
    virtual void drawCullRect(float scale) = 0;

    // Host data -----------------------------------------------------------------------
    virtual void setHostData(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4, const int* rectA,
                             const int* rectB, std::intptr_t a7, FILE* log) = 0;
    virtual int firstRectArea() = 0;
    virtual int secondRectArea() = 0;
    virtual void requestUpdate() = 0;
    // Three values, as many as hostValues holds.
    virtual void setHostValues(std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;

    // Camera and projection -----------------------------------------------------------
    virtual void setMode3D() = 0;
    virtual void setModeGlobe() = 0;
    virtual void resetCamera(const Coord3D& target) = 0;
    virtual void setTarget(const Coord3D& target) = 0;
    virtual void turnHeading(float amount) = 0;
    virtual void turnPitch(float amount) = 0;
    virtual void panSideways(float amount) = 0;
    virtual void panForward(float amount) = 0;
    virtual void zoom(float amount) = 0;
    // Folds the pending headingStep and pitchStep into the live camera; steps set after it wait
    // for the next call.
    virtual void updateCamera() = 0;
    virtual void applyProjection() = 0;
    virtual void begin2D() = 0;
    virtual void pushOverlay2D() = 0;
    // Closes a pushOverlay2D; the two belong together around the overlay's drawing.
    virtual void popOverlay2D() = 0;

    // Picking: results in process-wide buffers that the next call overwrites.
    virtual void captureMatrices() = 0;
    // Copy the result before the next picking call, even one on another view: two pointers kept
    // from two calls may both show the second point.
    virtual const float* worldToWindow(float x, float y, float z) = 0;
    // Takes no depth. In a perspective view one window point matches a whole line of sight, so the
    // depth has to come from the view itself.
    virtual const float* windowToWorld(float wx, float wy) = 0;

    // Tessellator: 1 when a polygon was begun.
    virtual int beginTessPolygon() = 0;
    // Call it only when beginTessPolygon returned 1; otherwise there is no polygon to end.
    virtual void endTessPolygon() = 0;

    // 1 when the surface got its pixel format; failures go to the program's log.
    virtual int setupPixelFormat(GlSurface* surface) = 0;

    // Circles, ellipses and arcs --------------------------------------------------------
    virtual void drawCircle(float cx, float cy, float r) = 0;
    virtual void fillCircle(float cx, float cy, float r) = 0;
    // The 3D forms take one z for the whole figure, so the circle lies flat at that height.
    virtual void drawCircle3D(float cx, float cy, float z, float r) = 0;
    virtual void fillCircle3D(float cx, float cy, float z, float r) = 0;
    virtual void drawEllipse(float cx, float cy, float rx, float ry) = 0;
    virtual void fillEllipse(float cx, float cy, float rx, float ry) = 0;
    virtual void drawArc(float cx, float cy, float r, float start, float sweep, int withCentre) = 0;
    virtual void drawArc3D(float cx, float cy, float z, float r, float start, float sweep, int withCentre) = 0;
    virtual void fillSector(float cx, float cy, float r, float start, float sweep) = 0;
    // Two end points fix only the chord; dir is what remains to choose between the arcs on its two
    // sides.
    virtual void drawChordArc(const Coord2D& p1, const Coord2D& p2, int dir) = 0;
    virtual void drawChordArc3D(const Coord3D& p1, const Coord3D& p2, int dir) = 0;
    virtual void drawChordArcArrow(const Coord2D& p1, const Coord2D& p2, int dir, int headSize) = 0;
    // The bulge sets how far the arc departs from its chord, which drawChordArc leaves to the
    // implementation.
    virtual void drawBulgeArc(const Coord2D& p1, const Coord2D& p2, float bulge, int dir) = 0;

    // Squares, rectangles, diamonds, triangles and symbols ------------------------------
    virtual void drawSquare(float cx, float cy, float size) = 0;
    virtual void drawSquareRotated(float cx, float cy, float size, float angle) = 0;
    virtual void fillSquare(float cx, float cy, float size) = 0;
    virtual void fillSquareRotated(float cx, float cy, float size, float angle) = 0;
    virtual void drawCrossedSquare(float cx, float cy, float size) = 0;
    virtual void drawCrossedSquareRotated(float cx, float cy, float size, float angle) = 0;
    virtual void drawCutCorners(float cx, float cy, float size) = 0;
    virtual void drawCircleX(float cx, float cy, float r) = 0;
    virtual void drawCirclePlus(float cx, float cy, float r) = 0;
    virtual void drawDiamond(float cx, float cy, float size) = 0;
    virtual void fillDiamond(float cx, float cy, float size) = 0;
    virtual void drawRectXY(float x1, float y1, float x2, float y2) = 0;
    virtual void drawCrossedRectXY(float x1, float y1, float x2, float y2) = 0;
    virtual void fillRectXY(float x1, float y1, float x2, float y2) = 0;
    // Takes a centre and a size, where the XY forms take two opposite corners. With angle 0,
    // drawRect(30, 30, 40, 20, 0) covers the same area as drawRectXY(10, 20, 50, 40).
    virtual void drawRect(float cx, float cy, float w, float h, float angle) = 0;
    // Takes corners like drawRectXY but adds an angle.
    virtual void drawRectCorners(const Coord2D& p1, const Coord2D& p2, float angle) = 0;
    virtual void drawCrossedRect(float cx, float cy, float w, float h, float angle) = 0;
    virtual void fillRect(float cx, float cy, float w, float h, float angle, float dx, float dy) = 0;
    virtual void drawTriangleUp(float cx, float cy, float size) = 0;
    virtual void drawTriangleDown(float cx, float cy, float size) = 0;
    virtual void drawTriangleRotated(float cx, float cy, float size, float angle) = 0;
    virtual void fillTriangleRotated(float cx, float cy, float size, float angle) = 0;
    virtual void fillTriangleUp(float cx, float cy, float size) = 0;
    virtual void fillTriangleDown(float cx, float cy, float size) = 0;
    virtual void drawTriangle(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3) = 0;
    virtual void drawBowTie(float cx, float cy, float size, float angle) = 0;
    virtual void fillBowTie(float cx, float cy, float size, float angle) = 0;
    virtual void drawPlus(float cx, float cy, float size) = 0;
    virtual void drawX(float cx, float cy, float size) = 0;
    virtual void drawGrid(float x1, float y1, float x2, float y2, int divisions) = 0;
    virtual void drawRoundedRect(float x, float y, float w, float h, float r) = 0;
    virtual void fillRoundedRect(float x, float y, float w, float h, float r) = 0;

    // Points, lines, polylines and polygons ---------------------------------------------
    virtual void setStipple(int factor) = 0;
    virtual void drawPoint(float x, float y) = 0;
    virtual void drawPoint3D(float x, float y, float z) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void drawStippledLine(float x1, float y1, float x2, float y2, int factor) = 0;
    virtual void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) = 0;
    virtual void drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int factor) = 0;
    // The points carry no height, so the single z applies to the whole line. n must not exceed the
    // number of points in the array, which cannot be checked from a bare pointer.
    virtual void drawPolyline(int n, const Coord2D* points, float z, int closed) = 0;
    virtual void drawOpenPolyline(int n, const Coord2D* points) = 0;
    // An Array brings its own count, so no n is passed.
    virtual void drawPointList(const Array<Coord2D>& list) = 0;
    virtual void drawStippledPolyline(int n, const Coord2D* points, int factor) = 0;
    virtual void drawPolyline3D(int n, const Coord3D* points) = 0;
    virtual void drawPointList3D(const Array<Coord3D>& list) = 0;
    virtual void drawStippledPolyline3D(int n, const Coord3D* points, int factor) = 0;
    virtual void drawBlendedPolyline3D(int n, const Coord3D* points, int closed) = 0;
    // For convex outlines: an OpenGL polygon is only guaranteed to fill correctly when it is
    // convex. An L-shaped outline belongs in fillConcavePolygon.
    virtual void fillPolygon(int n, const Coord2D* points, float z) = 0;
    virtual void fillPolygon3D(int n, const Coord3D* points) = 0;
    // Needs more work than fillPolygon, because a concave outline has to be cut into simple pieces
    // before OpenGL can fill it.
    virtual void fillConcavePolygon(int n, const Coord2D* points, float z) = 0;
    virtual void fillConcavePolygon3D(int n, const Coord3D* points) = 0;

    // Quads, rectangles in 3D and boxes --------------------------------------------------
    virtual void drawQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4, float z) = 0;
    virtual void drawCrossedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4) = 0;
    // Give the corners in order round the outline. For a unit square (0,0), (1,0), (1,1), (0,1) is
    // right; swapping the last two makes the sides cross.
    virtual void fillQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4) = 0;
    virtual void drawQuadOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4) = 0;
    virtual void fillQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4) = 0;
    virtual void drawTriangle3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3) = 0;
    virtual void drawSquare3D(const Coord3D& p, float size) = 0;
    virtual void drawSquare3DRotated(const Coord3D& p, float size, float angle) = 0;
    virtual void fillSquare3D(const Coord3D& p, float size) = 0;
    virtual void fillSquare3DRotated(const Coord3D& p, float size, float angle) = 0;
    virtual void drawRect3D(float cx, float cy, float z, float w, float h, float angle) = 0;
    virtual void fillRotatedRect(float cx, float cy, float z, float w, float h, float angle) = 0;
    virtual void drawRectXY3D(const Coord3D& p1, const Coord3D& p2) = 0;
    virtual void fillRectXY3D(const Coord3D& p1, const Coord3D& p2) = 0;
    virtual void drawPrismOutline(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                  float height) = 0;
    // Takes a top where the methods below take a height. For a box from 100 to 150 the top is 150
    // but the height is 50, and the compiler cannot tell the two apart.
    virtual void drawBoxOutline(const Coord2D& p1, const Coord2D& p2, float z, float top) = 0;
    virtual void drawBoxRotated(float cx, float cy, float z, float w, float h, float height, float angle) = 0;
    virtual void fillBoxSides(float cx, float cy, float z, float w, float h, float height, float angle) = 0;

    // Textured primitives ----------------------------------------------------------------
    virtual void bindTextureForDraw(unsigned texture, int modulate) = 0;
    // texture, blend and modulate convert silently into one another, so a wrong order still
    // compiles. In OpenGL a modulated texture is multiplied by the current colour; white leaves it
    // unchanged.
    virtual void drawTexturedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4,
                                  unsigned texture, int blend, int modulate) = 0;
    // The names follow the quad's numbering: p1 and p3 are opposite corners. From (0, 0) and (10,
    // 5) the other two are (10, 0) and (0, 5).
    virtual void drawTexturedRectXY(const Coord2D& p1, const Coord2D& p3, unsigned texture, int blend,
                                    int modulate) = 0;
    virtual void drawTexturedRect(const Coord2D& centre, float w, float h, float angle, unsigned texture, int blend,
                                  int modulate) = 0;
    virtual void drawTexturedRectRotated(float cx, float cy, float w, float h, float angle, unsigned texture, int blend,
                                         int modulate) = 0;
    virtual void drawTexturedTriangle(const Coord2D& apex, const Coord2D& left, const Coord2D& right, unsigned texture,
                                      int blend, int modulate) = 0;
    virtual void drawTexturedTriangle3D(const Coord3D& apex, const Coord3D& left, const Coord3D& right,
                                        unsigned texture, int blend, int modulate) = 0;
    virtual void drawTexturedQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                    unsigned texture, int blend, int modulate) = 0;
    // The position and size are whole numbers: a float argument loses its fraction, so 3.9 becomes
    // 3.
    virtual void drawImage(unsigned texture, int x, int y, int z, int w, int h, float scale, float angle) = 0;

    // Solids, tubes, cones, spheres, sector volumes and arrow heads -----------------------
    virtual void drawWireCube(float x, float y, float z, float size) = 0;
    virtual void drawSolidCube(float x, float y, float z, float size) = 0;
    virtual void drawWireCone(float x, float y, float z, float size) = 0;
    virtual void drawSolidCone(float x, float y, float z, float size) = 0;
    virtual void drawWireCylinder(float x, float y, float z, float top, float radius) = 0;
    virtual void drawSolidCylinder(float x, float y, float z, float top, float radius) = 0;
    virtual void drawWireSphere(float x, float y, float z, float r) = 0;
    virtual void drawSphere(float x, float y, float z, float r) = 0;
    // A radius for each end: equal ones give a cylinder, and 0 at one end gives a cone.
    virtual void drawWireTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2) = 0;
    virtual void drawSolidTube(const Coord3D& p1, const Coord3D& p2, float r1, float r2) = 0;
    // Aimed by heading and pitch, while drawWireConeBetween is aimed by two points.
    virtual void drawWireConeAt(float x, float y, float z, float heading, float pitch, float aperture, float range) = 0;
    virtual void drawSolidConeAt(float x, float y, float z, float heading, float pitch, float aperture,
                                 float range) = 0;
    virtual void drawWireConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length) = 0;
    virtual void drawSolidConeBetween(const Coord3D& p1, const Coord3D& p2, float aperture, float length) = 0;
    // Eight floats in a row, so the compiler does not notice swapped ones: position first, then
    // the two directions, their two widths and the range.
    virtual void drawSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                                  float elevationWidth, float range) = 0;
    virtual void fillSectorVolume(float x, float y, float z, float azimuth, float elevation, float azimuthWidth,
                                  float elevationWidth, float range) = 0;
    virtual void drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                               int atMiddle) = 0;
    virtual void drawArrowHeadOutline(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                                      int atMiddle) = 0;

    // Textures -----------------------------------------------------------------------------
    virtual unsigned loadTexture(const char* path, int* width, int* height) = 0;
    // Frees a texture that loadTexture gave; views without a GL context keep nothing.
    virtual void deleteTexture(unsigned /*texture*/) {}
    // Success and texture come back separately, so test the bool before using what is in texture;
    // loadTexture returns the texture itself.
    virtual bool loadTextureFile(const char* path, unsigned* texture, int* width, int* height) = 0;
    virtual int loadBmpTexture(ImageSize* size, const char* path, unsigned* texture) = 0;
    // Has no texture argument: it serves callers who need only the dimensions.
    virtual int bmpSize(ImageSize* size, const char* path) = 0;

    // GLUT text (font: a bitmap font index unless named stroke) -----------------------------
    virtual void drawText(float x, float y, const char* text, int font) = 0;
    virtual void drawText3D(float x, float y, float z, const char* text, int font) = 0;
    virtual void drawTextAt(float x, float y, float z, const char* text, int font) = 0;
    virtual void drawTextBoxed(float x, float y, const char* text, int font) = 0;
    // GLUT stroke fonts are made of lines and follow the current transformation, so they can be
    // scaled and turned. Bitmap fonts are pixels at a raster position, which is why drawText has
    // neither argument.
    virtual void drawStrokeText(float x, float y, float angle, const char* text, float scale, int strokeFont) = 0;
    virtual void drawStrokeTextBoxed(float x, float y, float angle, const char* text, float scale, int strokeFont) = 0;
    virtual int textWidth(const char* text, int font) = 0;
    // The font comes before the scale here, the reverse of drawStrokeText. An int and a float
    // convert into each other, so a mix-up compiles.
    virtual float strokeTextWidth(const char* text, int strokeFont, float scale) = 0;
    virtual int charWidth(int font, int character) = 0;
    // The font comes first here too, then the scale, then the character.
    virtual float strokeCharWidth(int strokeFont, float scale, int character) = 0;

    // Label-style text ----------------------------------------------------------------------
    virtual void drawLabel(float x, float y, const char* text, LabelStyle& style) = 0;
    // The style is passed by non-const reference in all these methods, so a const style or a
    // temporary cannot be used and the call may change it.
    virtual void drawLabelBoxed(float x, float y, const char* text, LabelStyle& style) = 0;
    virtual void drawStrokeLabel(float x, float y, float angle, const char* text, LabelStyle& style) = 0;
    virtual void drawStrokeLabelBoxed(float x, float y, float angle, const char* text, LabelStyle& style) = 0;
    virtual void drawLabel3D(float x, float y, float z, const char* text, LabelStyle& style) = 0;
    virtual void drawLabel3DBoxed(float x, float y, float z, const char* text, LabelStyle& style) = 0;
    // The style comes first when measuring and last when drawing.
    virtual float styleCharWidth(LabelStyle& style, int character) = 0;
    virtual float styleCharHeight(LabelStyle& style, int character) = 0;
    virtual float styleTextWidth(LabelStyle& style, const char* text) = 0;

    // Glyph-atlas text ----------------------------------------------------------------------
    virtual GlyphAtlas* findAtlas(FontRef* fontRef) = 0;
    // Do not keep a pointer from findAtlas across this call or releaseAllAtlases.
    virtual void releaseAtlas(FontRef* fontRef) = 0;
    virtual void releaseAllAtlases() = 0;
    virtual void drawAtlasText(float x, float y, const char* text, LabelStyle& style) = 0;
    virtual void drawAtlasTextBoxed(float x, float y, const char* text, LabelStyle& style) = 0;
    virtual void drawAtlasTextRotated(float x, float y, float angle, const char* text, LabelStyle& style) = 0;
    virtual void drawAtlasTextBoxedRotated(float x, float y, float angle, const char* text, LabelStyle& style) = 0;
    virtual void drawAtlasText3D(float x, float y, float z, const char* text, LabelStyle& style) = 0;
    // Takes the atlas itself and no style, so the caller must have obtained it from findAtlas
    // beforehand.
    virtual void drawAtlasValue(float x, float y, const char* format, GlyphAtlas* atlas, float value) = 0;

    // Outline fonts (any character of the code page, double-byte ones included) -------------
    virtual GlFont* createGlFont(int size) = 0;
    virtual void drawGlFontText(int x, int y, int z, const char* text, GlFont* holder) = 0;
    // Ends the life of a font from createGlFont; the holder must not be drawn with afterwards.
    virtual void freeGlFont(GlFont* holder) = 0;

    // Fields: the primitives read them; callers may assign them directly. -------------------
    float cullLeft = 0, cullBottom = 0, cullRight = 0, cullTop = 0;  // hit-test rectangle
    // The constructor turns these into the first rectangle, from (0, 0) to (800, 800).
    int cullWidth = 800, cullHeight = 800;
    int centred = -1;  // 0: the rectangle is symmetric about the origin
    // The scale for which the four sides above hold. The constructor replaces -1 with 1 when it
    // fills in the matching rectangle; code that changes the sides has to keep the two in step.
    float cachedScale = -1.0f;
    GlHostBlock host;
    int updateRequest = 1;
    // Neutral factors, so the axes are not stretched until someone sets them.
    float axisScale[3] = {1.0f, 1.0f, 1.0f};
    GlCamera camera;
    float hostParameters[8] = {1000.0f, 1.6f, 0, 0, 1000.0f, 1.6f, 0, 0};  // the outside GUI's
    WCoord worldPoints[3];
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    // Opaque to this class: the destructor frees neither handle, so their owner has to.
    void* hostHandle1 = nullptr;
    void* hostHandle2 = nullptr;
    // Not released by the destructor. Null until a window is attached, so code using it must allow
    // for a view without one.
    GlSurface* surface = nullptr;  // the window's surface: buffer swaps and outline fonts
    // Released with free, so a replacement must be heap text from the malloc family and the old
    // text freed first. Stays null when the view is built without a name.
    char* name = nullptr;          // owned
    // Code that loads another projection must keep this in step, or the 2D one will wrongly be
    // taken as loaded.
    int orthoApplied = 0;          // 1 while the 2D projection is loaded
    // A new view starts in 2D, whatever the saved cameras hold.
    int mode = 0;                  // 0 2D orthographic, 1 3D perspective, 2 globe, 3 inactive
    std::intptr_t hostValues[3] = {0, 0, 0};
    // Starts as kind 1 at distance 700 and pitch 50, so the first switch to 3D has a usable
    // camera.
    GlCamera saved3DCamera;
    // Starts as kind 2 at 2000 kilometres with pitch 0.
    GlCamera savedGlobeCamera;
    // Separate components from 0 to 1, unlike the packed 0xBBGGRR integers; a new view draws in
    // black.
    float colorR = 0, colorG = 0, colorB = 0;
    float backR = 1, backG = 1, backB = 1;  // background of the boxed texts
    // For example 0.3 gives alpha 0.7, while 0 means solid fills without blending.
    float transparency = 0;                 // fills blend with alpha 1 - transparency above 0
    float spareFactor = 1.0f;
    // Read together with transparency: width 0 with transparency 0.5 gives a fill without an
    // outline, and width 0 with transparency 0 draws nothing.
    float lineWidth = 1.0f;  // 0: no outlines (and, with transparency 0, no fills)
    float pointSize = 1.0f;
    int fillAreas = 1;        // 0: areas draw their outlines only
    int featureOverride = 0;  // 2: every feature draws whatever its own visibility
    // Two matrices of 16 doubles and a viewport of four ints, the forms that gluProject and
    // gluUnProject take. They are a snapshot, so picking after a camera move needs a new
    // captureMatrices.
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
    // The hit tests do not take it by themselves: they use the scale passed to them.
    float scale = 1.0f;  // the view's own scale (the map drawing's)
    // Display settings: outline colours (0xBBGGRR) of map images, normal and selected.
    int outlineColor = 0xFF0000;
    // Blue is the high byte and red the low one, so this is red and the normal outline, 0xFF0000,
    // is blue.
    int selectedOutlineColor = 0x0000FF;
    // Null until attachMapSettings; the destructor leaves the object alone because other views
    // share it.
    GlMapSettings* mapSettings = nullptr;  // not owned

protected:
    // Protected, as only an implementing class can be constructed. A null name is accepted; any
    // other is copied, so the caller keeps its own text.
    explicit GlView(const char* viewName);
};
