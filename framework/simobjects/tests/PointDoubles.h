#pragma once
// An entity class of the test database with its point table and point class, over a
// definition whose logic and knowledge references carry entry and exit points.
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/BhvRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/InertObj.h"
#include "dbmodel/PointRep.h"
#include "simobjects/tests/MadeEngines.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

// A logic or knowledge definition that a behaviour reference names.
using EngineDef = InertObj;

// The generated point class: its acceptance test and its condition.
struct Ent_PntDef : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event*) override { return accept; }
    int testCondition() override { return condition; }
    int accept = 1;
    int condition = 0;
};

// The generated entity class: the point table built from the definition's references,
// the point factory, and a journal of the events that reach its user hook.
struct PointEntity : Ov_Entity {
    PointEntity() : Ov_Entity(1, kEntityType) {}
    const PointEntry* getPointTable(int) override { return table.empty() ? nullptr : table.data(); }
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override
    {
        return new Ent_PntDef(type, id, kind, definitionId);
    }
    void onEntityEvent(Ov_Event* e) override
    {
        heard.push_back(e->name);
        heardKinds.push_back(e->value.kind);
    }
    void notify(int code, Ov_Value*) override { codes.push_back(code); }
    std::vector<PointEntry> table;
    std::vector<std::string> heard;
    std::vector<int> heardKinds;
    std::vector<int> codes;
};

inline PointEntry pointEntry(int type, const PointRep* p, const BhvRep* ref)
{
    PointEntry e{};
    e.valid = 1;
    e.type = type;
    e.id = p->id;
    std::snprintf(e.name, sizeof e.name, "%s", ref->name);
    e.kind = ref->kind;
    e.definitionId = ref->id;
    return e;
}

// A definition "Tank1" with a logic reference "Patrol" (entry and exit point) and a
// knowledge reference "Rules" (entry point).
struct PointWorld {
    PointWorld()
    {
        installMadeEngines();
        patrol = def.addLogic(&patrolDef, 1, 0, 0);
        rules = def.addKnowledge(&rulesDef, 1, 0, 0);
        patrolEntry = static_cast<PointRep*>(patrol->getPoint(2));
        patrolExit = new PointRep(0, 0, 3, patrol);
        if (!patrol->attachPoint(patrolExit)) {
            delete patrolExit;
            patrolExit = nullptr;
        }
        rulesEntry = static_cast<PointRep*>(rules->getPoint(2));
        int next = 500;
        for (PointRep* p : {patrolEntry, patrolExit, rulesEntry})
            if (p)
                p->id = next++;
    }
    // A fresh entity bound to the definition with one table row per point.
    std::unique_ptr<PointEntity> entity(bool withExit = false)
    {
        auto e = std::make_unique<PointEntity>();
        e->table.push_back(pointEntry(2, patrolEntry, patrol));
        if (withExit)
            e->table.push_back(pointEntry(3, patrolExit, patrol));
        e->table.push_back(pointEntry(2, rulesEntry, rules));
        e->table.push_back(PointEntry{});
        Ov_Entity::attachDefinition(e.get(), &def, nullptr);
        return e;
    }

    ~PointWorld() { installEngineLists(nullptr); }

    // The definitions outlive the selections that name them.
    EngineDef patrolDef{1, "Patrol"};
    EngineDef rulesDef{28, "Rules"};
    EntRep def{nullptr, kEntityType, "Tank1"};
    BhvRep* patrol = nullptr;
    BhvRep* rules = nullptr;
    PointRep* patrolEntry = nullptr;
    PointRep* patrolExit = nullptr;
    PointRep* rulesEntry = nullptr;
};
