// The handle rectangle: hit tests, drags of every handle, the arrow column and what
// draw asks of the GL (colours 0xBBGGRR).
#include <gtest/gtest.h>

#include "display/testing/GlRecorder.h"
#include "TestSprites.h"
#include "display/GlWindowView.h"
#include "display/HmiSprites.h"
#include "display/MouseEvent.h"
#include "display/SpriteShape.h"

namespace {

MouseEvent at(float x, float y)
{
    MouseEvent e;
    e.x = x;
    e.y = y;
    return e;
}

// A 100 x 50 shape centred at (50, 25), laid out with handles, in panel units = screen.
SpriteShape shape()
{
    // The width is left at its default of 100. The sizes must be set before layout, which places
    // the handles from them, so the shape spans x 0 to 100 and y 0 to 50, with y growing upwards.
    SpriteShape s;
    s.centre.x = 50;
    s.centre.y = 25;
    s.height = 50;
    s.layout(true);
    return s;
}

}  // namespace

TEST(SpriteShape, InsideIsStrictAndHandlesAreFoundInTheirOrder)
{
    SpriteShape s = shape();
    EXPECT_TRUE(s.isInside(at(1, 1)));
    EXPECT_FALSE(s.isInside(at(0, 25))) << "on the left edge";
    EXPECT_FALSE(s.isInside(at(50, 50))) << "on the top edge";

    struct Case {
        const char* what;
        float x, y;
        int handle;
    };
    // The handles are 1 left, 2 top, 3 right, 4 bottom, 8 the bottom right corner and 9 the
    // centre. A handle is hit when the squared distance is below 20: (54, 26.9) gives 16 + 3.61 =
    // 19.61 and hits, while (54, 27) gives exactly 20 and misses.
    const Case cases[] = {
        {"centre", 50, 25, 9},
        {"right edge", 100, 25, 3},
        {"left edge", 0, 25, 1},
        {"top edge", 50, 50, 2},
        {"bottom edge", 50, 0, 4},
        {"corner", 100, 0, 8},
        {"squared distance 20 is out", 54, 27, 0},  // 16 + 4
        {"just inside", 54, 26.9f, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.handleAt(at(c.x, c.y)), c.handle) << c.what;
        // A miss stores 0 too, so the handle of an earlier hit does not stay active.
        EXPECT_EQ(s.activeHandle, c.handle) << c.what;
    }
    // Near both the centre and an edge handle, the centre wins.
    SpriteShape small;
    // The left handle is at x = -3 and the centre at 0, so a point at -1.5 is equally far from
    // both.
    small.width = 6;
    small.height = 6;
    small.layout(true);
    EXPECT_EQ(small.handleAt(at(-1.5f, 0)), 9);
}

TEST(SpriteShape, DragsOfEveryHandle)
{
    struct Case {
        const char* what;
        int handle;
        int x, y;
        int answer;
        float w, h, cx, cy;
    };
    // An edge drag keeps the opposite edge in place: the left edge at -10 gives width 110 and
    // centre 45, with the right edge still at 100. Dragging it to 100 would leave no width, so the
    // size stays, though the handle is still answered. The corner works about the centre and keeps
    // the proportions: width 2 x (110 - 50) = 120, height 50 x 120 / 100 = 60. The centre handle
    // moves the shape to the pointer, and an unknown handle answers 0.
    const Case cases[] = {
        {"left out", 1, -10, 25, 1, 110, 50, 45, 25},    {"left too far right", 1, 100, 25, 1, 100, 50, 50, 25},
        {"top up", 2, 50, 60, 2, 100, 60, 50, 30},       {"right out", 3, 110, 25, 3, 110, 50, 55, 25},
        {"bottom down", 4, 50, -10, 4, 100, 60, 50, 20}, {"corner", 8, 110, 0, 8, 120, 60, 50, 25},
        {"centre", 9, 70, 80, 9, 100, 50, 70, 80},       {"none", 5, 70, 80, 0, 100, 50, 50, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteShape s = shape();
        // Set by hand so that drag is tested without the hit test that normally picks the handle.
        s.activeHandle = c.handle;
        EXPECT_EQ(s.drag(nullptr, c.x, c.y), c.answer);
        EXPECT_NEAR(s.width, c.w, 1e-4);
        EXPECT_NEAR(s.height, c.h, 1e-4);
        EXPECT_FLOAT_EQ(s.centre.x, c.cx);
        EXPECT_FLOAT_EQ(s.centre.y, c.cy);
    }
}

TEST(SpriteShape, LockedShapesOnlyMoveAndSnappedMovesGoByWholePanelUnits)
{
    SpriteShape s = shape();
    // A locked shape refuses the edge handle with 0 and keeps its width, but its centre can still
    // be dragged.
    s.locked = 1;
    s.activeHandle = 3;
    EXPECT_EQ(s.drag(nullptr, 150, 25), 0);
    EXPECT_FLOAT_EQ(s.width, 100);
    s.activeHandle = 9;
    EXPECT_EQ(s.drag(nullptr, 10, 10), 9);

    // A panel at scale 2 offset by 10; the sprite's display context snaps.
    HmiSprites hmi;
    hmi.scale = 2;
    hmi.offsetX = 10;
    hmi.offsetY = 10;
    SquareSprite sprite("Knob");
    // drag takes the scale and offset from the sprite's hmi and the snap option from its display,
    // so both must be set before the call.
    sprite.hmi = &hmi;
    SpriteDisplayContext snap;
    snap.options[1] = 1;
    sprite.display = &snap;
    SpriteShape m = shape();
    Coord2D start;
    start.x = 11;
    start.y = 11;
    // The starting point has to be recorded first, since a snapped move is measured from it. The
    // answer is then 11, not the 9 of a free centre drag.
    m.beginDrag(start);
    EXPECT_EQ(m.drag(&sprite, 16, 14), 11);
    // trunc((16 - 10) / 2) - trunc((11 - 10) / 2) = 3 units from the start centre.
    EXPECT_FLOAT_EQ(m.centre.x, 53);
    // For y, trunc((14 - 10) / 2) - trunc((11 - 10) / 2) = 2 - 0, so the centre goes from 25 to
    // 27.
    EXPECT_FLOAT_EQ(m.centre.y, 27);
}

TEST(SpriteShape, ArrowClicksScrollWithinTheList)
{
    SpriteShape s = shape();
    s.arrowSize = 15;
    // The arrow column is laid out from arrowSize, so the size is set first. The column then runs
    // from x = 100 to 115, to the right of the shape.
    s.layoutWithArrows(true);
    struct Case {
        const char* what;
        float x, y;
        int index, entries;
        int answer, indexAfter, flash;
    };
    // A click in the column answers 1 even when the index cannot move, as at 0 or at 4, the last
    // of 5 entries. The sign of flash tells which arrow was hit: 3 for up, -3 for down. The middle
    // of the column takes the click but scrolls nothing, and x = 115 is already outside.
    const Case cases[] = {
        {"up at the top", 105, 45, 0, 5, 1, 0, 3},
        {"up", 105, 45, 2, 5, 1, 1, 3},
        {"down", 105, 5, 2, 5, 1, 3, -3},
        {"down at the end", 105, 5, 4, 5, 1, 4, -3},
        {"middle of the column", 105, 25, 2, 5, 1, 2, 0},
        {"left of the column", 99, 45, 2, 5, 0, 2, 0},
        {"right of the column", 115, 45, 2, 5, 0, 2, 0},
    };
    for (const Case& c : cases) {
        s.listIndex = c.index;
        // All cases share one shape, so the flash of the case before must not carry over.
        s.flash = 0;
        EXPECT_EQ(s.arrowClick(c.x, c.y, c.entries), c.answer) << c.what;
        EXPECT_EQ(s.listIndex, c.indexAfter) << c.what;
        EXPECT_EQ(s.flash, c.flash) << c.what;
    }
    EXPECT_TRUE(s.isInsideWithArrows(at(110, 25)));
    EXPECT_FALSE(s.isInside(at(110, 25)));
}

TEST(SpriteShape, ScreenMappingAndBounds)
{
    SpriteShape s = shape();
    ShapeRect r;
    s.bounds(&r);
    EXPECT_EQ(r.xmin, 0);
    EXPECT_EQ(r.ymax, 50);
    EXPECT_EQ(r.xmax, 100);
    EXPECT_EQ(r.ymin, 0);
    ShapeFrame f;
    // A screen coordinate is the panel coordinate times scale plus offset. The top left corner (0,
    // 50) goes to 0 x 2 + 5 = 5 and 50 x 2 - 5 = 95, and the centre x to 50 x 2 + 5 = 105.
    f.scale = 2;
    f.offsetX = 5;
    f.offsetY = -5;
    f.zoom = 3;
    s.arrowSize = 1;
    s.layoutWithArrows(true);
    s.toScreenWithArrows(f, true);
    EXPECT_FLOAT_EQ(s.corners[0].x, 5);
    EXPECT_FLOAT_EQ(s.corners[0].y, 95);
    EXPECT_FLOAT_EQ(s.handle9.x, 105);
    // The column of size 1 ends at panel x = 101, and 101 x 2 + 5 = 207.
    EXPECT_FLOAT_EQ(s.arrowTop.x, 207);
    EXPECT_FLOAT_EQ(s.arrowSize, 45);
}

namespace {

struct Drawn {
    int fills = 0;
    std::vector<std::vector<float>> fillColours;
    std::vector<std::vector<float>> outlineColours;
};

// Filled squares are GL_QUADS (or polygons), outlines line loops.
Drawn drawnBy(int mode, bool locked)
{
    // The recorder lives only for this call, so the colours are copied into Drawn before it goes.
    // They keep the order in which they were drawn.
    GlRecorder rec;
    GlWindowView view{nullptr};
    SpriteShape s = shape();
    s.locked = locked;
    s.draw(&view, mode);
    Drawn d;
    for (const RecordedPrimitive& p : rec.primitives) {
        std::vector<float> c(p.color, p.color + 3);
        if (p.mode == GL_LINE_LOOP || p.mode == GL_LINE_STRIP || p.mode == GL_LINES)
            d.outlineColours.push_back(c);
        else
            d.fillColours.push_back(c);
    }
    return d;
}

}  // namespace

TEST(SpriteShape, DrawsOutlinesInTheOutlineColourAndHandlesInTheirs)
{
    // Colours as the GL gets them, red first and from 0 to 1. The centre's red 0x7C and green 0x80
    // are 0x00807C in the 0xBBGGRR form.
    const std::vector<float> outline{0, 0, 1}, centre{0x7C / 255.f, 0x80 / 255.f, 0}, edge{1, 1, 0},
        corner{0xDD / 255.f, 0x82 / 255.f, 0x0A / 255.f};
    // The tolerance of 0.01 is a little over two steps of 1/255, enough for rounding.
    const auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 0.01f)
                return false;
        return true;
    };
    {
        Drawn d = drawnBy(1112, false);
        // The centre comes first, then the four edges, then the corner. Each of the six has an
        // outline of its own, and the shape's rectangle makes the seventh.
        ASSERT_EQ(d.fillColours.size(), 6u);
        EXPECT_TRUE(near(d.fillColours[0], centre));
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(near(d.fillColours[i], edge)) << i;
        EXPECT_TRUE(near(d.fillColours[5], corner));
        ASSERT_EQ(d.outlineColours.size(), 7u);
        for (const auto& c : d.outlineColours)
            EXPECT_TRUE(near(c, outline));
    }
    EXPECT_EQ(drawnBy(1112, true).fillColours.size(), 1u) << "locked: only the centre";
    EXPECT_EQ(drawnBy(9, false).fillColours.size(), 1u);
    {
        Drawn d = drawnBy(3, false);
        ASSERT_EQ(d.fillColours.size(), 1u) << "handle 3 alone";
        EXPECT_TRUE(near(d.fillColours[0], edge));
        EXPECT_EQ(d.outlineColours.size(), 2u);
    }
    {
        Drawn d = drawnBy(0, false);
        // Mode 0 leaves just the shape's rectangle, without handles.
        EXPECT_EQ(d.fillColours.size(), 0u);
        EXPECT_EQ(d.outlineColours.size(), 1u);
    }
}
