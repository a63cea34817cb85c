/*
 * Carries out the steps of a plan for one entity. setUserData fills a routine's fields from its
 * group of the user interface, isDone drives the entity or switches its sensor and answers
 * running, done or give up, and getUserData writes the fields back as text through reportPairs. A
 * missing or unknown value leaves its field as it was, so defaults have to be set before
 * setUserData, not after. Routine memory is recycled through one free list shared by the routine
 * classes.
 */
#include "common/PlanRoutines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/PtfStatus.h"

namespace {

constexpr int kDead = 3;
constexpr int kRawUserData = 83;

const char* const kSensorTypes[] = {"Radar", "Visual", "Sonar"};
const char* const kWhenReached[] = {"Stop", "Continue"};

bool sameNoCase(const char* a, const char* b)
{
    // The unsigned char casts keep characters above 127 from reaching tolower as negative values,
    // which it does not accept.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // Equal only when both texts end together, so "Stop" does not match "Stopped".
    return *a == *b;
}

// The value of a key when it is a non-empty text, else null.
const char* text(CInterface* g, const char* key)
{
    const char* t = g ? g->getValue(key) : nullptr;
    return t && *t ? t : nullptr;
}

// The index of a name in the list compared without case; the fallback for no match.
template <size_t N>
int indexOf(const char* const (&names)[N], const char* t, int fallback)
{
    if (!t)
        return fallback;
    for (size_t i = 0; i < N; ++i)
        if (sameNoCase(names[i], t))
            return static_cast<int>(i);
    return fallback;
}

// "%f" without its trailing zeros (and point).
void trimmedFloat(char* out, size_t size, float v)
{
    std::snprintf(out, size, "%f", static_cast<double>(v));
    // 5 prints as "5.000000" and becomes "5", 2.5 becomes "2.5"; a text without a point, such as
    // "inf", is left whole.
    if (std::strchr(out, '.')) {
        size_t n = std::strlen(out);
        while (n > 0 && out[n - 1] == '0')
            out[--n] = 0;
        if (n > 0 && out[n - 1] == '.')
            out[--n] = 0;
    }
}

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gFreeRoutines = nullptr;

}  // namespace

// Every routine class fits one block.
static constexpr std::size_t kRoutineBlock =
    std::max({sizeof(Wait_Rtn), sizeof(SensorOn_Rtn), sizeof(SensorOff_Rtn), sizeof(GoTo_Rtn)});

void* DbRoutine::operator new(std::size_t size)
{
    if (size <= kRoutineBlock && gFreeRoutines) {
        FreeBlock* block = gFreeRoutines;
        gFreeRoutines = block->next;
        return block;
    }
    // Small requests are rounded up to the common block size, so a block freed by one routine
    // class can later hold any other.
    return ::operator new(size > kRoutineBlock ? size : kRoutineBlock);
}

void DbRoutine::operator delete(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size > kRoutineBlock) {
        ::operator delete(block);
        return;
    }
    // The routine is already destroyed here, so the first bytes of its block can carry the link to
    // the next free one.
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFreeRoutines;
    gFreeRoutines = free;
}

const char* sensorTypeName(int type) { return type >= 0 && type <= 2 ? kSensorTypes[type] : nullptr; }

DbRoutine::DbRoutine(int classId, Ov_Entity* owner) : Ov_PlanPoint(classId)
{
    entity = owner;
    scenario = owner ? owner->scenario : nullptr;
}

CInterface* DbRoutine::group(UsrInterface* ui, const char* name, const char* routine)
{
    CInterface* g = ui->getGroup(name);
    if (!g) {
        std::printf("Error %s::setUserData() with %s!\n", routine, ui->interfaceName() ? ui->interfaceName() : "");
        return nullptr;
    }
    return g;
}

int DbRoutine::entityDead() const
{
    PtfStatus* s = entity ? entity->getStatus() : nullptr;
    return s && s->getDamage() == kDead ? 1 : 0;
}

void DbRoutine::getUserData(char* request)
{
    if (request && *request)
        sendUserData(kRawUserData, request);
    beginUserData(groupName());
    reportPairs();
    endUserData();
}

// ---- Wait ----

int Wait_Rtn::isDone(int)
{
    // Strictly more than the set time has to pass: with seconds at 1, a clock at exactly 1.0 still
    // answers running.
    return clocks.elapsed("activate") > static_cast<float>(seconds) ? kRoutineDone : kRoutineRunning;
}

void Wait_Rtn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = group(ui, "Wait", "Wait");
    if (const char* t = text(g, "seconds"))
        seconds = std::atoi(t);
}

void Wait_Rtn::reportPairs()
{
    char v[32];
    std::snprintf(v, sizeof v, "%d", seconds);
    putUserData("seconds", v);
}

// ---- SensorOn, SensorOff ----

int SensorRoutine::isDone(int)
{
    if (entityDead())
        return kRoutineGiveUp;
    if (hasTarget && entity) {
        if (BasicDyn* dyn = entity->getDyn()) {
            dyn->setSpeed(speed);
            dyn->setHeadingTo(target);
            // Less than or exactly one second's travel counts as arrived: at speed 5, a target 12
            // away is 2.4 s off and keeps the entity driving, one 5 away lets the sensor be
            // switched. Testing the speed first avoids a division by zero.
            if (speed > 0.0f && entity->position.distanceTo(target) / speed > 1.0)
                return kRoutineRunning;
        }
    }
    const char* name = sensorTypeName(type);
    if (!name)
        return on_ ? kRoutineRunning : kRoutineDone;
    // The cast yields null when the component does not implement SensorSwitch; the switching is
    // then skipped, but the routine's answer stays the same.
    auto* sensor = entity ? dynamic_cast<SensorSwitch*>(entity->getObject(kTypeComponent, name)) : nullptr;
    if (on_) {
        if (sensor)
            sensor->switchOn();
        // Switching on does not report done: each later call that gets this far switches the
        // sensor on again, until the entity is dead and the routine gives up.
        return kRoutineRunning;
    }
    if (sensor)
        sensor->switchOff();
    return kRoutineDone;
}

void SensorRoutine::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = group(ui, group_, group_);
    type = indexOf(kSensorTypes, text(g, "type"), type);
}

void SensorRoutine::reportPairs()
{
    if (const char* name = sensorTypeName(type))
        putUserData("type", name);
}

// ---- GoTo ----

int GoTo_Rtn::isDone(int)
{
    if (entityDead())
        return kRoutineGiveUp;
    if (!moveTo(speed, static_cast<float>(time_to)))
        return kRoutineRunning;
    // Any value but 1 stops the entity on arrival; only "Continue" leaves its speed alone.
    if (when_reached != 1 && entity)
        entity->setSpeed(0.0f, 9);
    return kRoutineDone;
}

void GoTo_Rtn::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = group(ui, group_, group_);
    if (const char* t = text(g, "speed"))
        speed = static_cast<float>(std::atof(t));
    if (const char* t = text(g, "time_to"))
        time_to = std::atoi(t);
    when_reached = indexOf(kWhenReached, text(g, "when_reached"), when_reached);
}

void GoTo_Rtn::reportPairs()
{
    char v[64];
    trimmedFloat(v, sizeof v, speed);
    putUserData("speed", v);
    std::snprintf(v, sizeof v, "%d", time_to);
    putUserData("time_to", v);
    if (when_reached == 0 || when_reached == 1)
        putUserData("when_reached", kWhenReached[when_reached]);
}
