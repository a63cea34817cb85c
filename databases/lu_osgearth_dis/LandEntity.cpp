/*
 * Makes an entity by name, through an installed maker if there is one and otherwise from the
 * current scenario's catalogue.
 */
#include "LandEntity.h"

#include <cstdio>

#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

Ov_Entity* (*gMaker)(const char*) = nullptr;

// Through the scenario's creator of catalogue entities, as the GUI's new-entity command.
Ov_Entity* makeFromCatalogue(const char* name)
{
    ControllerLink* c = runContext().controller;
    Ov_Scenario* scn = c ? c->currentScenario : nullptr;
    Ov_Entity* e = scn ? scn->newEntity("Entity", "Land", nullptr, name) : nullptr;
    if (!e) {
        std::printf("Cannot create Entity(%s) from Catalog<%s>\n", name, "Land");
        return nullptr;
    }
    e->notify(kNotifyEnter, nullptr);
    return e;
}

}  // namespace

// An installed maker replaces the whole path: its entity comes back without the enter notice sent
// above, and its null without the message.
Ov_Entity* newLandEntity(const char* name) { return gMaker ? gMaker(name) : makeFromCatalogue(name); }

void setLandEntityMaker(Ov_Entity* (*maker)(const char* name)) { gMaker = maker; }
