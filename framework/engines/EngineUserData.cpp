/*
 * Sends an engine's records to the user data sink and does nothing when there is none. A header is
 * three records in fixed order, and a missing entity or behaviour still gets its record, with an
 * empty name.
 */
#include "engines/EngineUserData.h"

#include "foundation/UserData.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/UsrMessage.h"

void pushUserRecord(int code, const char* text, const char* key, const char* extra)
{
    if (UserDataSink* sink = userDataSink())
        sink->push(code, text ? text : "", key ? key : "", extra ? extra : "");
}

void pushUserHeader(Ov_Base* entity, Ov_Behavior* behaviour, const char* block)
{
    pushUserRecord(kUsrOwnerEntity, entity ? entity->defName() : "", "", "");
    if (behaviour)
        pushUserRecord(behaviour->type, behaviour->defName(), "", "");
    else
        pushUserRecord(kUsrNoBehaviour, "", "", "");
    pushUserRecord(kUsrInterface, block, "", "");
}
