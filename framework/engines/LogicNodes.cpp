// The definition links of the node classes and their parts by object type.
#include "dbmodel/BaseObj.h"
#include "engines/LogicNodes.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/ChoiceRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LinkRep.h"
#include "logicdefs/SplitRep.h"
#include "logicdefs/StateRep.h"
#include "logicdefs/SyncRep.h"
#include "logicdefs/TaskRep.h"
#include "logicdefs/WatchRep.h"

Root* Ov_Link::getDef() { return definition; }
Root* Ov_Delay::getDef() { return definition; }
Root* Ov_Choice::getDef() { return definition; }
Root* Ov_Splitter::getDef() { return definition; }
Root* Ov_Watcher::getDef() { return definition; }
Root* Ov_Group::getDef() { return definition; }
Root* Ov_Synchro::getDef() { return definition; }

const char* Ov_Link::triggerNames() const { return definition ? definition->trigger.name : ""; }
int Ov_Synchro::delaySeconds() const { return definition ? definition->delay : 0; }

const char* Ov_Delay::triggerNames() const { return definition ? definition->trigger.name : ""; }

void Ov_Delay::activate(Ov_Event* event, Ov_Base* from)
{
    Ov_Base::activate(event, from);
    if (ownerAction)
        ownerAction->delayRunning = 1;
}

int Ov_Delay::deactivate(int code)
{
    if (ownerAction)
        ownerAction->delayDone = 1;
    return code;
}

Ov_Timer* nodeTimer(Ov_Base* node)
{
    if (!node)
        return nullptr;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: return static_cast<Ov_Point*>(node);
    case kTypeTask: return static_cast<Ov_Task*>(node);
    case kTypeState: return static_cast<Ov_State*>(node);
    case kTypeAction: return static_cast<Ov_Action*>(node);
    case kTypeLink: return static_cast<Ov_Link*>(node);
    case kTypeDelay: return static_cast<Ov_Delay*>(node);
    case kTypeSplitter: return static_cast<Ov_Splitter*>(node);
    case kTypeSynchro: return static_cast<Ov_Synchro*>(node);
    default: return nullptr;
    }
}

Ov_CycleRate* nodeRate(Ov_Base* node)
{
    if (!node)
        return nullptr;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: return static_cast<Ov_Point*>(node);
    case kTypeTask: return static_cast<Ov_Task*>(node);
    case kTypeLink: return static_cast<Ov_Link*>(node);
    case kTypeDelay: return static_cast<Ov_Delay*>(node);
    case kTypeWatcher: return static_cast<Ov_Watcher*>(node);
    default: return nullptr;
    }
}
