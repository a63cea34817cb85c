/*
 * Nodes reach one another through their owner logic: the find methods turn definition ids and
 * arrow targets into pointers, and firing then follows those pointers. A firing runs from the
 * arrow's reaction through the successor or the end of the branch to the node's own deactivate.
 * The current event is handed along on the way, so it must stay held until the node has ended.
 * Without an owner logic the lookups give null and the link steps do nothing.
 */
#include "engines/Ov_Node.h"

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/LinkRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

int traceSecond(Ov_Base& object, int mode)
{
    const int second = static_cast<int>(runContext().simTime);
    // Times 12.3 and 12.9 both truncate to 12, so a retrace at the later one is dropped, while one
    // at 13.0 passes. Other modes always pass and move the stamp.
    if (mode == kTraceRetrace && second == object.lastTrace)
        return -1;
    object.lastTrace = second;
    return second;
}

Ov_Logic* Ov_Node::ownerLogic() const { return logicOf(this); }

BaseObj* Ov_Node::definitionRecord() { return dynamic_cast<BaseObj*>(getDef()); }

void Ov_Node::trace(int mode) { traceWith(mode, nullptr); }

void Ov_Node::traceWith(int mode, const char* detail)
{
    Ov_Logic* owner = ownerLogic();
    if (!owner || !owner->watches(entity))
        return;
    const int second = traceSecond(*this, mode);
    if (second < 0)
        return;
    BaseObj* def = definitionRecord();
    MonitorTrace r;
    r.time = second;
    r.objectType = def ? def->kind : type;
    r.kind = 3;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = owner->traceBehaviourName();
    r.detail = detail ? detail : def && def->description ? def->description : "";
    r.object = defName();
    r.value = mode;
    r.extra = owner->defName();
    runContext().monitor->push(r);
}

Ov_Point* Ov_Node::findEntryPoint() const
{
    Ov_Logic* owner = ownerLogic();
    if (!owner)
        return nullptr;
    for (int i = 0; i < owner->points.count; ++i) {
        Ov_Point* p = owner->points.items[i];
        if (p->type == kTypeEntryPoint && p->definitionId == id)
            return p;
    }
    return nullptr;
}

Ov_Point* Ov_Node::findExitPoint()
{
    Ov_Logic* owner = ownerLogic();
    BaseObj* def = definitionRecord();
    BaseObj* exitDef = def ? def->getPoint(kTypeExitPoint) : nullptr;
    if (!owner || !exitDef)
        return nullptr;
    return static_cast<Ov_Point*>(owner->findNodeByRef(kTypeExitPoint, exitDef->id));
}

Ov_Base* Ov_Node::findSuccessor(const ArrowRep* arrow) const
{
    Ov_Logic* owner = ownerLogic();
    if (!owner || !arrow || !arrow->target)
        return nullptr;
    return owner->findNodeByRef(arrow->target->kind, arrow->target->id);
}

template <class F>
void Ov_Node::eachOutLink(F f)
{
    Ov_Logic* owner = ownerLogic();
    Root* def = getDef();
    // A node with no outgoing links is spared the walk over all the logic's links.
    if (!owner || !outLinks || !def)
        return;
    for (int i = 0; i < owner->links.count; ++i) {
        Ov_Link* link = owner->links.items[i];
        if (link->definition && link->definition->ends.source == def)
            f(*owner, link);
    }
}

void Ov_Node::armOutLinks()
{
    eachOutLink([this](Ov_Logic&, Ov_Link* link) { link->activate(currentEvent, this); });
}

void Ov_Node::disarmOutLinks()
{
    eachOutLink([](Ov_Logic& owner, Ov_Link* link) { owner.removeFromWaitLists(link); });
}

void Ov_Node::rearmEntryPoint(int code)
{
    if (!entryPoint || !entryPoint->definition || !entryPoint->definition->repeat)
        return;
    // A killed or aborted node must not be started again by its own entry point; after other codes
    // the point waits with the current event.
    if (code == kExitKill || code == kExitAbort)
        entryPoint->disable();
    else
        entryPoint->activate(currentEvent, this);
}

void Ov_Node::sendReaction(ArrowRep* arrow)
{
    // The reaction record is the source of what it raises.
    if (arrow && arrow->react.kind != 0)
        raiseReaction(&arrow->react, 0, nullptr);
}

int Ov_Node::endBranch()
{
    if (parent) {
        // Ending the parent settles the branch within the logic. With no parent, the abort code
        // tells the caller that the logic itself has to end.
        parent->deactivate(kExitDone);
        return kExitDone;
    }
    return kExitAbort;
}

int Ov_Node::fireThrough(ArrowRep* arrow)
{
    sendReaction(arrow);
    trace(kTraceActive);
    int result = kExitDone;
    if (successor)
        successor->activate(currentEvent, this);
    else if (arrow && arrow->endKind == kArrowEndOfBranch)
        result = endBranch();
    // Comes last because the successor was started with currentEvent, which the node may release
    // when it ends. The answer is result, not what deactivate returns.
    deactivate(result);
    return result;
}

void Ov_Node::handOver(const ArrowRep* arrow, Ov_Base* next)
{
    Ov_Logic* owner = ownerLogic();
    // Queuing needs the logic, so without an owner even an immediate arrow activates the next node
    // directly.
    if (arrow && arrow->immediate && owner)
        owner->waitImmediate(next);
    else
        next->activate(currentEvent, this);
}
