/*
 * Sends a report as a fixed sequence of records: the header from pushHeader, then the variables,
 * then the end record. A caller either goes through begin, put and end, or sends one variable with
 * whole, which does not touch the open flag. The sink is looked up again in each call, and without
 * one the records are dropped.
 */
#include "simobjects/ObjectReport.h"

#include "dbmodel/BhvRep.h"
#include "foundation/UserData.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"

namespace {

void pushHeader(UserDataSink* sink, Ov_Base* owner, Ov_Behavior* behaviour, const char* block)
{
    sink->push(14, owner->entity ? owner->entity->defName() : "", "", "");
    if (behaviour) {
        const Root* def = behaviour->definition;
        sink->push(behaviour->objectType, def && def->name ? def->name : "", "", "");
    } else {
        sink->push(69, "", "", "");
    }
    sink->push(82, block ? block : "", "", "");
}

}  // namespace

void ObjectReport::begin(Ov_Base* owner, Ov_Behavior* behaviour, const char* block)
{
    if (UserDataSink* sink = userDataSink())
        pushHeader(sink, owner, behaviour, block);
    // Set even without a sink: open tells that begin was called, not that the header was sent.
    open = 1;
}

void ObjectReport::put(const char* key, const char* value)
{
    // A variable outside begin and end would have no header to belong to, so it is dropped.
    if (!open)
        return;
    if (UserDataSink* sink = userDataSink())
        sink->push(84, value ? value : "", key ? key : "", "");
}

int ObjectReport::end()
{
    open = 0;
    return send(0, "");
}

int ObjectReport::send(int code, const char* text)
{
    UserDataSink* sink = userDataSink();
    if (!sink)
        return 0;
    sink->push(code, text ? text : "", "", "");
    return 1;
}

void ObjectReport::whole(Ov_Base* owner, Ov_Behavior* behaviour, const char* block, const char* value, const char* key)
{
    UserDataSink* sink = userDataSink();
    if (!sink)
        return;
    pushHeader(sink, owner, behaviour, block);
    sink->push(84, value ? value : "", key ? key : "", "");
    sink->push(0, "", "", "");
}
