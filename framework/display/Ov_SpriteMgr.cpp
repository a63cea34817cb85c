/*
 * Turns the generated sprite table into run-time sprites and drives them as a group. Build matches
 * each row to a definition by kind and name, has the factory make the sprite, links it to
 * definition, manager and scenario, and hands it to the HMI manager for its page or window. The
 * group calls then walk the one owned list in order, and the finders return the first match in it.
 * The functions at the end package these makers as hooks; the HMI manager has to exist before the
 * sprite manager is built, because sprites are placed during the build.
 */
#include "display/Ov_SpriteMgr.h"

#include <cstdio>
#include <cstring>

#include "display/HmiSprites.h"
#include "display/Ov_HmiMgr.h"
#include "display/Ov_Sprite.h"
#include "display/Sprite.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

Ov_SpriteMgr::Ov_SpriteMgr() = default;

Ov_SpriteMgr::~Ov_SpriteMgr() { sprites.clear(1); }

Ov_Sprite* Ov_SpriteMgr::at(int i) const { return static_cast<Ov_Sprite*>(sprites.items[i]); }

void Ov_SpriteMgr::build(HmiSprites* definition, const SpriteHooks& hooks, Ov_HmiMgr* hmiMgr)
{
    hmi = definition;
    hmiManager = hmiMgr;
    ControllerLink* controller = runContext().controller;
    // The table ends at the first row whose valid field is 0; a null table gives no sprites.
    for (const SpriteTableRow* row = hooks.spriteTable; row && row->valid; ++row) {
        // The extra zero byte ends the string even when the name fills its whole field in the row.
        char rowName[sizeof row->name + 1] = {};
        std::memcpy(rowName, row->name, sizeof row->name);
        Sprite* def = findDefinition(row->kind, rowName);
        if (!def) {
            char text[160];
            std::snprintf(text, sizeof text, "Build error: cannot find(%d, %s)!\n", row->kind, rowName);
            if (controller)
                controller->postMessage("Ov_SpriteMgr", text);
            continue;
        }
        Ov_Sprite* sprite = hooks.newSprite ? hooks.newSprite(*row, def) : nullptr;
        if (!sprite)
            continue;
        def->setHmi(hmi);
        sprite->definition = def;
        sprite->manager = this;
        sprite->scenario = controller ? controller->currentScenario : nullptr;
        // A zero from add is not enough to delete the sprite: if the list holds it, deleting it
        // would leave a dangling pointer there.
        if (!sprites.add(sprite, 1) && !sprites.contains(sprite)) {
            delete sprite;
            continue;
        }
        if (hmiManager)
            hmiManager->addSprite(row->panel, row->window, sprite);
    }
    if (hmiManager) {
        hmiManager->showPage(0);
        // Sorting comes after the loop because it needs every sprite placed and its definition
        // set.
        hmiManager->sortSprites();
    }
}

void Ov_SpriteMgr::notifyAll(int code, Ov_Event* event) { sprites.notifyAll(code, event ? &event->value : nullptr); }

void Ov_SpriteMgr::activateAll(Ov_Event* event) { sprites.activateAll(event, nullptr); }

void Ov_SpriteMgr::restartAll()
{
    for (int i = 0; i < sprites.count; ++i)
        at(i)->restart();
}

void Ov_SpriteMgr::refresh()
{
    for (int i = 0; i < sprites.count; ++i) {
        Ov_Sprite* s = at(i);
        if (s->definition)
            s->definition->refresh();
        s->onRefresh();
    }
}

// Runs each active sprite whose rate check says it is due. The run count and last run time change
// only after cycle returns, so during cycle the sprite still sees the values of its previous run.
void Ov_SpriteMgr::cycleDue(double now)
{
    for (int i = 0; i < sprites.count; ++i) {
        Ov_Sprite* s = at(i);
        if (!s->active)
            continue;
        Ov_CycleRate& rate = *s;
        if (!rate.check())
            continue;
        s->cycle();
        ++rate.runs;
        rate.lastRun = now;
    }
}

// Both notices go out before the event is released, so handlers can still use it. Unlike a
// sprite's own stop, this leaves the definition's enabled flag as it is.
void Ov_SpriteMgr::stopAll(int)
{
    for (int i = 0; i < sprites.count; ++i) {
        Ov_Sprite* s = at(i);
        s->notify(kSpriteNotifyStop, nullptr);
        s->notify(kNotifyPreStop, nullptr);
        s->releaseEvent();
    }
}

void Ov_SpriteMgr::setScenario(Ov_Scenario* scenario)
{
    for (int i = 0; i < sprites.count; ++i)
        at(i)->scenario = scenario;
}

// Sprites without a definition are skipped, and a null name finds nothing.
Ov_Sprite* Ov_SpriteMgr::findByKindName(int kind, const char* name) const
{
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* d = at(i)->definition;
        if (d && d->spriteKind == kind && name && std::strcmp(d->name, name) == 0)
            return at(i);
    }
    return nullptr;
}

Ov_Sprite* Ov_SpriteMgr::findByKindId(int kind, int id) const
{
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* d = at(i)->definition;
        if (d && d->spriteKind == kind && d->id == id)
            return at(i);
    }
    return nullptr;
}

Ov_Sprite* Ov_SpriteMgr::findByName(const char* name) const
{
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* d = at(i)->definition;
        if (d && name && std::strcmp(d->name, name) == 0)
            return at(i);
    }
    return nullptr;
}

// Asks each set in turn for the name. A hit of another kind does not end the search: if the first
// set returns a "Lamp" of kind 2 and kind 3 is wanted, the next set is asked.
Sprite* Ov_SpriteMgr::findDefinition(int kind, const char* name) const
{
    if (!hmi)
        return nullptr;
    for (int i = 0; i < hmi->sets->count; ++i)
        if (Sprite* d = hmi->sets->items[i]->findSpriteByName(name))
            if (d->spriteKind == kind)
                return d;
    return nullptr;
}

void Ov_SpriteMgr::setDisplay(void* context)
{
    for (int i = 0; i < sprites.count; ++i)
        if (at(i)->definition)
            at(i)->definition->setDisplay(context);
}

void Ov_SpriteMgr::broadcastValue(int value)
{
    for (int i = 0; i < sprites.count; ++i)
        at(i)->onValue(value);
}

void Ov_SpriteMgr::broadcastPair(int a, int b)
{
    for (int i = 0; i < sprites.count; ++i)
        at(i)->onPair(a, b);
}

// A null section, or one that is not an HmiSprites, is left unchanged.
void useSpriteSets(DbSection* hmiSprites, SpriteMgr* (*newSpriteSet)(const char*))
{
    if (auto* h = dynamic_cast<HmiSprites*>(hmiSprites))
        h->newSpriteSet = newSpriteSet;
}

HmiLink* newHmiManager(const SpriteHooks& hooks, DbSection* hmiSprites)
{
    auto* mgr = new Ov_HmiMgr(hooks.hmiHook, hooks.hmiCloseHook);
    mgr->build(dynamic_cast<HmiSprites*>(hmiSprites));
    return mgr;
}

// If hmi is null or not an Ov_HmiMgr the cast gives null, and the sprites are built and listed but
// placed on no page.
SpriteLink* newSpriteManager(const SpriteHooks& hooks, DbSection* hmiSprites, HmiLink* hmi)
{
    auto* mgr = new Ov_SpriteMgr;
    mgr->build(dynamic_cast<HmiSprites*>(hmiSprites), hooks, dynamic_cast<Ov_HmiMgr*>(hmi));
    return mgr;
}

// Only the table's pointer is stored, so the table must outlive the use of the hooks. The two HMI
// hooks keep their defaults here; a caller that wants them sets them on the result.
SpriteHooks displaySpriteHooks(const SpriteTableRow* table, Ov_Sprite* (*newSprite)(const SpriteTableRow&, Sprite*),
                               SpriteMgr* (*newSpriteSet)(const char*))
{
    SpriteHooks h;
    h.spriteTable = table;
    h.newSprite = newSprite;
    h.newSpriteSet = newSpriteSet;
    h.useSpriteSets = useSpriteSets;
    h.newHmiMgr = newHmiManager;
    h.newSpriteMgr = newSpriteManager;
    return h;
}
