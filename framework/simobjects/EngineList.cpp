/*
 * Picks the implementation behind an entity's engine list: an installed maker is asked first, and
 * the plain list stands in otherwise. The plain list walks its engines in table order, and of
 * those walks only event delivery passes over disabled engines.
 */
#include "simobjects/EngineList.h"

#include <cstring>

namespace {
EngineListMaker gMaker = nullptr;
}

void installEngineLists(EngineListMaker maker) { gMaker = maker; }

EngineList* newEngineList(int kind)
{
    // A maker that answers null for a kind also leads to the plain list. The caller owns the
    // result.
    if (gMaker)
        if (EngineList* made = gMaker(kind))
            return made;
    return new PlainEngineList;
}

EngineScope* EngineList::findById(int id) const
{
    for (int i = 0; i < count(); ++i)
        if (at(i)->id == id)
            return at(i);
    return nullptr;
}

EngineScope* PlainEngineList::find(const char* name) const
{
    for (int i = 0; name && i < engines.count; ++i)
        if (std::strcmp(engines.items[i]->defName(), name) == 0)
            return engines.items[i];
    return nullptr;
}

void PlainEngineList::dispatchEvent(Ov_Event* event, int mode)
{
    for (int i = 0; i < engines.count; ++i)
        if (!engines.items[i]->disabled)
            engines.items[i]->dispatchEvent(event, mode, nullptr);
}

void PlainEngineList::setUserData(UsrInterface* ui)
{
    for (int i = 0; i < engines.count; ++i)
        engines.items[i]->setUserData(ui);
}

void PlainEngineList::endAll(int code)
{
    for (int i = 0; i < engines.count; ++i)
        engines.items[i]->deactivate(code);
}
