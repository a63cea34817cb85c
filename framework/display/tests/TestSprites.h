/*
 * Gives the display tests a sprite and a set that can be created without a window or a file.
 * Virtual calls on the sprite either count themselves or answer from public fields, so a test sets
 * a field, calls the set or the definition, and reads the counters. The set's load, save and
 * section reading simply report success.
 */
#pragma once
// A concrete sprite and set for the display tests: a square of side 10 at (x, y) whose
// tests answer from flags, and a set whose section is its name, two integers and nothing
// else.
#include <cstdio>

#include "display/Sprite.h"
#include "display/SpriteMgr.h"

class SquareSprite : public Sprite {
public:
    SquareSprite(const char* name, SpriteMgr* owner = nullptr, int kind = SP_Knob) : Sprite(kind, name, owner, nullptr)
    {}
    void draw(GlView*) override { ++draws; }
    void getBounds(SpriteBounds* b) override
    {
        b->xmin = static_cast<int32_t>(x - 5);
        b->xmax = static_cast<int32_t>(x + 5);
        b->ymin = static_cast<int32_t>(y - 5);
        b->ymax = static_cast<int32_t>(y + 5);
    }
    // The clone is not in any list yet and still has the name of its source; SpriteMgr::addClone,
    // when it calls this, has to see to both.
    Sprite* cloneAt(float cx, float cy) override
    {
        auto* s = new SquareSprite(name, owner, spriteKind);
        s->x = cx;
        s->y = cy;
        return s;
    }
    int canCloneAt(float, float) override { return cloneable; }
    intptr_t hitTest(const MouseEvent&) override { return hit; }
    int pointTestA(int, int) override { return hit; }
    int pointTestB(int, int) override { return 0; }
    int plainTest() override { return 0; }
    void moveBy(float dx, float dy) override
    {
        x += dx;
        y += dy;
    }
    void refresh() override { ++refreshes; }
    void onBind() override { ++binds; }

    float x = 0, y = 0;
    int hit = 0, cloneable = 1;
    int draws = 0, refreshes = 0, binds = 0;
};

class PlainSet : public SpriteMgr {
public:
    explicit PlainSet(const char* name = "Knobs", int kind = SP_Knob) : SpriteMgr(kind, name, nullptr, nullptr) {}
    int verify(int, int) override { return 1; }
    int save(int, int, int) override { return 1; }
    int load(int, int, int) override { return 1; }
    void writeSection(FILE* file) override { std::fprintf(file, "%s\n%d\n%d\n", name, 0, 0); }
    int readSection(FILE*, int, int) override { return 1; }
    void clear() override { sprites.clear(1); }

    // The pointer returned stays usable only while the set keeps the sprite, and a bind may drop
    // one whose name is repeated.
    SquareSprite* add(const char* n)
    {
        auto* s = new SquareSprite(n, this, setKind);
        addSprite(s);
        return s;
    }
};
