#include "engines/EngineUserData.h"

#include "dbmodel/UsrInterface.h"
#include "foundation/UserData.h"
#include "simobjects/RunContext.h"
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

void beginUserBlock(int32_t& open, Ov_Base* entity, Ov_Behavior* behaviour, const char* block)
{
    pushUserHeader(entity, behaviour, block);
    open = 1;
}

void putUserBlockValue(int32_t open, const char* value, const char* name)
{
    if (open)
        pushUserRecord(kUsrVariable, name, value, "");
}

void endUserBlock(int32_t& open)
{
    pushUserRecord(kUsrEnd, "", "", "");
    open = 0;
}

void sendUserBlockValue(Ov_Base* entity, Ov_Behavior* behaviour, const char* block, const char* value, const char* name)
{
    pushUserHeader(entity, behaviour, block);
    pushUserRecord(kUsrVariable, name, value, "");
    pushUserRecord(kUsrEnd, "", "", "");
}

int takeGuiUserDataFor(Ov_Base& engine, Root* definition)
{
    UsrRecordSource* ring = runContext().guiInterface;
    if (!ring)
        return 1;
    if (UsrInterface* ui = readUsrMessage(*ring)) {
        ui->owner = definition;
        engine.setUserData(ui);
        delete ui;
    }
    return 1;
}
