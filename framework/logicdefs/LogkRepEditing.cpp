// The logic definition as a diagram: the object lists, creation, deletion and the
// lookups of node building and of the editor.
#include <cstdlib>
#include <cstring>

#include "dbmodel/PointRep.h"
#include "foundation/StringCopy.h"
#include "logicdefs/LogkRep.h"

NodeList* LogkRep::listOfKind(int wantedKind)
{
    switch (wantedKind) {
    case TaskRep::kKind: return &tasks;
    case StateRep::kKind: return &states;
    case ActnRep::kKind: return &actions;
    case LinkRep::kKind: return &links;
    case SyncRep::kKind: return &synchros;
    case ChoiceRep::kKind: return &choices;
    case SplitRep::kKind: return &splitters;
    case DelayRep::kKind: return &delays;
    case WatchRep::kKind: return &watchers;
    case GroupList::kKind: return &groups;
    default: return nullptr;
    }
}

BaseObj* LogkRep::findObject(int wantedKind, const char* wantedName, const char* group)
{
    if (wantedKind == kTextKind) {
        for (int i = 0; wantedName && i < texts.count; ++i)
            if (strcmp(texts.items[i]->name, wantedName) == 0 && texts.items[i]->sameDescription(group))
                return texts.items[i];
        return nullptr;
    }
    NodeList* list = listOfKind(wantedKind);
    return list ? list->find(wantedName, group) : nullptr;
}

int LogkRep::inCurrentGroup(const BaseObj* object) const
{
    return (object && object->sameDescription(currentGroup)) ? 1 : 0;
}

KArray<BaseObj>* LogkRep::getObjList(int filter)
{
    objList.removeAll();
    for (NodeList* list : searchOrder)
        for (int i = 0; i < list->count(); ++i)
            if (BaseObj* record = list->at(i); record && (filter == kAnyKind || inCurrentGroup(record)))
                objList.add(record);
    for (int i = 0; i < texts.count; ++i)
        if (filter == kAnyKind || inCurrentGroup(texts.items[i]))
            objList.add(texts.items[i]);
    return &objList;
}

KArray<BaseObj>* LogkRep::objectsOfKind(int wantedKind, int filter)
{
    if (wantedKind == kAnyKind)
        return getObjList(filter);
    workList1.removeAll();
    if (wantedKind == kTextKind) {
        for (int i = 0; i < texts.count; ++i)
            if (filter == kAnyKind || inCurrentGroup(texts.items[i]))
                workList1.add(texts.items[i]);
    } else if (NodeList* list = listOfKind(wantedKind)) {
        for (int i = 0; i < list->count(); ++i)
            if (BaseObj* record = list->at(i); record && (filter == kAnyKind || inCurrentGroup(record)))
                workList1.add(record);
    }
    objListSortByName(workList1);
    return &workList1;
}

BaseObj* LogkRep::newObject(int wantedKind, int px, int py, const char* newName)
{
    if (wantedKind == kTextKind) {
        auto* text = new TextRep(px, py);
        text->setLogic(this);
        if (!texts.add(text)) {
            delete text;
            return nullptr;
        }
        return text;
    }
    NodeList* list = listOfKind(wantedKind);
    return list ? list->newRep(this, px, py, newName) : nullptr;
}

BaseObj* LogkRep::addObject(BaseObj* object)
{
    if (!object)
        return nullptr;
    if (object->kind == kTextKind)
        return object;
    NodeList* list = listOfKind(object->kind);
    if (!list)
        return nullptr;
    if (!object->logic)
        object->setLogic(this);
    return list->add(object) ? object : nullptr;
}

void LogkRep::deleteObject(BaseObj* object)
{
    if (!object)
        return;
    forget(object);
    if (object->kind == 2 || object->kind == 3) {
        auto* point = dynamic_cast<PointRep*>(object);
        BaseObj* node = point ? point->owner : nullptr;
        if (node && node->getPoint(object->kind) == object)
            node->deletePoint(object->kind);
        return;
    }
    if (object->kind == kTextKind) {
        if (auto* text = dynamic_cast<TextRep*>(object); text && texts.contains(text))
            texts.remove(text, 1);
        return;
    }
    if (NodeList* list = listOfKind(object->kind))
        list->remove(object);
}

int LogkRep::sortGroups() { return groups.sortByDepth(); }

void LogkRep::relinkGroups()
{
    groups.emptyMembers();
    KArray<BaseObj>* all = getObjList(kAnyKind);
    for (int i = 0; i < all->count; ++i)
        if (BaseObj* record = all->items[i]; record && record->description && *record->description)
            groups.joinGroup(record->description, record);
}

void LogkRep::clearWorkLists()
{
    objList.removeAll();
    workList1.removeAll();
    workList2.removeAll();
}

int LogkRep::countObjects(int wantedKind)
{
    if (wantedKind == kTextKind)
        return texts.count;
    if (wantedKind == kAnyKind) {
        int all = texts.count;
        for (NodeList* list : searchOrder)
            all += list->count();
        return all;
    }
    NodeList* list = listOfKind(wantedKind);
    return list ? list->count() : 0;
}

BaseObj* LogkRep::newClassLink(int wantedKind, Root* classDef, BaseObj* source, int sourceAnchor, BaseObj* target,
                               int targetAnchor)
{
    if (wantedKind != LinkRep::kKind)
        return nullptr;
    LinkRep* link =
        links.newLink(this, source, sourceAnchor, target, targetAnchor, classDef ? classDef->name : nullptr);
    if (link)
        link->classDef = classDef;
    return link;
}

void LogkRep::addGroupMembers()
{
    sortGroups();
    groups.addMembersTo(this);
}

void LogkRep::setOwnerLinks(int filter)
{
    setLogic(this);
    for (NodeList* list : searchOrder)
        if (list != &groups)
            list->setLogic(this);
    groups.setLogic(this, filter);
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->setLogic(this);
}

DiagramOwner* LogkRep::shownGroup() { return currentGroup ? groups.findByPath(currentGroup) : nullptr; }

int LogkRep::adopt(BaseObj* record)
{
    if (!record)
        return 0;
    if (record->kind == kTextKind) {
        auto* text = dynamic_cast<TextRep*>(record);
        return text && (texts.contains(text) || texts.add(text)) ? 1 : 0;
    }
    NodeList* list = listOfKind(record->kind);
    return list ? list->adopt(record) : 0;
}

void LogkRep::clearSelection()
{
    KArray<BaseObj>* all = getObjList(kAnyKind);
    for (int i = 0; i < all->count; ++i)
        all->items[i]->deselect();
}

void LogkRep::setCurrentGroup(const char* path)
{
    char* fresh = (path && *path) ? strDup(path) : nullptr;
    free(currentGroup);
    currentGroup = fresh;
}

BaseObj* LogkRep::findAt(int wantedKind, int px, int py, int* anchor)
{
    NodeList* list = listOfKind(wantedKind);
    for (int i = 0; list && i < list->count(); ++i) {
        BaseObj* record = list->at(i);
        const int hit = record ? record->hitAnchor(px, py) : -1;
        if (hit != -1) {
            if (anchor)
                *anchor = hit;
            return record;
        }
    }
    return nullptr;
}
