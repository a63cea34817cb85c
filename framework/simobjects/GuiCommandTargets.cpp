/*
 * Turns GUI commands into calls on an entity or on the scenario's features. Callers obtain the
 * object from guiCommandTargets(), and its operations are virtual, so an installed replacement
 * receives the same calls. The entity commands forward their arguments, while the two publishing
 * methods first look something up and answer 0 when it is missing. No state is kept here between
 * calls.
 */
#include "simobjects/GuiCommandTargets.h"

#include "simobjects/EngineScope.h"
#include "simobjects/GuiPayload.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_DataModel.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

GuiCommandTargets& guiCommandTargets()
{
    static GuiCommandTargets entityOperations;
    // The pointer is read anew on each call, so installing or removing a replacement takes effect
    // at the next call.
    GuiCommandTargets* t = runContext().guiCommands;
    return t ? *t : entityOperations;
}

void GuiCommandTargets::engine(Ov_Entity& e, Engine command, int kind, const char* name)
{
    // Start and restart pass a null event; a value outside the enumeration does nothing.
    switch (command) {
    case kEnable: e.enableEngine(kind, name); break;
    case kFreeze: e.freezeEngine(kind, name); break;
    case kRelease: e.releaseEngine(kind, name); break;
    case kEnd: e.endEngine(kind, name); break;
    case kStart: e.startEngine(kind, name, nullptr); break;
    case kRestart: e.restartEngine(kind, name, nullptr); break;
    case kLeave: e.endBehavior(kind, name); break;
    }
}

void GuiCommandTargets::makeUnit(Ov_Entity& e, int value) { e.makeUnit(value); }

void GuiCommandTargets::freeUnit(Ov_Entity& e) { e.freeUnit(); }

void GuiCommandTargets::joinUnit(Ov_Entity& e, Ov_Entity& unit) { e.joinUnit(&unit); }

void GuiCommandTargets::leaveUnit(Ov_Entity& e) { e.leaveUnit(); }

void GuiCommandTargets::manualControl(Ov_Entity& e, const GuiPayload& payload) { e.manualControl(payload.data()); }

int GuiCommandTargets::publishPlanPoint(Ov_Entity& e, int pointId)
{
    Ov_Plan* plan = e.plan;
    // Only the running point can publish: with point 7 running, a request for 6 returns 0.
    if (!plan || !plan->routine || plan->runningId() != pointId)
        return 0;
    plan->routine->getUserData(nullptr);
    return 1;
}

int GuiCommandTargets::publishObject(Ov_Entity& e, int kind, const char* name)
{
    Ov_Base* o = e.getObject(kind, name);
    if (!o)
        return 0;
    // The answer is 1 for an object of any type, even one that publishes nothing here, because it
    // reports that the object exists. Each cast guards against a type code that does not match the
    // class.
    switch (o->type) {
    case kTypeComponent:
    case kTypeSimulink:
    case kTypeGlStudio:
        if (auto* c = dynamic_cast<Ov_Component*>(o))
            c->getUserData(nullptr);
        break;
    case kTypeDataModel:
        if (auto* d = dynamic_cast<Ov_DataModel*>(o))
            d->getUserData(nullptr);
        break;
    case 1:
    case 28:
        if (auto* engine = dynamic_cast<EngineScope*>(o))
            engine->getUserData(nullptr);
        break;
    default: break;
    }
    return 1;
}

Ov_Base* GuiCommandTargets::focusObject(Ov_Entity& e, int kind, const char* name)
{
    switch (kind) {
    case 1: return e.logics.find(name);
    case 28: return e.knowledgeBases.find(name);
    case 38: return e.models.findModel(name);
    case 137: return e.behaviorTree.find(name);
    default: return nullptr;
    }
}

void GuiCommandTargets::feature(Ov_Scenario& scn, Feature command, int kind, const char* name,
                                const GuiPayload& payload)
{
    ScnFeatures& features = scn.features;
    // Deletion goes by kind and name, so it needs no lookup; selecting a feature that is not found
    // does nothing.
    Root* found = command == kDelete ? nullptr : features.findFeature(kind, name);
    switch (command) {
    case kUpdate:
        if (!found)
            found = features.newFeature(kind, name);
        features.updateFeature(found, payload.data());
        break;
    case kDelete: features.removeFeature(kind, name); break;
    case kRemove: features.updateFeature(found, payload.data()); break;
    case kSelect:
        if (found)
            features.select(found);
        break;
    }
}
