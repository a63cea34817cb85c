#pragma once
// A logic "Patrol" of an entity with its node definitions as records of its definition,
// the user nodes made from them, and what the monitor and the GUI were sent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "NodeTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "logicdefs/ChoiceRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/GroupRep.h"
#include "logicdefs/LinkRep.h"
#include "logicdefs/SplitRep.h"
#include "logicdefs/SyncRep.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/SnapshotStream.h"

// The generated logic: events and facts that reach its scope are noted.
struct ScopeLogic : TableLogic {
    void dispatchEvent(Ov_Event* event, int mode, Ov_Base* group) override
    {
        note(std::string("logic:event ") + event->name);
        TableLogic::dispatchEvent(event, mode, group);
    }
    void dispatchFact(Ov_Fact* fact, int mode, Ov_Base* group) override
    {
        note(std::string("logic:fact ") + fact->name);
        TableLogic::dispatchFact(fact, mode, group);
    }
};

struct MonitorLog final : MonitorSink {
    void push(const MonitorTrace& r) override
    {
        records.push_back(std::to_string(r.objectType) + " " + r.object + ":" + std::to_string(r.value));
    }
    Lines records;
};

// The GUI texts of the entities.
struct GuiLog final : ControllerLink {
    void postMessage(const char*, const char*) override {}
    void postSim(const char*, const void* payload, int) override
    {
        texts.emplace_back(static_cast<const char*>(payload));
    }
    Lines texts;
};

// An enabled logic "Patrol" whose node definitions are records of its definition, and
// the user nodes made from them.
struct NodeWorld {
    NodeWorld()
    {
        resetRunContext();
        journal().clear();
        logic.definition = &def;
        logic.disabled = 0;
        logic.entity = &entity;
        runContext().controller = &gui;
    }
    ~NodeWorld() { resetRunContext(); }

    template <class Node, class Rep>
    Node* make(int kind, const char* name, int nid)
    {
        auto* rep = static_cast<Rep*>(def.newObject(kind, 0, 0, name));
        rep->id = nid;
        auto* node = new Node(name, nid);
        node->definition = rep;
        node->logic = &logic;
        node->entity = &entity;
        logic.addNode(node);
        return node;
    }
    UserTask* task(const char* name, int nid) { return make<UserTask, TaskRep>(TaskRep::kKind, name, nid); }
    UserAction* action(const char* name, int nid) { return make<UserAction, ActnRep>(ActnRep::kKind, name, nid); }
    UserState* state(const char* name, int nid) { return make<UserState, StateRep>(StateRep::kKind, name, nid); }
    UserDelay* delay(const char* name, int nid) { return make<UserDelay, DelayRep>(DelayRep::kKind, name, nid); }
    UserChoice* choice(const char* name, int nid) { return make<UserChoice, ChoiceRep>(ChoiceRep::kKind, name, nid); }
    UserSplitter* splitter(const char* name, int nid)
    {
        return make<UserSplitter, SplitRep>(SplitRep::kKind, name, nid);
    }
    // The arrow to the node, or an end of branch without one, with an event reaction.
    static void lead(ArrowRep* a, Ov_Node* to, const char* reaction, int immediate = 0)
    {
        if (to)
            a->setTarget(to->definitionRecord(), 1);
        a->endKind = to ? kArrowConnected : kArrowEndOfBranch;
        a->immediate = immediate;
        a->react.setName(reaction);
        a->react.kind = 34;
        a->react.type = kScopeLogic;
    }
    UserWatcher* watcher(const char* name, int nid) { return make<UserWatcher, WatchRep>(WatchRep::kKind, name, nid); }
    UserSynchro* synchro(const char* name, int nid) { return make<UserSynchro, SyncRep>(SyncRep::kKind, name, nid); }
    // A group of the nodes, which must be built with their points before it.
    UserGroup* group(const char* name, int nid, std::initializer_list<Ov_Node*> of)
    {
        UserGroup* g = make<UserGroup, GroupRep>(GroupRep::kKind, name, nid);
        for (Ov_Node* member : of)
            g->definition->addMember(member->definitionRecord());
        g->gatherMembers();
        return g;
    }
    // A link between two nodes, resolved as the logic resolves it when it builds its nodes.
    UserLink* link(const char* name, int nid, Ov_Node* from, Ov_Node* to)
    {
        UserLink* l = make<UserLink, LinkRep>(LinkRep::kKind, name, nid);
        l->definition->ends.source = from ? from->definitionRecord() : nullptr;
        l->definition->ends.target = to ? to->definitionRecord() : nullptr;
        l->sourceNode = from;
        l->targetNode = to;
        if (from)
            from->addOutLink(1);
        return l;
    }
    // The node's entry point, waiting on the cycle list or, with event names, for one of
    // them; repeating when asked.
    UserPoint* entry(Ov_Node* node, int pid, int repeat = 0, const char* events = nullptr)
    {
        return point(kTypeEntryPoint, node, pid, repeat, events);
    }
    // The node's exit point, ending it with the code on one of the events.
    UserPoint* exit(Ov_Node* node, int pid, int code, const char* events)
    {
        UserPoint* p = point(kTypeExitPoint, node, pid, 0, events);
        p->definition->exitCode = code;
        return p;
    }
    UserPoint* point(int kind, Ov_Node* node, int pid, int repeat, const char* events)
    {
        auto* owner = node->definitionRecord();
        auto* rep = static_cast<PointRep*>(static_cast<SimpleObj*>(owner)->createPoint(kind));
        rep->id = pid;
        rep->trigger.switchA = events ? 0 : kTriggerCycleList;
        if (events) {
            rep->trigger.switchB = kTriggerEvent;
            std::snprintf(rep->trigger.name, sizeof rep->trigger.name, "%s", events);
        }
        rep->repeat = repeat;
        auto* p = new UserPoint(kind, pid, owner->kind, owner->id);
        p->definition = rep;
        p->logic = &logic;
        p->engine = &logic;
        p->pointOwner = &logic;
        p->ownerKind = kPointOwnerLogic;
        p->entity = &entity;
        logic.addNode(p);
        return p;
    }
    // The arrow of a node definition, to the successor when one is given, with an event
    // reaction to the logic.
    ArrowRep* arrow(Ov_Node* from, Ov_Node* to, const char* reaction = nullptr)
    {
        ArrowRep* a = static_cast<StateObj*>(from->definitionRecord())->arrow;
        if (to)
            a->setTarget(to->definitionRecord(), 1);
        if (reaction) {
            a->react.setName(reaction);
            a->react.kind = 34;
            a->react.type = kScopeLogic;
        }
        return a;
    }
    // The GUI watches this logic and its traces go to the sink.
    void watchWith(MonitorSink& sink)
    {
        RunContext& rc = runContext();
        rc.monitor = &sink;
        rc.focusedEntity = &entity;
        rc.focusedKind = 1;
        rc.focusedObject = &logic;
    }
    int tick()
    {
        ++runContext().tickCount;
        return logic.runCycle(runContext().tickCount);
    }
    // The user code's runs, each with the tick it came in.
    Lines runs() const
    {
        Lines out;
        for (const auto& [tickNo, line] : ticked)
            if (line.find(":cycle") != std::string::npos)
                out.push_back(line + "@" + std::to_string(tickNo));
        return out;
    }
    int tickNoting()
    {
        const size_t before = journal().size();
        const int r = tick();
        for (size_t i = before; i < journal().size(); ++i)
            ticked.emplace_back(runContext().tickCount, journal()[i]);
        return r;
    }

    LogkRep def{"Patrol"};
    ScopeLogic logic;
    Ov_Entity entity{3};
    GuiLog gui;
    std::vector<std::pair<int, std::string>> ticked;
};

// The journal's lines that begin with one of the prefixes.
inline Lines notesOf(std::initializer_list<const char*> prefixes)
{
    Lines out;
    for (const std::string& line : journal())
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0)
                out.push_back(line);
    return out;
}

// The node's snapshot record read back into the other, to its last byte.
inline void roundTrip(Ov_Base& saved, Ov_Base& loaded)
{
    SnapshotStream s;
    saved.save(s);
    s.pos = 0;
    loaded.load(s);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.pos, s.bytes.size());
}
