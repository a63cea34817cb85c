#pragma once
// The controller's sprite manager: it builds the run-time sprites from the generated
// sprite table and the HMI definition's sets, places them through the HMI manager,
// and cycles, restarts and stops them with the run.
#include "simobjects/Ov_BaseList.h"
#include "simobjects/SpriteLink.h"

class HmiSprites;
class Ov_HmiMgr;
class Ov_Sprite;
class Sprite;

class Ov_SpriteMgr : public SpriteLink {
public:
    Ov_SpriteMgr();
    ~Ov_SpriteMgr() override;
    Ov_SpriteMgr(const Ov_SpriteMgr&) = delete;
    Ov_SpriteMgr& operator=(const Ov_SpriteMgr&) = delete;

    // The table's rows become run-time sprites of the factory; a row without its
    // definition posts "Build error: cannot find(%d, %s)!\n".
    void build(HmiSprites* definition, const SpriteHooks& hooks, Ov_HmiMgr* hmiMgr);

    int count() const override { return sprites.count; }
    void notifyAll(int code, Ov_Event* event) override;
    void activateAll(Ov_Event* event) override;
    void restartAll() override;
    void refresh() override;
    void cycle(double now) override { cycleDue(now); }
    void updateDue(double now) override { cycleDue(now); }
    void stopAll(int code) override;
    void setScenario(Ov_Scenario* scenario) override;

    Ov_Sprite* findByKindName(int kind, const char* name) const;
    Ov_Sprite* findByKindId(int kind, int id) const;
    Ov_Sprite* findByName(const char* name) const;
    Sprite* findDefinition(int kind, const char* name) const;
    void setDisplay(void* context);
    void broadcastValue(int value);
    void broadcastPair(int a, int b);

    Ov_BaseList sprites{1};  // of Ov_Sprite, owned
    HmiSprites* hmi = nullptr;
    Ov_HmiMgr* hmiManager = nullptr;

private:
    void cycleDue(double now);
    Ov_Sprite* at(int i) const;
};

// The makers the controller's hooks take: the display library's managers.
void useSpriteSets(DbSection* hmiSprites, SpriteMgr* (*newSpriteSet)(const char*));
HmiLink* newHmiManager(const SpriteHooks& hooks, DbSection* hmiSprites);
SpriteLink* newSpriteManager(const SpriteHooks& hooks, DbSection* hmiSprites, HmiLink* hmi);
// The generated code's table and factories with the display library's makers.
SpriteHooks displaySpriteHooks(const SpriteTableRow* table, Ov_Sprite* (*newSprite)(const SpriteTableRow&, Sprite*),
                               SpriteMgr* (*newSpriteSet)(const char*));
