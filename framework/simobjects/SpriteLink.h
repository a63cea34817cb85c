#pragma once
// The controller's sprite manager as the object base (scope 20) and the controller reach
// it: its event hooks, which do nothing, and the run's calls. The display library
// implements it; the controller makes it through the makers its hooks carry.
#include <cstdint>

class DbSection;
class Ov_Event;
class Ov_Scenario;
class Ov_Sprite;
class Sprite;
class SpriteMgr;

// One row of a database's generated sprite table; the first row whose valid word is 0
// ends the table.
struct SpriteTableRow {
    int32_t valid;
    int32_t unread;  // handed to the factory with the row
    int32_t kind;
    int32_t panel;
    int32_t window;  // negative: the panel itself
    char name[80];
};

class SpriteLink {
public:
    virtual ~SpriteLink() = default;
    virtual void onEvent(Ov_Event*, int) {}
    // A named event from the keyboard, the mouse or the relays (name, kind, value).
    virtual void onGuiEvent(const char*, int, const void*) {}

    virtual int count() const { return 0; }
    virtual void notifyAll(int, Ov_Event*) {}
    virtual void activateAll(Ov_Event*) {}
    virtual void restartAll() {}
    virtual void refresh() {}
    // At the whole seconds of the simulation time.
    virtual void cycle(double) {}
    // The sprites whose cycle rate is due, in single steps and while idle.
    virtual void updateDue(double) {}
    virtual void stopAll(int) {}
    virtual void setScenario(Ov_Scenario*) {}
};

// The HMI manager as the controller holds it.
class HmiLink {
public:
    virtual ~HmiLink() = default;
};

// The generated code's calls on the HMI manager's pages and windows: created (111),
// removed (113), shown (136), hidden (137) or a caller's code; window -1 is the page.
using HmiHook = void (*)(HmiLink* manager, int panelId, int windowId, int code);
using HmiCloseHook = void (*)(HmiLink* manager);

// What a database's generated code gives of its sprites, and the makers of the managers
// (the display library's, or null: no managers).
struct SpriteHooks {
    const SpriteTableRow* spriteTable = nullptr;
    Ov_Sprite* (*newSprite)(const SpriteTableRow& row, Sprite* definition) = nullptr;
    SpriteMgr* (*newSpriteSet)(const char* name) = nullptr;
    HmiHook hmiHook = nullptr;
    HmiCloseHook hmiCloseHook = nullptr;

    // Gives the database's sprite section the set factory, before the database loads.
    void (*useSpriteSets)(DbSection* hmiSprites, SpriteMgr* (*newSpriteSet)(const char*)) = nullptr;
    HmiLink* (*newHmiMgr)(const SpriteHooks& hooks, DbSection* hmiSprites) = nullptr;
    SpriteLink* (*newSpriteMgr)(const SpriteHooks& hooks, DbSection* hmiSprites, HmiLink* hmi) = nullptr;
};
