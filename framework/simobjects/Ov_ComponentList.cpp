#include "simobjects/Ov_ComponentList.h"

#include "simobjects/Ov_BaseList.h"

#include <cstring>

#include "dbmodel/CompRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringSearch.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Model.h"

Ov_Component* Ov_ComponentList::create(Ov_Model* model, const char* name, int kind)
{
    if (!model || !isComponentKind(kind))
        return nullptr;
    const ClassEntry* table = kind == kTypeComponent  ? model->componentClasses()
                              : kind == kTypeSimulink ? model->simulinkClasses()
                                                      : model->glStudioClasses();
    const ClassEntry* entry = findClass(table, name);
    if (!entry)
        return nullptr;
    Ov_Component* c = kind == kTypeComponent  ? model->newComponent(entry->code)
                      : kind == kTypeSimulink ? model->newSimulink(entry->code)
                                              : model->newGlStudio(entry->code);
    if (!c)
        return nullptr;
    auto* def = model->definition ? dynamic_cast<CompRep*>(model->definition->findByName(kind, name)) : nullptr;
    if (def) {
        c->definition = def;
        c->model = model;
        c->entity = model->entity;
        c->scenario = model->entity ? model->entity->scenario : model->scenario;
    }
    if (!all.add(c, 1)) {
        delete c;
        return nullptr;
    }
    if (c->handleEvent(0, nullptr))
        events.add(c, 1);
    return c;
}

void Ov_ComponentList::activateAll(Ov_Event* event, Ov_Base* from)
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->activate(event, from);
}

void Ov_ComponentList::resetAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->resetState();
}

void Ov_ComponentList::updateAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->notifyUpdate();
}

void Ov_ComponentList::notifyEnabled(int code, Ov_Value* value)
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->notify(code, value);
}

void Ov_ComponentList::deliverEvent(Ov_Event* event)
{
    for (int i = 0; i < events.count; ++i)
        if (!events.items[i]->disabled)
            events.items[i]->handleEvent(140, event);
}

void Ov_ComponentList::setUserDataByName(UsrInterface* ui)
{
    if (!ui)
        return;
    for (int i = 0; i < all.count; ++i) {
        Ov_Component* c = all.items[i];
        if (c->definition && c->definition->name && ui->interfaceName() &&
            std::strcmp(c->definition->name, ui->interfaceName()) == 0) {
            c->setUserData(ui);
            return;
        }
    }
}

void Ov_ComponentList::startAll()
{
    for (int i = 0; i < all.count; ++i) {
        Ov_Component* c = all.items[i];
        if (c->disabled)
            continue;
        c->notify(kNotifyStart, c->eventValue());
        c->clocks.start("start");
    }
}

void Ov_ComponentList::pauseAll()
{
    for (int i = 0; i < all.count; ++i) {
        Ov_Component* c = all.items[i];
        if (c->disabled)
            continue;
        c->notify(kNotifyPause, c->eventValue());
        c->clocks.start("pause");
    }
}

void Ov_ComponentList::resumeAll()
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->resume();
}

void Ov_ComponentList::stopAll()
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->stop();
}

void Ov_ComponentList::focusAll(Ov_Event* event)
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->focus(event);
}

void Ov_ComponentList::unfocusAll(Ov_Event* event)
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->unfocus(event);
}

int Ov_ComponentList::saveAll(SnapshotStream& s)
{
    forEachElement(all, [&](Ov_Component* e) { e->save(s); });
    return 1;
}

void Ov_ComponentList::loadAll(SnapshotStream& s)
{
    forEachElement(all, [&](Ov_Component* e) { e->load(s); });
}

void Ov_ComponentList::relinkAll()
{
    forEachElement(all, [](Ov_Component* e) { e->relink(); });
}

void Ov_ComponentList::stateToFileAll(FILE* file)
{
    forEachElement(all, [&](Ov_Component* e) { e->stateToFile(file); });
}

void Ov_ComponentList::stateFromFileAll(FILE* file)
{
    forEachElement(all, [&](Ov_Component* e) { e->stateFromFile(file); });
}

Ov_Component* Ov_ComponentList::findById(int wanted) const { return findElementById(all, wanted); }

namespace {

bool describedAs(const Ov_Component* c, const char* description)
{
    if (!description)
        return true;
    return c->definition && strEqual(c->definition->description, description);
}

bool namedAs(const Ov_Component* c, const char* name)
{
    return c->definition && c->definition->name && std::strcmp(c->definition->name, name) == 0;
}

}  // namespace

Ov_Component* Ov_ComponentList::findByName(const char* name, const char* description) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < all.count; ++i)
        if (describedAs(all.items[i], description) && namedAs(all.items[i], name))
            return all.items[i];
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled && describedAs(all.items[i], description) && all.items[i]->hasAlias(name))
            return all.items[i];
    for (int i = 0; i < all.count; ++i)
        if (describedAs(all.items[i], description) && all.items[i]->hasAlias(name))
            return all.items[i];
    return nullptr;
}

void Ov_ComponentList::collectByName(KArray<Ov_Base>& list, const char* name) const
{
    if (!name)
        return;
    for (int i = 0; i < all.count; ++i)
        if (namedAs(all.items[i], name))
            list.add(all.items[i], 1);
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled && all.items[i]->hasAlias(name))
            list.add(all.items[i], 1);
    for (int i = 0; i < all.count; ++i)
        if (all.items[i]->hasAlias(name))
            list.add(all.items[i], 1);
}

void Ov_ComponentList::destroyAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->clear();
    all.reset(1);
    events.clear(0);
}
