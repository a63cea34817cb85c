#pragma once
// The rectangle with handles that sprite editors and list-like sprites use: layout from
// centre and size, hit tests, drags of the edge, corner and centre handles, the mapping
// to screen and the scroll-arrow column of a list.
#include <cstdint>

#include "foundation/Coord2D.h"

class GlView;
class Sprite;
struct MouseEvent;

// How a panel maps its coordinates to the screen: x * scale + offsetX; zoom scales drags.
struct ShapeFrame {
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double zoom = 1.0;
};

// The display context a run-time sprite manager hands sprites; the second option byte
// snaps moves to whole panel units.
struct SpriteDisplayContext {
    uint8_t options[8] = {};
};

// The edges' rectangle: {xmin, ymax, xmax, ymin}, truncated.
struct ShapeRect {
    int32_t xmin = 0, ymax = 0, xmax = 0, ymin = 0;
};

class SpriteShape {
public:
    enum Handle { kLeft = 1, kTop = 2, kRight = 3, kBottom = 4, kCorner = 8, kCentre = 9, kSnapped = 11 };

    SpriteShape() = default;
    virtual ~SpriteShape() = default;

    // Strictly inside the corners.
    virtual int isInside(const MouseEvent& e) const;
    // The first of 9, 3, 1, 2, 4, 8 within a squared distance below 20 (0: none).
    virtual int handleAt(const MouseEvent& e);
    // Acts on the active handle with the point in screen units: the handle acted on, 11
    // for a snapped move, 0 when nothing moved.
    virtual int drag(const Sprite* sprite, int x, int y);

    void layout(bool withHandles);
    void layoutWithArrows(bool withHandles);
    void beginDrag(const Coord2D& point);
    void bounds(ShapeRect* rect) const;
    void toScreen(const ShapeFrame& panel, bool withHandles);
    void toScreenWithArrows(const ShapeFrame& panel, bool withHandles);
    void draw(GlView* view, int mode);
    int isInsideWithArrows(const MouseEvent& e) const;
    // Scrolls the list at the up or down arrow: 1 inside the arrow column, else 0.
    int arrowClick(float x, float y, int entries);
    void drawArrows(GlView* view, int mode);

    Coord2D handle1, handle2, handle3, handle4, handle8, handle9;
    Coord2D centre;
    Coord2D dragStart, dragCentre;
    Coord2D corners[4];  // left-top, right-top, right-bottom, left-bottom
    float width = 100.0f;
    float height = 100.0f;
    int32_t locked = 0;
    int32_t activeHandle = 0;
    float arrowSize = 0.0f;
    Coord2D arrowTop, arrowBottom;  // the arrow column's right corners
    int32_t listIndex = 0;
    int32_t flash = 0;  // > 0 the up arrow lit for that many frames, < 0 the down arrow

private:
    float left() const { return corners[0].x; }
    float right() const { return corners[1].x; }
    float top() const { return corners[0].y; }
    float bottom() const { return corners[3].y; }
};
