/*
 * Handles the geometry of a rectangular sprite: its corners and grab handles, dragging, hit tests,
 * drawing and an optional strip with two list arrows. Centre, width and height are the source;
 * layout derives the points from them, and toScreen then maps those points in place. Drawing and
 * handle hits use the mapped points, while drag changes the source values. After a drag, layout
 * and toScreen must therefore run again, in that order.
 */
#include "display/SpriteShape.h"

#include <initializer_list>

#include "dbmodel/GlView.h"
#include "display/HmiSprites.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"

namespace {

// Compared without a square root, so the reach is about 4.47 units.
constexpr float kHandleReach = 20.0f;  // squared distance
constexpr float kHandleSide = 7.0f;
constexpr float kPi = 3.14159265358979f;

Coord2D at(float x, float y)
{
    Coord2D c;
    c.x = x;
    c.y = y;
    return c;
}

float squared(const Coord2D& a, float x, float y) { return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y); }

void mapPoint(Coord2D& p, const ShapeFrame& f)
{
    // With scale 2 and offset 10, a coordinate of 5 becomes 20; drag undoes this as (20 - 10) / 2
    // = 5.
    p.x = static_cast<float>(p.x * f.scale + f.offsetX);
    p.y = static_cast<float>(p.y * f.scale + f.offsetY);
}

}  // namespace

int SpriteShape::isInside(const MouseEvent& e) const
{
    // The comparisons are strict, so a point on the edge is outside, and y grows upwards.
    return left() < e.x && e.x < right() && bottom() < e.y && e.y < top();
}

int SpriteShape::handleAt(const MouseEvent& e)
{
    // The order settles which handle wins when a small shape makes them overlap: the centre first,
    // the corner last.
    const struct {
        int number;
        const Coord2D* point;
    } order[] = {{kCentre, &handle9}, {kRight, &handle3},  {kLeft, &handle1},
                 {kTop, &handle2},    {kBottom, &handle4}, {kCorner, &handle8}};
    for (const auto& h : order)
        if (squared(*h.point, e.x, e.y) < kHandleReach)
            return activeHandle = h.number;
    return activeHandle = 0;
}

int SpriteShape::drag(const Sprite* sprite, int x, int y)
{
    ShapeFrame f;
    if (sprite && sprite->hmi)
        f = sprite->hmi->shapeFrame();
    const auto* ctx = sprite ? static_cast<const SpriteDisplayContext*>(sprite->display) : nullptr;
    // In this mode the whole shape moves, whichever handle is active and even when locked. It
    // needs beginDrag first, as it works from dragStart and dragCentre.
    if (ctx && ctx->options[1]) {
        // Both ends are cut to whole units before subtracting, so the shape moves in whole steps.
        // With scale 2 and offset 0, a drag from 11 to 18 gives 9 - 5 = 4.
        const auto unit = [&](double v, double o) { return static_cast<int>((v - o) / f.scale); };
        centre.x = static_cast<float>(unit(x, f.offsetX) - unit(dragStart.x, f.offsetX)) + dragCentre.x;
        centre.y = static_cast<float>(unit(y, f.offsetY) - unit(dragStart.y, f.offsetY)) + dragCentre.y;
        return kSnapped;
    }
    if (activeHandle == kCentre) {
        centre.x = static_cast<float>((x - f.offsetX) / f.scale);
        centre.y = static_cast<float>((y - f.offsetY) / f.scale);
        return kCentre;
    }
    // Locking blocks resizing; the two kinds of move above have already returned.
    if (locked)
        return 0;
    // Handles and mouse are in screen units, so the distance is divided by the zoom to match width
    // and height.
    const float z = static_cast<float>(f.zoom);
    float d = 0;
    switch (activeHandle) {
    case kLeft:
        d = (handle1.x - static_cast<float>(x)) / z;
        // A step that would leave a width of 1 or less is dropped whole, yet the handle's number
        // is still returned. The other sides follow the same rule.
        if (width + d > 1) {
            width += d;
            // Moving the centre by half keeps the opposite edge in place: if width goes from 20 to
            // 25, the centre shifts left by 2.5 and the right edge stays at 10 from the old
            // centre.
            centre.x -= d / 2;
        }
        return kLeft;
    case kTop:
        d = (static_cast<float>(y) - handle2.y) / z;
        if (height + d > 1) {
            height += d;
            centre.y += d / 2;
        }
        return kTop;
    case kRight:
        d = (static_cast<float>(x) - handle3.x) / z;
        if (width + d > 1) {
            width += d;
            centre.x += d / 2;
        }
        return kRight;
    case kBottom:
        d = (handle4.y - static_cast<float>(y)) / z;
        if (height + d > 1) {
            height += d;
            centre.y -= d / 2;
        }
        return kBottom;
    case kCorner:
        d = (static_cast<float>(x) - handle8.x) / z;
        if (height + d > 1) {
            // Width comes first because it needs the old height to keep the proportions: 40 by 20
            // with d = 5 becomes 50 by 25. The small constant avoids a division by zero. The
            // centre stays, so the shape grows on all sides.
            width += static_cast<float>(static_cast<double>(width) / (static_cast<double>(height) + 1e-7) * d);
            height += d;
        }
        return kCorner;
    default: return 0;
    }
}

void SpriteShape::layout(bool withHandles)
{
    const float hw = width / 2, hh = height / 2, cx = centre.x, cy = centre.y;
    // The order is top left, top right, bottom right, bottom left. drawArrows relies on places 1
    // and 2, and the corner handle on place 2.
    corners[0] = at(cx - hw, cy + hh);
    corners[1] = at(cx + hw, cy + hh);
    corners[2] = at(cx + hw, cy - hh);
    corners[3] = at(cx - hw, cy - hh);
    // Without handles the old handle points stay as they were, so toScreen should be given the
    // same flag.
    if (!withHandles)
        return;
    handle1 = at(cx - hw, cy);
    handle2 = at(cx, cy + hh);
    handle3 = at(cx + hw, cy);
    handle4 = at(cx, cy - hh);
    handle8 = corners[2];
    handle9 = centre;
}

void SpriteShape::layoutWithArrows(bool withHandles)
{
    layout(withHandles);
    arrowTop = at(centre.x + width / 2 + arrowSize, centre.y + height / 2);
    arrowBottom = at(centre.x + width / 2 + arrowSize, centre.y - height / 2);
}

void SpriteShape::beginDrag(const Coord2D& point)
{
    dragStart = point;
    dragCentre = centre;
}

void SpriteShape::bounds(ShapeRect* rect) const
{
    // The casts cut towards zero: centre 10 and width 5 give 7 and 12. These are unmapped
    // coordinates, as toScreen leaves centre and size alone.
    rect->xmin = static_cast<int32_t>(centre.x - width / 2);
    rect->ymax = static_cast<int32_t>(centre.y + height / 2);
    rect->xmax = static_cast<int32_t>(centre.x + width / 2);
    rect->ymin = static_cast<int32_t>(centre.y - height / 2);
}

void SpriteShape::toScreen(const ShapeFrame& panel, bool withHandles)
{
    // The points are overwritten, so a second call without a new layout would scale them twice.
    for (Coord2D& c : corners)
        mapPoint(c, panel);
    if (withHandles)
        for (Coord2D* h : {&handle1, &handle2, &handle3, &handle4, &handle8, &handle9})
            mapPoint(*h, panel);
}

void SpriteShape::toScreenWithArrows(const ShapeFrame& panel, bool withHandles)
{
    toScreen(panel, withHandles);
    mapPoint(arrowTop, panel);
    mapPoint(arrowBottom, panel);
    // Set after the points are mapped; drawArrows takes its triangle size from it, 30 at zoom 2.
    arrowSize = static_cast<float>(panel.zoom * 15.0);
}

void SpriteShape::draw(GlView* view, int mode)
{
    if (!view)
        return;
    // Draws the bare outline in whatever colour the caller has pushed.
    if (mode == 0) {
        view->drawQuad(corners[0], corners[1], corners[2], corners[3], 0);
        return;
    }
    view->pushColor(0xFF0000, 1.0f);
    view->drawQuad(corners[0], corners[1], corners[2], corners[3], 0);
    // This mode shows all handles; any other nonzero mode shows the handle with that number, if
    // there is one.
    const bool all = mode == 1112;
    if (all || mode == kCentre) {
        view->pushColor(0x00807C, 1.0f);
        view->fillSquare(handle9.x, handle9.y, kHandleSide);
        // Popped before the square's border is drawn, so the border takes the outline colour.
        view->popColor();
        view->drawSquare(handle9.x, handle9.y, kHandleSide);
    }
    // A locked shape still shows its centre handle, as it can be moved but not resized.
    if (!locked) {
        const struct {
            int number;
            const Coord2D* point;
            int bgr;
        } handles[] = {{kLeft, &handle1, 0x00FFFF},
                       {kTop, &handle2, 0x00FFFF},
                       {kRight, &handle3, 0x00FFFF},
                       {kBottom, &handle4, 0x00FFFF},
                       {kCorner, &handle8, 0x0A82DD}};
        for (const auto& h : handles) {
            if (!all && mode != h.number)
                continue;
            view->pushColor(h.bgr, 1.0f);
            view->fillSquare(h.point->x, h.point->y, kHandleSide);
            view->popColor();
            view->drawSquare(h.point->x, h.point->y, kHandleSide);
        }
    }
    view->popColor();
}

int SpriteShape::isInsideWithArrows(const MouseEvent& e) const
{
    // The right limit is the outer edge of the arrow strip, so the arrows count as part of the
    // shape.
    return left() < e.x && e.x < arrowTop.x && bottom() < e.y && e.y < top();
}

int SpriteShape::arrowClick(float x, float y, int entries)
{
    if (!(right() < x && x < arrowTop.x))
        return 0;
    // The top part steps back and the bottom part forward, within 0 to entries - 1; with no
    // entries the index does not grow. A click between them changes nothing but still returns 1.
    if (top() - height / 3 < y && y < top()) {
        if (listIndex > 0)
            --listIndex;
        // The sign names the arrow to light and the size the number of draws it stays lit. It is
        // set even when the index is already at its end.
        flash = 3;
    } else if (bottom() < y && y < bottom() + height / 3) {
        if (listIndex < entries - 1)
            ++listIndex;
        flash = -3;
    }
    return 1;
}

void SpriteShape::drawArrows(GlView* view, int mode)
{
    if (!view)
        return;
    const Coord2D rightTop = corners[1], rightBottom = corners[2];
    view->pushColor(0.8f, 0.8f, 0.8f);
    view->pushLineWidth(1.0f);
    view->fillQuad(rightTop, arrowTop, arrowBottom, rightBottom);
    const float cx = rightTop.x + arrowSize / 2;
    const auto arrow = [&](float cy, float angle, bool lit) {
        if (lit)
            view->pushColor(1.0f, 1.0f, 1.0f);
        else
            view->pushColor(0.5333f, 0.5333f, 0.5333f);
        view->fillTriangleRotated(cx, cy, arrowSize, angle);
        view->popColor();
    };
    arrow(rightTop.y - arrowSize / 2, 0.0f, flash > 0);
    // Drawing itself counts the flash down towards 0, so three calls after a click show the arrow
    // lit and the fourth shows it grey.
    if (flash > 0)
        --flash;
    arrow(rightBottom.y + arrowSize / 2, kPi, flash < 0);
    if (flash < 0)
        ++flash;
    if (mode == 1117) {
        view->pushColor(0.0f, 0.0f, 0.0f);
        view->drawQuad(rightTop, arrowTop, arrowBottom, rightBottom, 0);
        view->popColor();
    }
    // Undoes the line width and colour pushed at the top, so the view's state is handed back as it
    // came.
    view->popLineWidth();
    view->popColor();
}
