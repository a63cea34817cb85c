/*
 * Passes one virtual call to the elements of a list in index order, or searches them by id or
 * definition name. The elements do the work: the list keeps no state about a pass, and what they
 * return is dropped. Elements are used without a null test, so the list must hold no null pointer.
 * Loading relies on the same elements in the same order as at saving, since no count or id is
 * written here.
 */
#include "simobjects/Ov_BaseList.h"

#include <cstring>

#include "dbmodel/Root.h"
#include "simobjects/Ov_Base.h"

Ov_BaseList::Ov_BaseList(int ownership) { mode = ownership; }

Ov_BaseList::~Ov_BaseList() = default;

int Ov_BaseList::saveAll(SnapshotStream& s)
{
    forEachElement(*this, [&](Ov_Base* e) { e->save(s); });
    return 1;
}

void Ov_BaseList::loadAll(SnapshotStream& s)
{
    forEachElement(*this, [&](Ov_Base* e) { e->load(s); });
}

void Ov_BaseList::relinkAll()
{
    forEachElement(*this, [](Ov_Base* e) { e->relink(); });
}

void Ov_BaseList::bindAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->bind();
}

void Ov_BaseList::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < count; ++i)
        items[i]->notify(code, value);
}

void Ov_BaseList::notifyEnabled(int code, Ov_Value* value)
{
    // The flag is read just before each call, so an element that an earlier one disables during
    // this pass is left out.
    for (int i = 0; i < count; ++i)
        if (!items[i]->disabled)
            items[i]->notify(code, value);
}

int Ov_BaseList::deactivateAll(int code)
{
    for (int i = 0; i < count; ++i)
        items[i]->deactivate(code);
    return code;
}

void Ov_BaseList::stopAll()
{
    for (int i = 0; i < count; ++i)
        items[i]->deactivate(1);
}

void Ov_BaseList::printEnabled(FILE* file)
{
    for (int i = 0; i < count; ++i)
        if (!items[i]->disabled)
            items[i]->print(file);
}

void Ov_BaseList::printAll(FILE* file)
{
    for (int i = 0; i < count; ++i)
        items[i]->print(file);
}

void Ov_BaseList::enterAll()
{
    // Each element gets the event it already holds, which may be null; the base enter then passes
    // on a null value.
    for (int i = 0; i < count; ++i)
        items[i]->enter(items[i]->currentEvent);
}

void Ov_BaseList::activateAll(Ov_Event* event, Ov_Base* from)
{
    for (int i = 0; i < count; ++i)
        items[i]->activate(event, from);
}

Ov_Base* Ov_BaseList::findById(int wanted) const { return findElementById(*this, wanted); }

Ov_Base* Ov_BaseList::findByDefName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        Root* def = items[i]->getDef();
        if (def && def->name && std::strcmp(def->name, name) == 0)
            return items[i];
    }
    return nullptr;
}

Ov_Base* Ov_BaseList::findByDefNames(const char* name, const char* second) const
{
    if (!name)
        return nullptr;
    // A null second name counts as the empty one, so it matches only objects whose defSecondName
    // answers "".
    if (!second)
        second = "";
    for (int i = 0; i < count; ++i) {
        Root* def = items[i]->getDef();
        if (def && def->name && std::strcmp(def->name, name) == 0 &&
            std::strcmp(items[i]->defSecondName(), second) == 0)
            return items[i];
    }
    return nullptr;
}
