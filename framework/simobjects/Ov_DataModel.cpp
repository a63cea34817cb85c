#include "simobjects/Ov_DataModel.h"

#include "simobjects/Ov_BaseList.h"

#include <cstring>

#include "dbmodel/BhvRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/RunContext.h"
#include "simobjects/UsrMessage.h"

Ov_DataModel::Ov_DataModel() : Ov_Base(0, kTypeDataModel) {}

Root* Ov_DataModel::getDef() { return definition; }

void Ov_DataModel::activateOne(Ov_Event*, Ov_Base*)
{
    // The activation keeps whatever event the data model had.
    if (firstRun)
        notify(kNotifyFirstRun, eventValue());
    firstRun = 0;
    if (disabled)
        return;
    reset();
    notify(kNotifyEnter, eventValue());
    if (definition && definition->userData)
        setUserData(definition->userData);
    if (behaviour && behaviour->definition) {
        if (UsrInterface* ui = behaviour->referenceUserData()) {
            if (const uint8_t* where = behaviour->referencePosition())
                ui->fillPositionValues(where);
            setUserData(ui);
        }
    }
    enter(currentEvent);
    if (behaviour)
        behaviour->markActive();
    onReset();
}

void Ov_DataModel::start()
{
    if (!disabled)
        notify(kNotifyStart, eventValue());
}

void Ov_DataModel::stop()
{
    if (!disabled)
        notify(kNotifyStop, eventValue());
}

void Ov_DataModel::stateToFile(FILE* file)
{
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateToRecording, &v);
    v.clear();
}

void Ov_DataModel::stateFromFile(FILE* file)
{
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateFromRecording, &v);
    v.clear();
}

int Ov_DataModel::hasAlias(const char* text) { return partHasAlias(definition, text); }

int Ov_DataModel::applyGuiUserData()
{
    if (UsrRecordSource* source = runContext().guiInterface)
        Ov_Base::applyGuiUserData(*source);
    return 1;
}

Ov_DataModel* Ov_DataModelList::create(Ov_Model* model, const char* name)
{
    if (!model)
        return nullptr;
    const ClassEntry* entry = findClass(model->dataModelClasses(), name);
    if (!entry)
        return nullptr;
    Ov_DataModel* d = model->newDataModel(entry->code);
    if (!d)
        return nullptr;
    d->id = entry->code;
    auto* def =
        model->definition ? dynamic_cast<DModRep*>(model->definition->findByName(kTypeDataModel, name)) : nullptr;
    if (def) {
        d->definition = def;
        d->model = model;
        d->entity = model->entity;
        d->scenario = model->entity ? model->entity->scenario : model->scenario;
    }
    if (!all.add(d, 1)) {
        delete d;
        return nullptr;
    }
    if (d->handleEvent(0, nullptr))
        events.add(d, 1);
    return d;
}

void Ov_DataModelList::activateAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->activateOne(nullptr, nullptr);
}

void Ov_DataModelList::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->notify(code, value);
}

void Ov_DataModelList::deliverEvent(Ov_Event* event)
{
    for (int i = 0; i < events.count; ++i)
        if (!events.items[i]->disabled)
            events.items[i]->handleEvent(140, event);
}

void Ov_DataModelList::setUserDataByName(UsrInterface* ui)
{
    if (!ui || !ui->interfaceName())
        return;
    for (int i = 0; i < all.count; ++i) {
        Ov_DataModel* d = all.items[i];
        if (d->definition && d->definition->name && std::strcmp(d->definition->name, ui->interfaceName()) == 0) {
            d->setUserData(ui);
            return;
        }
    }
}

void Ov_DataModelList::startAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->start();
}

void Ov_DataModelList::pauseAll()
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->pause();
}

void Ov_DataModelList::resumeAll()
{
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled)
            all.items[i]->resume();
}

void Ov_DataModelList::stopAll()
{
    for (int i = 0; i < all.count; ++i)
        all.items[i]->stop();
}

int Ov_DataModelList::saveAll(SnapshotStream& s)
{
    forEachElement(all, [&](Ov_DataModel* e) { e->save(s); });
    return 1;
}

void Ov_DataModelList::loadAll(SnapshotStream& s)
{
    forEachElement(all, [&](Ov_DataModel* e) { e->load(s); });
}

void Ov_DataModelList::relinkAll()
{
    forEachElement(all, [](Ov_DataModel* e) { e->relink(); });
}

void Ov_DataModelList::stateToFileAll(FILE* file)
{
    forEachElement(all, [&](Ov_DataModel* e) { e->stateToFile(file); });
}

void Ov_DataModelList::stateFromFileAll(FILE* file)
{
    forEachElement(all, [&](Ov_DataModel* e) { e->stateFromFile(file); });
}

Ov_DataModel* Ov_DataModelList::findById(int wanted) const { return findElementById(all, wanted); }

namespace {

bool namedAs(const Ov_DataModel* d, const char* name)
{
    return d->definition && d->definition->name && std::strcmp(d->definition->name, name) == 0;
}

}  // namespace

Ov_DataModel* Ov_DataModelList::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < all.count; ++i)
        if (namedAs(all.items[i], name))
            return all.items[i];
    for (int i = 0; i < all.count; ++i)
        if (!all.items[i]->disabled && all.items[i]->hasAlias(name))
            return all.items[i];
    for (int i = 0; i < all.count; ++i)
        if (all.items[i]->hasAlias(name))
            return all.items[i];
    return nullptr;
}

void Ov_DataModelList::collectByName(KArray<Ov_Base>& list, const char* name) const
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

void Ov_DataModelList::destroyAll()
{
    while (all.count > 0)
        all.removeAt(0, 1);
    all.reset(1);
    events.clear(0);
}
