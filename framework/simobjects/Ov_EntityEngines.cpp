// An entity's engines: their attachment from the definition, their share of the life
// cycle, finding them by kind and name, the commands that act on them and the user
// data the GUI sends them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "dbmodel/BhvRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/PointRep.h"
#include "foundation/ObjectTypes.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/UsrMessage.h"

namespace {

// The commands below branch on this: a behaviour kind is resolved through the entity's selections,
// while another kind is looked up directly among the engines.
int isBehaviorKind(int kind)
{
    return kind == kTypeLogicBehavior || kind == kTypeKnowledgeBehavior || kind == kTypeModelBehavior;
}

// The component, else the data model, of that name among the run's models.
BaseObj* findModelPart(const char* name)
{
    const ModelList* list = runContext().modelList;
    // A null list, a null name and an empty name all end here with null, so attachEngineParts()
    // can pass a reference's name without testing it first.
    if (!list || !name || !*name)
        return nullptr;
    // A component hides a data model of the same name, because the second search runs only when
    // the first finds nothing.
    BaseObj* part = list->findByName(kTypeComponent, name);
    return part ? part : list->findByName(kTypeDataModel, name);
}

// Null for a null pointer as well as for an object of another kind, so callers can hand over a
// behaviour's engine slot without testing it.
Ov_Component* asComponent(Ov_Base* o)
{
    return o && isComponentKind(o->type) ? static_cast<Ov_Component*>(o) : nullptr;
}

}  // namespace

// ---- attachment and life cycle ----

// The id of the selection at the same place of the leader's list of that kind: -1
// when the leader or its selection is missing, 0 for an entity outside a unit.
static int leaderSelectionId(const Ov_Entity* e, int kind, int index)
{
    if (!e->leader)
        return 0;
    const EntRep* def = e->leader->definition;
    if (!def)
        return -1;
    const KArray<BaseObj>& list = kind == kTypeLogicBehavior       ? def->slct_logk
                                  : kind == kTypeKnowledgeBehavior ? def->slct_know
                                                                   : def->slct_modl;
    // Member and leader selections are paired by place, not by name or id. The leader's list may
    // be shorter than the member's: with two entries there, index 2 gives -1.
    return index < list.count ? list.items[index]->id : -1;
}

// Turns the definition's three selection lists into behaviours and makes the engines they name.
// Without a definition it returns before setting the flag, so a later call can still do the work;
// once the flag is set, further calls do nothing.
void Ov_Entity::attachEngineParts()
{
    if (!definition || enginesAttached)
        return;
    // Set before an engine is made, so a nested call during the building returns at once instead
    // of attaching the same parts again.
    enginesAttached = 1;
    const struct {
        KArray<BaseObj>* list;
        int kind;
    } refs[] = {{&definition->slct_logk, kTypeLogicBehavior},
                {&definition->slct_know, kTypeKnowledgeBehavior},
                {&definition->slct_modl, kTypeModelBehavior}};
    for (const auto& r : refs) {
        for (int i = 0; i < r.list->count; ++i) {
            auto* ref = dynamic_cast<BhvRep*>(r.list->items[i]);
            // An entry that is no BhvRep, or whose id is already attached for this kind, is passed
            // over. The index i still advances, so the leader pairing below keeps counting places
            // in the definition's list, skipped entries included.
            if (!ref || behaviors.findById(r.kind, ref->id))
                continue;
            // A disabled model selection makes nothing.
            if (r.kind == kTypeModelBehavior && !ref->isGroup() && ref->isDisabled())
                continue;
            // The unique_ptr owns the behaviour until release() hands it to the list; leaving the
            // loop body earlier, as a logic without an engine does, destroys it.
            auto b = std::make_unique<Ov_Behavior>(r.kind, ref->id);
            b->leaderSelectionId = leaderSelectionId(this, r.kind, i);
            b->definition = ref;
            b->entity = this;
            b->scenario = scenario;
            // A group has no engine of its own. It records only the ids of its members here and
            // joins the list with engine left unset.
            if (ref->isGroup()) {
                std::vector<int32_t> ids;
                for (int m = 0; m < ref->memberCount(); ++m)
                    ids.push_back(ref->member(m)->id);
                b->setMemberIds(std::move(ids));
                b->disabled = ref->isDisabled() ? 1 : 0;
                behaviors.add(b.release());
                continue;
            }
            if (r.kind == kTypeLogicBehavior || r.kind == kTypeKnowledgeBehavior) {
                // A selection read from the runtime file without a definition names its
                // engine by its own name.
                const char* engineName = ref->definition ? ref->definition->getName() : ref->name;
                EngineScope* made = nullptr;
                if (engineName && r.kind == kTypeLogicBehavior)
                    made = logics.attachNamed(engineName, scenario, this);
                else if (engineName)
                    made = knowledgeBases.attachNamed(engineName, scenario, this);
                // A selection without engine gives no behaviour.
                if (!made)
                    continue;
                // Behaviour and engine point at each other. The address taken with get() stays
                // valid after release(), since the same object moves into the list.
                b->engine = made;
                made->behavior = b.get();
                b->disabled = ref->isDisabled() ? 1 : 0;
                behaviors.add(b.release());
                continue;
            }
            // A reference read from the runtime file carries only the part's name.
            if (!ref->definition)
                ref->definition = findModelPart(ref->name);
            // Unlike a logic or knowledge selection, a model selection joins the list even when no
            // part is found or create() returns null. Code that reaches a model engine through its
            // behaviour must therefore test b->engine.
            if (ref->definition) {
                BaseObj* part = ref->definition;
                const char* modelName = part->model ? part->model->getName() : "";
                Ov_Base* made =
                    models.create(modelName, part->getName(), part->kind, runContext().modelList, scenario, this);
                if (made) {
                    b->engine = made;
                    // Only components and data models get a pointer back to their behaviour.
                    if (auto* c = asComponent(made)) {
                        c->behaviour = b.get();
                        c->exitNoted = ComponentTickWords::kNoExitNoted;
                    } else if (made->type == kTypeDataModel)
                        static_cast<Ov_DataModel*>(made)->behaviour = b.get();
                    if (ref->inactiveAtStart)
                        made->disabled = 1;
                }
            }
            // isDisabled() was dealt with by the skip further up, so a model behaviour starts
            // disabled because of inactiveAtStart alone, the same flag that disabled its engine
            // just above.
            b->disabled = ref->inactiveAtStart ? 1 : 0;
            behaviors.add(b.release());
        }
    }
    // Must wait until all three lists are walked: a group holds only ids so far, and a member may
    // stand later in the lists than its group.
    behaviors.relinkGroups();
    collectEntityPoints(points, this);
}

// Keeps the points whose definition's owner is found in this entity and drops the rest. It has to
// run after attachEngineParts(): before that no behaviour exists, and points owned by one would be
// dropped as unresolved.
void Ov_Entity::bindPoints(Ov_Event* event)
{
    // The loop header has no increment because a removal moves the next point into place i. If the
    // middle one of three points is dropped at index 1, the third one moves to index 1 and is
    // examined next.
    for (int i = 0; i < points.count;) {
        Ov_Point* p = points.items[i];
        BaseObj* ref = p->definition ? p->definition->owner : nullptr;
        Ov_Base* target = ref ? findByKindId(ref->kind, ref->id) : nullptr;
        if (!target) {
            // Done before the removal, so that no wait list goes on pointing at a point the entity
            // has given up.
            leaveWaitLists(p);
            points.removeAt(i, 1);
            continue;
        }
        ++i;
        // Only entry points start here, and only while the entity is enabled. ref cannot be null
        // on this line, since a null ref leaves target null and takes the branch above.
        if (p->type == kTypeEntryPoint && !disabled && !(ref->hasDescription()))
            p->activate(event, this);
    }
}

void Ov_Entity::activatePoint(Root* pointDef, Ov_Event* event, Ov_Base* from)
{
    if (disabled || !pointDef || (pointDef->kind != kTypeEntryPoint && pointDef->kind != kTypeExitPoint))
        return;
    // The first point in list order that matches by definition or by id is activated, and the
    // search ends there. A match by id at index 0 thus goes before a match by definition at index
    // 2.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->definition == pointDef || points.items[i]->id == pointDef->id) {
            points.items[i]->activate(event, from);
            return;
        }
}

// From Enter to Stop each phase reaches the models first, then the logics, the knowledge bases and
// the behaviour tree. Codes outside the switch leave the engines as they are.
void Ov_Entity::enginesLifeCycle(int code, int startModels)
{
    switch (code) {
    case kNotifyFirstRun:
        // The first run concerns models alone, and only when the caller asks for it; they are
        // activated with the entity's current event.
        if (startModels)
            models.activateAll(currentEvent, this);
        break;
    case kNotifyEnter:
        models.resetAll();
        logics.resetAll();
        knowledgeBases.resetAll();
        behaviorTree.resetAll();
        break;
    case kNotifyStart:
        models.startAll();
        logics.startAll();
        knowledgeBases.startAll();
        behaviorTree.startAll();
        break;
    case kNotifyPause:
        models.pauseAll();
        logics.pauseAll();
        knowledgeBases.pauseAll();
        behaviorTree.pauseAll();
        break;
    case kNotifyResume:
        models.resumeAll();
        logics.resumeAll();
        knowledgeBases.resumeAll();
        behaviorTree.resumeAll();
        break;
    case kNotifyStop:
        models.stopAll();
        logics.stopAll();
        knowledgeBases.stopAll();
        behaviorTree.stopAll();
        break;
    default: break;
    }
}

// The behaviours come last, after the engines they point to have been ended with the same code.
void Ov_Entity::enginesDeactivate(int code)
{
    logics.endAll(code);
    knowledgeBases.endAll(code);
    models.deactivateAll(code);
    behaviorTree.endAll(code);
    behaviors.deactivateAll(code);
}

void Ov_Entity::enginesClear()
{
    // The wait lists hold points and behaviours: they are emptied before either goes.
    points.clear(1);
    // Components and data models hold a pointer to their behaviour, so they go while the
    // behaviours still exist.
    models.deleteAll();
    behaviors.behaviors.clear(1);
    // Only the work bit is cleared; enginesAttached stays set, so attachEngineParts() does nothing
    // until that flag is reset.
    work &= ~kWorkBehaviors;
}

// ---- finding ----

Ov_Base* Ov_Entity::findByKindId(int kind, int wanted)
{
    if (kind == kTypeEntryPoint || kind == kTypeExitPoint)
        return pointsFindById(points, wanted);
    if (isBehaviorKind(kind))
        return behaviors.findById(kind, wanted);
    // bindPoints() takes this null as an unresolved owner and drops the point.
    return nullptr;
}

// Finds an object by kind and name. For engine kinds the name is first taken as that of a
// selection, whose engine is returned, and only then as the engine's own name.
Ov_Base* Ov_Entity::getObject(int kind, const char* wanted)
{
    Ov_Base* found = nullptr;
    auto engineOf = [&](int behaviourKind) -> Ov_Base* {
        Ov_Behavior* b = behaviors.find(behaviourKind, wanted);
        // A behaviour found without an engine counts as a miss, which lets the caller go on to the
        // search by engine name.
        return b ? b->engine : nullptr;
    };
    switch (kind) {
    case kTypeEntryPoint:
    // Returns directly, so a missing point does not post the message that a miss of another kind
    // does.
    case kTypeExitPoint: return pointsFind(points, kind, wanted, "");
    case 1: found = engineOf(kTypeLogicBehavior); return found ? found : logics.find(wanted);
    case kTypeComponent:
    case kTypeDataModel:
    case kTypeSimulink:
    case kTypeGlStudio: found = engineOf(kTypeModelBehavior); return found ? found : models.find(kind, wanted);
    case 28: found = engineOf(kTypeKnowledgeBehavior); return found ? found : knowledgeBases.find(wanted);
    case kTypeModel:
        found = engineOf(kTypeModelBehavior);
        // Tries the four kinds in this order and keeps the first hit; the remaining passes do
        // nothing once found is set.
        for (int k : {kTypeComponent, kTypeDataModel, kTypeSimulink, kTypeGlStudio})
            if (!found)
                found = models.find(k, wanted);
        break;
    case kTypeLogicBehavior:
    case kTypeKnowledgeBehavior:
    case kTypeModelBehavior: found = behaviors.find(kind, wanted); break;
    default: break;
    }
    // An unknown kind arrives here too, with found still null, and is reported like a wrong name.
    // Without a controller the miss is silent and the caller only sees null.
    if (!found) {
        if (ControllerLink* c = runContext().controller) {
            char title[128], text[192];
            std::snprintf(title, sizeof title, "Entity %s", name());
            // Both texts are cut to their buffers by snprintf, so a long name shortens the message
            // and cannot overrun it.
            std::snprintf(text, sizeof text, "Cannot find %s <%s> !\n", objTypeName(kind), wanted ? wanted : "");
            c->postMessage(title, text);
        }
    }
    return found;
}

// Ids are compared across families in a fixed order, and the first hit wins: a point with id 7
// hides a behaviour with id 7. Unlike getObject(), a miss posts nothing.
Ov_Base* Ov_Entity::getObjectById(int wanted)
{
    if (Ov_Base* p = pointsFindById(points, wanted))
        return p;
    if (Ov_Base* b = behaviors.findById(wanted))
        return b;
    for (int i = 0; i < logics.count(); ++i)
        if (logics.at(i)->id == wanted)
            return logics.at(i);
    for (int i = 0; i < knowledgeBases.count(); ++i)
        if (knowledgeBases.at(i)->id == wanted)
            return knowledgeBases.at(i);
    // Compares the ids of the models themselves, not those of the components inside them.
    for (int i = 0; i < models.models.count; ++i)
        if (models.models.items[i]->id == wanted)
            return models.models.items[i];
    return behaviorTree.findById(wanted);
}

int Ov_Entity::isActive(int kind, const char* wanted)
{
    // The lookup goes through getObject(), so asking about an unknown engine name gives 0 and also
    // posts its message.
    Ov_Base* o = getObject(kind, wanted);
    return o && !o->disabled ? 1 : 0;
}

namespace {

// The object of the first column of the command table: the engine itself by name.
Ov_Base* engineByName(Ov_Entity* e, int kind, const char* name)
{
    // Only the engines' own names count here, not the selections' names, and a miss posts nothing.
    // Both differ from getObject().
    switch (kind) {
    case 1: return e->logics.find(name);
    // The three kinds share one search, and the first model holding a component of that name
    // supplies the result.
    case kTypeComponent:
    case kTypeSimulink:
    case kTypeGlStudio:
        for (int i = 0; i < e->models.models.count; ++i)
            if (Ov_Component* c = e->models.models.items[i]->components.findByName(name))
                return c;
        return nullptr;
    case 28: return e->knowledgeBases.find(name);
    case kTypeModel: return e->models.findModel(name);
    case 137: return e->behaviorTree.find(name);
    default: return nullptr;
    }
}

Ov_Behavior* behaviorByName(Ov_Entity* e, int kind, const char* name)
{
    // The cast holds only for the three behaviour kinds, for which getObject() answers from the
    // behaviours list. Callers therefore test isBehaviorKind() first.
    return static_cast<Ov_Behavior*>(e->getObject(kind, name));
}

}  // namespace

// Ends an engine and returns the object the command acted on, or null when none was found: the
// engine itself for an engine kind, the behaviour for a behaviour kind.
Ov_Base* Ov_Entity::endEngine(int kind, const char* wanted)
{
    if (!isBehaviorKind(kind)) {
        Ov_Base* o = engineByName(this, kind, wanted);
        if (o)
            o->deactivate(1);
        return o;
    }
    Ov_Behavior* b = behaviorByName(this, kind, wanted);
    if (!b)
        return nullptr;
    Ov_Base* engine = b->engine;
    if ((kind == kTypeLogicBehavior || kind == kTypeKnowledgeBehavior) && engine) {
        // The stop notice is delivered while the engine is still enabled; engine and behaviour are
        // disabled only afterwards.
        engine->notify(kNotifyStop, nullptr);
        engine->disable();
        b->disable();
    } else if (kind == kTypeModelBehavior && asComponent(engine)) {
        asComponent(engine)->stop();
        b->disable();
    } else {
        // Left for this branch are behaviours without an engine, such as groups, and model engines
        // that are no components, such as data models.
        b->deactivate(5);
    }
    return b;
}

// Acts on the behaviour alone and leaves the rest to its own deactivate(); a kind that is no
// behaviour kind gives null without a search.
Ov_Base* Ov_Entity::endBehavior(int kind, const char* wanted)
{
    if (!isBehaviorKind(kind))
        return nullptr;
    Ov_Behavior* b = behaviorByName(this, kind, wanted);
    if (b)
        b->deactivate(1);
    return b;
}

Ov_Base* Ov_Entity::startEngine(int kind, const char* wanted, Ov_Event* event)
{
    if (!isBehaviorKind(kind)) {
        Ov_Base* o = engineByName(this, kind, wanted);
        // Only a disabled engine is started, so one already enabled is not activated a second
        // time. It is still returned, hence a non-null result does not prove that anything was
        // started.
        if (o && o->disabled) {
            o->disabled = 0;
            o->activate(event, this);
        }
        return o;
    }
    Ov_Behavior* b = behaviorByName(this, kind, wanted);
    if (!b)
        return nullptr;
    b->enable();
    // A model engine carries its own disabled flag, set at attachment when the selection is
    // inactive at start, so it is cleared along with the behaviour's before the activation.
    if (kind == kTypeModelBehavior && b->engine)
        b->engine->disabled = 0;
    b->activate(event, this);
    // A component also needs start() after its behaviour's activation; data models and groups do
    // not pass this test.
    if (kind == kTypeModelBehavior)
        if (Ov_Component* c = asComponent(b->engine))
            c->start();
    return b;
}

Ov_Base* Ov_Entity::restartEngine(int kind, const char* wanted, Ov_Event* event)
{
    if (!isBehaviorKind(kind)) {
        Ov_Base* o = engineByName(this, kind, wanted);
        // Unlike startEngine(), this does not look at the disabled flag: the engine is deactivated
        // and activated again whatever its state.
        if (o) {
            o->deactivate(1);
            o->activate(event, this);
        }
        return o;
    }
    Ov_Behavior* b = behaviorByName(this, kind, wanted);
    if (!b)
        return nullptr;
    b->deactivate(1);
    // Cleared between the two calls, so the engine is enabled again by the time the behaviour is
    // activated.
    if (kind == kTypeModelBehavior && b->engine)
        b->engine->disabled = 0;
    b->activate(event, this);
    return b;
}

// A held component is the frozen form the model knows; logics and knowledge bases
// carry frozen flags of their own, which their lists' cycles read.
Ov_Base* Ov_Entity::freezeEngine(int kind, const char* wanted)
{
    if (isBehaviorKind(kind)) {
        Ov_Behavior* b = behaviorByName(this, kind, wanted);
        if (b)
            b->freeze();
        return b;
    }
    Ov_Base* o = engineByName(this, kind, wanted);
    // Nodes of the tree are held through the tree itself. The cast in the next branch is valid
    // because engineByName() takes kinds 1 and 28 from the logics and the knowledge bases.
    if (kind == 137 && o)
        behaviorTree.pause(o);
    else if ((kind == 1 || kind == 28) && o)
        static_cast<EngineScope*>(o)->frozen = 1;
    else if (Ov_Component* c = asComponent(o))
        c->hold = 1;
    return o;
}

// The counterpart of freezeEngine(), with the same tests in the same order; a kind added to one
// needs its branch in the other.
Ov_Base* Ov_Entity::releaseEngine(int kind, const char* wanted)
{
    if (isBehaviorKind(kind)) {
        Ov_Behavior* b = behaviorByName(this, kind, wanted);
        if (b)
            b->release();
        return b;
    }
    Ov_Base* o = engineByName(this, kind, wanted);
    if (kind == 137 && o)
        behaviorTree.resume(o);
    else if ((kind == 1 || kind == 28) && o)
        static_cast<EngineScope*>(o)->frozen = 0;
    else if (Ov_Component* c = asComponent(o))
        c->hold = 0;
    return o;
}

// Lifts the disabled state without activating anything, which is what sets it apart from
// startEngine().
Ov_Base* Ov_Entity::enableEngine(int kind, const char* wanted)
{
    if (isBehaviorKind(kind)) {
        Ov_Behavior* b = behaviorByName(this, kind, wanted);
        if (b)
            b->enable();
        return b;
    }
    Ov_Base* o = engineByName(this, kind, wanted);
    if (o)
        o->disabled = 0;
    return o;
}

// Kind 0 ends all four families, another value only the family it names. The behaviours keep their
// own state.
void Ov_Entity::endAllEngines(int kind)
{
    if (kind == 0 || kind == 1)
        logics.endAll(1);
    if (kind == 0 || kind == 28)
        knowledgeBases.endAll(1);
    if (kind == 0 || kind == kTypeModel)
        models.endAll();
    if (kind == 0 || kind == 137)
        behaviorTree.endAll(1);
}

Ov_Component* Ov_Entity::runComponent(const char* wanted, int* result)
{
    Ov_Component* c = nullptr;
    // The order of kinds outranks the order of models: if the first model holds a Simulink part of
    // that name and the second a plain component, the component is run.
    for (int k : {kTypeComponent, kTypeSimulink, kTypeGlStudio}) {
        for (int i = 0; !c && i < models.models.count; ++i) {
            Ov_Component* hit = models.models.items[i]->components.findByName(wanted);
            if (hit && hit->type == k)
                c = hit;
        }
        if (c)
            break;
    }
    // A disabled component is returned without being run and *result is left untouched, so a
    // caller that reads the result has to set it beforehand.
    if (!c || c->disabled)
        return c;
    const int r = c->cycle();
    // Counted after the cycle, so during cycle() runs and lastRun still describe the previous run.
    ++c->runs;
    c->lastRun = runContext().simTime;
    if (result)
        *result = r;
    return c;
}

void Ov_Entity::setUserData(int kind, UsrInterface* data)
{
    if (kind == 1)
        logics.setUserData(data);
    else if (kind == kTypeComponent || kind == kTypeDataModel || kind == kTypeSimulink || kind == kTypeGlStudio)
        models.setUserData(kind, data);
    else if (kind == 28)
        knowledgeBases.setUserData(data);
}

// Takes one header from the GUI's records, lets the engine it names read its data, then announces
// the change to the entity as "_UsrUpdate". It gives 0 when there is no source, no record, an
// unhandled code or no engine of that name.
int Ov_Entity::applyUserUpdate()
{
    UsrRecordSource* ring = runContext().guiInterface;
    UsrRecord head;
    if (!ring || !ring->next(head))
        return 0;
    // value() is given no length, so the buffer must have the record's own text size.
    char text[kUsrRecTextSize];
    head.value(text);
    const int code = head.code();
    int valueKind = 0;
    Ov_Base* engine = nullptr;
    if (code == kTypeLogicBehavior || code == kTypeKnowledgeBehavior) {
        Ov_Behavior* b = behaviors.find(code, text);
        if (!b || !b->engine)
            return 0;
        engine = b->engine;
        // A logic or knowledge base reads the rest of the message itself.
        if (auto* scope = dynamic_cast<EngineScope*>(engine))
            scope->takeGuiUserData();
        else
            engine->applyGuiUserData(*ring);
        // The event carries the engine's kind rather than the behaviour's: 1 and 28 are the values
        // getObject() uses for logics and knowledge bases.
        valueKind = code == kTypeLogicBehavior ? 1 : 28;
    } else if (code == kTypeModelBehavior) {
        Ov_Behavior* b = behaviors.find(code, text);
        if (!b || !b->engine)
            return 0;
        engine = b->engine;
        if (engine->type == kTypeDataModel)
            static_cast<Ov_DataModel*>(engine)->applyGuiUserData();
        else if (Ov_Component* c = asComponent(engine))
            c->applyGuiUserData();
        else
            return 1;
        valueKind = engine->type;
    } else if (code == kTypePlanPoint) {
        return applyPlanUserUpdate(text);
    } else {
        return 0;
    }
    // Raised after the engine has taken its data, so receivers that look at the engine find the
    // new values. The engine's address travels as the event's value.
    auto* e = new Ov_Event("_UsrUpdate", valueKind, engine, definition);
    e->time = static_cast<float>(runContext().simTime);
    receiveEvent(e, kScopeEntity);
    e->release();
    return 1;
}
