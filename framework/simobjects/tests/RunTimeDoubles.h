/*
 * Writes down who received an event or fact, under which scope and with what reference count, in
 * one list that all tests of a program share. A template fills in the pure operations, and the
 * receivers put their overrides on top of it. For events the overrides mostly just log. For facts
 * they log first and then call their base class, so that the fact is also stored and a test can
 * look it up. The list outlives the single test, so a test has to empty it before it counts
 * entries.
 */
#pragma once
// Recording doubles of the receivers the object base routes to, and a plain run-time
// object with a definition record.
#include <map>
#include <string>
#include <vector>

#include "dbmodel/Base.h"
#include "dbmodel/ReactRep.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/EngineScope.h"
#include "simobjects/tests/NetworkLinkDouble.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/SpriteLink.h"
#include "simobjects/RunContext.h"

// A definition record of a given kind and name.
struct TestDef : Base {
    TestDef(int kind, const char* name) : Base(kind, name) {}
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    int spareQueryC() override { return 0; }
};

// The record of one call. The reference count is read while the receiver runs, before it takes a
// hold of its own. The comparison goes member by member, and the start node is compared by
// address.
struct Delivery {
    std::string receiver;
    std::string name;
    int scope;
    int refcount;
    // Filled in by the logic double alone. The knowledge base double gets a start node too but
    // does not log it.
    const Ov_Base* start = nullptr;
    bool operator==(const Delivery&) const = default;
};

inline std::vector<Delivery>& deliveries()
{
    // Built on the first call. As the function is inline, all source files of the program see this
    // same list.
    static std::vector<Delivery> log;
    return log;
}

// Fills the pure operations of the base for the doubles below.
template <class B>
struct Obj : B {
    template <class... A>
    explicit Obj(Root* def_, A... args) : B(args...), def(def_)
    {}
    // Codes are kept in order of arrival; the value that comes with them is dropped.
    void notify(int code, Ov_Value*) override { notified.push_back(code); }
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return def; }
    void relink() override {}
    Root* def;
    std::vector<int> notified;
};

struct TestObj : Obj<Ov_Base> {
    // The base takes the id before the type, the reverse of the order here: TestObj{&def, 5} is
    // type 5 with id 1.
    TestObj(Root* def_, int type, int id = 1) : Obj<Ov_Base>(def_, id, type) {}
    void onEvent(int code, Ov_Event* event) override
    {
        deliveries().push_back({"self", event->name, code, event->refcount});
    }
    // Only types 29 and 7 offer a fact base of their own. The others return null although they
    // hold the member, so their facts have to be looked for at their owners.
    Ov_FactBase* getFactBase() override { return (type == 29 || type == 7) ? &facts : nullptr; }
    Ov_FactBase facts;
};

struct RecEntity : Obj<Ov_Entity> {
    RecEntity(Root* def_, std::string who_, int type = 14) : Obj<Ov_Entity>(def_, 5, type), who(std::move(who_)) {}
    void receiveEvent(Ov_Event* e, int scope) override { deliveries().push_back({who, e->name, scope, e->refcount}); }
    // The entry is logged first, then the real entity class handles the fact as usual.
    void receiveFact(Ov_Fact* f, int scope) override
    {
        deliveries().push_back({who + ".fact", f->name, scope, f->refcount});
        Ov_Entity::receiveFact(f, scope);
    }
    std::string who;
};

struct RecScenario : Obj<Ov_Scenario> {
    explicit RecScenario(Root* def_) : Obj<Ov_Scenario>(def_, 3) {}
    void receiveEvent(Ov_Event* e, int scope) override
    {
        deliveries().push_back({"scenario", e->name, scope, e->refcount});
        // The hold comes after logging, so the logged count is not raised by it. Whoever sets keep
        // owes one release for each kept event.
        if (keep) {
            e->retain();
            kept.push_back(e);
        }
    }
    void receiveFact(Ov_Fact* f, int scope) override
    {
        deliveries().push_back({"scenario.fact", f->name, scope, f->refcount});
        Ov_Scenario::receiveFact(f, scope);
    }
    Ov_Entity* findEntity(const char* name) override
    {
        // An unknown name gives null and adds no entry to the map. The name becomes a std::string
        // here, so it may not be null.
        auto it = named.find(name);
        return it == named.end() ? nullptr : it->second;
    }
    Ov_Entity* getPlayer() override { return player; }
    std::map<std::string, Ov_Entity*> named;
    Ov_Entity* player = nullptr;
    bool keep = false;
    std::vector<Ov_Event*> kept;
};

// A logic as the object base reaches it: its scope stores the facts it is given.
struct LogicScopeDouble : EngineScope {
    explicit LogicScopeDouble(int id) : EngineScope(id, 1)
    {
        // The logic is its own logic, so a route that goes through this link ends at the object
        // itself.
        logic = this;
        facts.owner = this;
    }
    void dispatchEvent(Ov_Event*, int, Ov_Base*) override {}
    void dispatchFact(Ov_Fact* f, int, Ov_Base*) override
    {
        // assertFact takes over a reference. The raiser keeps its own, so one is added for the
        // fact base.
        f->retain();
        facts.assertFact(f);
    }
    int takeGuiUserData() override
    {
        // Without a GUI ring nothing is applied, and the result is still 1.
        if (UsrRecordSource* ring = runContext().guiInterface)
            applyGuiUserData(*ring);
        return 1;
    }
    Ov_FactBase* getFactBase() override { return &facts; }
    Ov_FactBase facts;
};

struct RecLogic : Obj<LogicScopeDouble> {
    explicit RecLogic(Root* def_) : Obj<LogicScopeDouble>(def_, 4) {}
    void dispatchEvent(Ov_Event* e, int scope, Ov_Base* start) override
    {
        deliveries().push_back({"logic", e->name, scope, e->refcount, start});
    }
    void dispatchFact(Ov_Fact* f, int scope, Ov_Base* start) override
    {
        deliveries().push_back({"logic.fact", f->name, scope, f->refcount, start});
        LogicScopeDouble::dispatchFact(f, scope, start);
    }
};

// A knowledge base as the object base reaches it: its scope stores the facts it is given.
struct KnowledgeScopeDouble : LogicScopeDouble {
    explicit KnowledgeScopeDouble(int id) : LogicScopeDouble(id)
    {
        // The base class has just set itself up as type 1 and as its own logic. Both are undone
        // here, otherwise this object would be routed to as a logic.
        type = 28;
        logic = nullptr;
        knowledge = this;
    }
};

struct RecKnowledge : Obj<KnowledgeScopeDouble> {
    explicit RecKnowledge(Root* def_) : Obj<KnowledgeScopeDouble>(def_, 6) {}
    void dispatchEvent(Ov_Event* e, int scope, Ov_Base*) override
    {
        deliveries().push_back({"knowledge", e->name, scope, e->refcount});
    }
    void dispatchFact(Ov_Fact* f, int scope, Ov_Base* start) override
    {
        deliveries().push_back({"knowledge.fact", f->name, scope, f->refcount});
        KnowledgeScopeDouble::dispatchFact(f, scope, start);
    }
};

struct RecNetwork : Obj<NetworkLinkDouble> {
    explicit RecNetwork(Root* def_) : Obj<NetworkLinkDouble>(def_, 8) {}
    void dispatchEvent(Ov_Event* e, int scope) override
    {
        deliveries().push_back({"network", e->name, scope, e->refcount});
    }
};

struct RecSprites : SpriteLink {
    void onEvent(Ov_Event* e, int scope) override { deliveries().push_back({"sprites", e->name, scope, e->refcount}); }
};
