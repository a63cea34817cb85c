/*
 * Keeps a single focused entity and tells the scenario, the network and the update block when it
 * changes. The ways to change the focus, except restoreLinks(), go through focus(), which first
 * drops the old one; set() copies the result to the run context. The entity pointer may outlive
 * its entity, so it is checked through the scenario by id before use.
 */
#include "rtc/RtFocus.h"

#include "dbmodel/EntRep.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <cstring>

void RtFocus::set(Ov_Entity* e, Ov_Base* object, int kind)
{
    entity_ = e;
    entityId_ = e ? e->id : 0;
    object_ = object;
    kind_ = kind;
    // What the entities' traces read.
    RunContext& ctx = runContext();
    ctx.focusedEntity = e;
    ctx.focusedKind = kind;
    ctx.focusedObject = object;
}

void RtFocus::unfocusCurrent(Ov_Scenario* scn)
{
    Ov_Entity* e = entity_;
    // Kept before set() clears it. The id finds the entity without reading through e: if id 7 now
    // belongs to another object, the pointers differ and nothing is called on the old one.
    const std::int32_t id = entityId_;
    set(nullptr, nullptr, kNone);
    // An entity that left its scenario without telling us is only forgotten, never touched.
    if (!e || !scn || scn->findEntityById(id) != e)
        return;
    if (e->definition)
        e->definition->selectCount = 0;
    scn->unfocusEntity(e);
    if (NetworkLink* n = runContext().network)
        n->unfocusEntity(e);
}

void RtFocus::focus(Ov_Scenario* scn, Ov_Entity* e, int kind, const char* objectName)
{
    unfocusCurrent(scn);
    if (!e) {
        if (upd) {
            upd.bytes()[UpdBlock::kFocusEntity] = 0;
            upd.setFocusRequest(-1);
        }
        return;
    }
    set(e, nullptr, kNone);
    if (e->definition)
        e->definition->selectCount = 1;
    if (scn)
        scn->focusEntity(e);
    if (NetworkLink* n = runContext().network)
        n->focusEntity(e);
    // Looked up when the entity is already focused; until set() runs again the context shows it
    // with kNone and no object.
    Ov_Base* object = objectName && objectName[0] ? guiCommandTargets().focusObject(*e, kind, objectName) : nullptr;
    set(e, object, kind);
    if (upd) {
        char shown[UpdBlock::kNameSize];
        upd.focusEntity(shown);
        if (std::strcmp(shown, e->name()) != 0)
            upd.setFocusEntity(e->name());
        upd.setFocusRequest(-1);
    }
}

void RtFocus::release(Ov_Scenario* scn, Ov_Entity* e)
{
    if (e && e != entity_)
        return;
    focus(scn, nullptr, kNone, nullptr);
}

void RtFocus::focusById(Ov_Scenario* scn, int id, int kind, const char* objectName)
{
    (void)kind;
    (void)objectName;
    if (id == 0) {
        release(scn, nullptr);
        return;
    }
    focus(scn, scn ? scn->findEntityById(id) : nullptr, kEntityKind, nullptr);
}

void RtFocus::step(Ov_Scenario* scn, int direction)
{
    if (!scn || scn->entities.count() == 0)
        return;
    const int n = scn->entities.count();
    int at = -1;
    for (int i = 0; i < n && entity_; ++i)
        if (scn->entities.at(i) == entity_)
            at = i;
    // Adding n keeps a step back from the first entity in range: with 4 entities (0 - 1 + 4) % 4
    // is 3. A focused entity that is not in the list counts as no focus and leads to the first.
    const int next = at < 0 ? 0 : (at + direction + n) % n;
    focus(scn, scn->entities.at(next), kEntityKind, nullptr);
}

void RtFocus::focusNext(Ov_Scenario* scn) { step(scn, 1); }

void RtFocus::focusPrevious(Ov_Scenario* scn) { step(scn, -1); }

void RtFocus::applyRequest(Ov_Scenario* scn, bool monitorAttached)
{
    if (!upd || !monitorAttached || upd.focusRequest() <= 0)
        return;
    char name[UpdBlock::kNameSize], object[UpdBlock::kNameSize];
    upd.focusEntity(name);
    upd.focusObject(object);
    Ov_Entity* e = scn && name[0] ? scn->findEntity(name) : nullptr;
    focus(scn, e, upd.focusKind(), object);
    // focus() has just written -1; the 0 replaces it and ends this request.
    upd.setFocusRequest(0);
}
