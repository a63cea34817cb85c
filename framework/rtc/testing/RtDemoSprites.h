#pragma once
// The test database's sprites: lamps of the set "DemoLamps" and their run-time objects,
// which keep what reaches them (notify codes, cycles, the scenario's cycle count seen
// at each cycle) for the tests to read.
#include <vector>

#include "display/Ov_Sprite.h"
#include "display/Sprite.h"
#include "display/SpriteMgr.h"
#include "simobjects/SpriteLink.h"

struct RtHooks;

class DemoLamp : public Sprite {
public:
    DemoLamp(const char* name, SpriteMgr* owner) : Sprite(SP_Lamp, name, owner, nullptr) {}
    void draw(GlView*) override {}
    void getBounds(SpriteBounds* b) override;
    Sprite* cloneAt(float x, float y) override;
    int canCloneAt(float, float) override { return 1; }
    intptr_t hitTest(const MouseEvent&) override { return 0; }
    int pointTestA(int, int) override { return 0; }
    int pointTestB(int, int) override { return 0; }
    int plainTest() override { return 0; }
    void moveBy(float dx, float dy) override
    {
        x += dx;
        y += dy;
    }
    void refresh() override { ++refreshes; }

    float x = 0, y = 0;
    int refreshes = 0;
};

// The set's section: its name, the sprite format version, the number of lamps, then
// each lamp's record.
class DemoLampSet : public SpriteMgr {
public:
    static constexpr const char* kName = "DemoLamps";
    static constexpr int kFormat = 20;

    DemoLampSet() : SpriteMgr(SP_Lamp, kName, nullptr, nullptr) {}
    int verify(int, int) override { return 1; }
    int save(int, int, int) override { return 1; }
    int load(int, int, int) override { return 1; }
    void writeSection(FILE* file) override;
    int readSection(FILE* file, int format, int lamps) override;
    void clear() override { sprites.clear(1); }
};

class DemoLampSprite : public Ov_Sprite {
public:
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    int cycle() override;
    void onMouse(int, int, int) override {}
    void onPointerMove(int, int, int) override {}

    std::vector<int> codes;
    std::vector<long> scenarioCyclesSeen;
    int cycles = 0;
};

// Lamp1 (rate 1) and Lamp3 (rate 3) of the set "DemoLamps"; the end row only.
extern const SpriteTableRow kDemoSpriteTable[];
extern const SpriteTableRow kNoSpriteTable[];
Ov_Sprite* newDemoSprite(const SpriteTableRow& row, Sprite* definition);
SpriteMgr* newDemoSpriteSet(const char* name);
// The database's sprite section reads the lamps with newDemoSpriteSet from now on (for
// the readers that load the test database without its controller).
void installDemoSpriteSection();
// The controller's sprite hooks for the lamps, added to the test database's hooks.
void addDemoLamps(RtHooks& hooks);
