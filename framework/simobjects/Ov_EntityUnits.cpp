// An entity's units (making, dissolving, joining and leaving them, membership) and its
// notifications to the GUI's display, each a record of the "sim" event ring.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"
#include "foundation/LeField.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// Unit membership is kept in several places at once: the leader pointer and members list between
// entities, the unit id and unit pointer in the definition, and the unit id in the pool record.
// Joining, leaving and dissolving change these first and then post a fixed-size payload through
// the controller. The symbol and track calls likewise update the definition before they post.
// Charts are reached through a cached chart object instead. Without a controller the records are
// dropped and lookups by name find nothing.
constexpr int kPayloadSize = 264;

// A zeroed "sim" payload written field by field.
struct SimPayload {
    uint8_t bytes[kPayloadSize] = {};
    void i32(int at, int32_t v) { le::put(bytes, static_cast<std::size_t>(at), v); }
    void f32(int at, float v) { le::put(bytes, static_cast<std::size_t>(at), v); }
    // Copies at most room - 1 characters, so the last byte of the field keeps the zero it was
    // initialised with and ends the text. A null text leaves the field empty. Nothing checks the
    // offsets: at + room must stay within the payload.
    void text(int at, const char* t, int room)
    {
        if (t)
            std::strncpy(reinterpret_cast<char*>(bytes + at), t, static_cast<size_t>(room - 1));
    }
};

void post(const char* name, const SimPayload& p)
{
    if (ControllerLink* c = runContext().controller)
        c->postSim(name, p.bytes, kPayloadSize);
}

void setPoolUnitId(EntRecordView* pool, int id)
{
    if (!pool)
        return;
    const auto v = static_cast<int16_t>(id);
    // Copied bytewise as a two-byte value, so the field's offset needs no alignment.
    std::memcpy(pool->data() + EntPlacement::kUnitId, &v, sizeof v);
}

// Either mark is enough, so an entity without a definition can still count as a unit through its
// pool record.
int markedAsUnit(const Ov_Entity* e)
{
    if (e->definition && e->definition->place().isUnit())
        return 1;
    return e->poolRecord && e->poolRecord->isUnit() ? 1 : 0;
}

Ov_Entity* entityNamed(const char* name)
{
    ControllerLink* c = runContext().controller;
    Ov_Scenario* scn = c ? c->currentScenario : nullptr;
    return scn && name ? scn->findEntity(name) : nullptr;
}

// The unit marks of a member that leaves, in its pool record and its definition.
void clearLeaderMarks(Ov_Entity* e)
{
    // The leader's members list is left alone here: the caller takes the entity out, which lets
    // freeUnit walk that list while clearing.
    e->leader = nullptr;
    setPoolUnitId(e->poolRecord, 0);
    if (e->definition) {
        e->definition->place().setUnitId(0);
        e->definition->unit = nullptr;
    }
}

}  // namespace

// ---- units ----

int Ov_Entity::isUnit() const { return markedAsUnit(this); }

int Ov_Entity::makeUnit(int kind)
{
    if (!definition)
        return 0;
    definition->place().setIsUnit(1);
    definition->place().setUnitKind(kind);
    SimPayload p;
    p.i32(0, definition->id);
    p.i32(4, kind);
    post("_MakeUnit", p);
    return 1;
}

int Ov_Entity::freeUnit()
{
    if (!definition)
        return 0;
    definition->place().setIsUnit(0);
    definition->resetMembers();
    // The marks are cleared while the list still names the members; emptying it first would leave
    // them pointing at this leader. An entity listed as its own member is passed over.
    for (int i = 0; i < members.count; ++i)
        if (members.items[i] != this)
            clearLeaderMarks(members.items[i]);
    members.removeAll();
    SimPayload p;
    p.i32(0, definition->id);
    post("_FreeUnit", p);
    return 1;
}

int Ov_Entity::joinUnit(Ov_Entity* unit)
{
    if (!unit || unit == this || !markedAsUnit(unit) || !definition)
        return 0;
    // The old leader's list must give the entity up before leader is overwritten below, as that
    // pointer is the way back to it.
    const bool belongs = (definition->place().unitId() && definition->unit) || (poolRecord && poolRecord->unitId());
    if (belongs && leader)
        leader->members.remove(this, 0);
    leader = unit;
    unit->members.add(this, 1);
    setPoolUnitId(poolRecord, unit->id);
    definition->place().setUnitId(unit->id);
    definition->unit = unit->definition;
    SimPayload p;
    p.i32(0, definition->id);
    p.i32(4, unit->id);
    post("_JoinUnit", p);
    return 1;
}

int Ov_Entity::joinUnitNamed(const char* unitName)
{
    Ov_Entity* unit = entityNamed(unitName);
    return unit ? joinUnit(unit) : 0;
}

int Ov_Entity::leaveUnit()
{
    if (!leader)
        return 0;
    // Comes before clearLeaderMarks, which sets leader to null.
    leader->members.remove(this, 0);
    clearLeaderMarks(this);
    SimPayload p;
    // Leaving, unlike joining, works without a definition, so the entity's own id stands in.
    p.i32(0, definition ? definition->id : id);
    post("_LeaveUnit", p);
    return 1;
}

int Ov_Entity::hasMember(const Ov_Entity* other, int deep) const
{
    if (!other)
        return 0;
    for (int i = 0; i < members.count; ++i) {
        const Ov_Entity* m = members.items[i];
        if (m == other)
            return 1;
        // Descends only into members that are units themselves. If A lists unit B and B lists C, A
        // finds C with deep set and not otherwise. The test against this keeps a unit that lists
        // itself from recursing into itself.
        if (deep && m != this && markedAsUnit(m) && m->hasMember(other, deep))
            return 1;
    }
    return 0;
}

int Ov_Entity::hasMemberNamed(const char* memberName, int deep) const
{
    Ov_Entity* e = entityNamed(memberName);
    return e ? hasMember(e, deep) : 0;
}

Ov_Entity* Ov_Entity::randomMember()
{
    // Also keeps the modulo below from dividing by zero.
    if (members.count == 0)
        return nullptr;
    if (members.count == 1)
        return members.items[0];
    return members.items[std::rand() % members.count];
}

// ---- display ----

namespace {

void postCannotFindChart(Ov_Entity* e, const char* chartName)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    char title[128], text[320];
    std::snprintf(title, sizeof title, "Entity %s", e->name());
    std::snprintf(text, sizeof text, "Cannot find Chart: %s\nMake sure Entity <%s>\nis registered into the Chart",
                  chartName ? chartName : "", e->name());
    c->postMessage(title, text);
}

Ov_Chart* bindChart(Ov_Entity* e, const char* chartName)
{
    // The bound chart is reused while its name matches. A failed lookup replaces it with null, so
    // the earlier binding is lost and the next call searches again.
    if (!e->chart || !chartName || std::strcmp(e->chart->defName(), chartName) != 0) {
        auto find = runContext().findChart;
        e->chart = find ? find(e, chartName) : nullptr;
    }
    return e->chart;
}

void postTrack(const char* record, int modeWord, const char* entityName, int a, int b, int c, bool length)
{
    SimPayload p;
    p.i32(4, modeWord);
    p.text(8, entityName, 80);
    p.i32(216, a);
    // For a length record the words at 220 and 224 stay zero.
    if (!length) {
        p.i32(220, b);
        p.i32(224, c);
    }
    post(record, p);
}

}  // namespace

void Ov_Entity::plotChart(const char* chartName, float x, float y, float code)
{
    if (Ov_Chart* c = bindChart(this, chartName))
        c->setData(x, y, code);
    else
        postCannotFindChart(this, chartName);
}

int Ov_Entity::clearChart(const char* chartName)
{
    // A chart that is not found gives 0 here, without the message plotChart posts.
    Ov_Chart* c = bindChart(this, chartName);
    return c ? c->removeFile() : 0;
}

void Ov_Entity::setSymbol(int kind, const char* symbolName, float scale)
{
    if (definition) {
        if (kind == 3)
            definition->setIcon(symbolName, 0);
        else
            definition->setSymbol(kind, symbolName, 0);
    }
    SimPayload p;
    p.i32(4, 16);
    p.text(8, name(), 80);
    // The fields adjoin: the name takes bytes 8 to 87, the symbol 88 to 215, and the kind follows
    // at 216.
    p.text(88, symbolName, 128);
    p.i32(216, kind);
    p.f32(228, scale);
    post("_SymbolChange", p);
}

void Ov_Entity::setHistoryTrack(int mode, int a, int b, int c)
{
    if (definition) {
        // Modes are character codes and go out as their numbers, '$' as 36. Any other mode leaves
        // the definition alone but is still posted.
        if (mode == '$' || mode == '\'')
            definition->setHistoryTrack(1, a, b, c);
        else if (mode == '%')
            definition->setHistoryTrack(0, a, b, c);
        else if (mode == '&' && definition->trail)
            definition->trail->clearPoints();
    }
    postTrack("_EntHTrack", mode, name(), a, b, c, false);
}

void Ov_Entity::setHistoryLength(int n)
{
    // Without a trail nothing is stored or posted, whereas setHistoryTrack posts in any case.
    if (!definition || !definition->trail)
        return;
    definition->trail->duration = static_cast<int16_t>(n);
    postTrack("_EntHTrack", 40, name(), n, 0, 0, true);
}

void Ov_Entity::setFutureTrack(int mode, int a, int b, int c)
{
    if (definition) {
        if (mode == '$' || mode == '\'')
            definition->setFutureTrack(1, a, b, c);
        else if (mode == '%')
            definition->setFutureTrack(0, a, b, c);
    }
    // '&' has no branch of its own here, so it is only posted.
    postTrack("_EntFTrack", mode, name(), a, b, c, false);
}

void Ov_Entity::setFutureLength(int n)
{
    if (!definition || !definition->futureTrack)
        return;
    definition->futureTrack->span = static_cast<int16_t>(n);
    postTrack("_EntFTrack", 40, name(), n, 0, 0, true);
}

void Ov_Entity::sendToGui(const char* text)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    SimPayload p;
    p.text(0, text ? text : "", 128);
    const int64_t objectType = kEntityType;
    // Eight bytes from 256 fill the payload exactly to its end at 264.
    std::memcpy(p.bytes + 256, &objectType, sizeof objectType);
    c->postSimTo(scenario ? scenario->name() : "", name(), 1000, 0, p.bytes, kPayloadSize);
}

void Ov_Entity::focusChanged(Ov_Event* event)
{
    // Only the entity the event holds is notified, but the models get the event either way, even a
    // null one.
    if (event && event->value.pointer == this)
        notify(121, &event->value);
    models.focusAll(event);
}

void Ov_Entity::unfocusChanged(Ov_Event* event)
{
    if (event && event->value.pointer == this)
        notify(141, &event->value);
    models.unfocusAll(event);
}

void Ov_Entity::updateDisplay()
{
    notify(138, nullptr);
    // The trail follows the GUI's view; the runtime holds none, so the screen positions wait for it.
    if (definition)
        definition->updateTrack(nullptr);
    models.updateAll();
}
