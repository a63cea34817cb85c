#include "dbmodel/EntRep.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/BhvRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/PlanDef.h"
#include "foundation/CatalogList.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "foundation/TextureRef.h"

namespace {

int answerZero(void*) { return 0; }

char* copyOrNull(const char* text) { return text ? strDup(text) : nullptr; }

void replaceText(char*& field, const char* text)
{
    char* fresh = copyOrNull(text);
    free(field);
    field = fresh;
}

template <class F>
void forEachSelection(EntRep& e, F&& f)
{
    for (ObjList* list : {&e.slct_logk, &e.slct_know, &e.slct_modl, &e.slct_bhvt})
        for (int i = 0; i < list->count; ++i)
            if (auto* ref = dynamic_cast<BhvRep*>(list->items[i]))
                f(ref);
}

}  // namespace

// The lists are named as they are made (construct names them no more): a rename after
// would copy each name to the heap, three allocations for every entity made.
EntRep::EntRep() : EntScnRep(kEntityKind), facts("Ent_Facts"), events("Ent_Events"), orders("Ent_Orders")
{
    construct(nullptr);
}

// The name is made with the record, in it when it fits; an empty one, which the record base
// takes for none, is given after.
EntRep::EntRep(ScnRep* scn, int kind_, const char* text)
    : EntScnRep(kind_, text), facts("Ent_Facts"), events("Ent_Events"), orders("Ent_Orders")
{
    if (text && !*text)
        setNameRaw(text, 1);
    construct(scn);
}

EntRep::EntRep(ScnRep* scn, int kind_)
    : EntScnRep(kind_), facts("Ent_Facts"), events("Ent_Events"), orders("Ent_Orders")
{
    construct(scn);
}

EntRep::EntRep(const EntRep* source) : EntScnRep(kEntityKind)
{
    codePair.setCallbacks(answerZero, answerZero);
    if (source) {
        source->copyTo(this);
        if (source->kind == kCatalogKind)
            setSourceName(source->name);
    }
    definition = this;
    modelRef1.workWord = 0;
    modelRef2.workWord = 0;
}

void EntRep::construct(ScnRep* scn)
{
    setScenario(scn);
    definition = this;
    EntPlacement& p = place();
    if (!p.isUnit()) {
        p.setX(0);
        p.setY(0);
    }
    p.setZ(0);
    placeOnGround();
    for (int i = 0; i < 3; ++i)
        p.setAttitude(i, 0);
    p.setHasAttitude(0);
    p.setHeading(0);
    markActive();
    editorX = 100;
    editorY = 80;
    codePair.setCallbacks(answerZero, answerZero);
}

EntRep::~EntRep()
{
    clear();
    free(extraText);
    free(sourceName);
    free(className);
    free(lookupName);
    extraText = sourceName = className = lookupName = nullptr;
    labelStyle.releaseFont();
    for (int i = 0; i < madeMembers.count; ++i)
        delete madeMembers.items[i];
    madeMembers.clear(0);
}

Base* EntRep::clone() { return new EntRep(this); }

void EntRep::setSourceName(const char* text)
{
    free(sourceName);
    sourceName = nullptr;
    if (text && !strEqual(text, "default"))
        sourceName = strDup(text);
}

void EntRep::setScenario(ScnRep* scn)
{
    EntScnRep::setScenario(scn);
    forEachSelection(*this, [scn](BhvRep* ref) { ref->setScenario(scn); });
}

int EntRep::rename(const char* text, int checkUnique) { return EntScnRep::rename(text, checkUnique); }

void EntRep::clearLookup()
{
    free(lookupName);
    lookupName = nullptr;
    lookupResult = nullptr;
}

// Raw copy, placement part and the parts both copy forms share.
void EntRep::copyCommon(EntRep* target) const
{
    target->instanceWord = instanceWord;
    target->editorX = editorX;
    target->editorY = editorY;
    target->symbolId = symbolId;
    target->symbolKind = symbolKind;
    target->symbolParam = symbolParam;
    target->iconWord1 = iconWord1;
    target->iconWord2 = iconWord2;
    target->iconScale = iconScale;
    for (auto [from, to] : {std::pair{&modelRef1, &target->modelRef1}, std::pair{&modelRef2, &target->modelRef2}}) {
        char* keep = to->path;
        *to = *from;
        to->path = keep;
    }
    target->recordWord1 = recordWord1;
    target->recordWord2 = recordWord2;
    target->recordWord3 = recordWord3;
    code1.clearInto(&target->code1);
    code2.clearInto(&target->code2);
    orders.copyListTo(&target->orders);
    events.copyListTo(&target->events);
    facts.copyListTo(&target->facts);
    labelStyle.copyTo(&target->labelStyle);
    codePair.copyTo(&target->codePair);
    objListCopyInto(labl_logk, target->labl_logk);
    objListCopyInto(labl_know, target->labl_know);
    objListCopyInto(labl_modl, target->labl_modl);
    objListCopyInto(labl_bhvt, target->labl_bhvt);
    target->clearLookup();
    target->group_logk = target->group_know = target->group_modl = target->group_bhvt = nullptr;
}

void EntRep::copyPathsTo(EntRep* target) const
{
    replaceText(target->className, className);
    replaceText(target->iconPath, iconPath);
    replaceText(target->modelRef1.path, modelRef1.path);
    replaceText(target->modelRef2.path, modelRef2.path);
    target->dropImage();
    if (iconImage && symbolId == 0) {
        // An own icon: the copy builds an image record of its own.
        char* path = copyOrNull(target->iconPath);
        target->setIcon(path, 0);
        free(path);
    } else {
        target->iconImage = iconImage;  // a catalogue's image is shared
    }
}

void EntRep::copyTo(EntRep* target) const
{
    if (!target || target == this)
        return;
    target->deleteSelections();
    EntScnRep::copyTo(target);
    copyCommon(target);
    if (placement && placement->isUnit()) {
        for (int i = 0; i < members.count; ++i) {
            auto* member = dynamic_cast<EntRep*>(members.items[i]);
            if (!member)
                continue;
            auto* copy = static_cast<EntRep*>(member->clone());
            target->madeMembers.add(copy);
            target->addMember(copy);
        }
    }
    auto& self = const_cast<EntRep&>(*this);
    copySelections(self.slct_logk, kAnyKind, target->slct_logk, target);
    copySelections(self.slct_know, kAnyKind, target->slct_know, target);
    copySelections(self.slct_modl, kAnyKind, target->slct_modl, target);
    copySelections(self.slct_bhvt, kAnyKind, target->slct_bhvt, target);
    target->editorX = static_cast<int16_t>(editorX + 10);
    target->editorY = static_cast<int16_t>(editorY + 10);
    replaceText(target->extraText, extraText);
    free(target->sourceName);
    target->sourceName = nullptr;
    copyPathsTo(target);
    target->workWord = 0;
}

void EntRep::copyInstance(EntRep* target) const
{
    if (!target || target == this)
        return;
    target->deleteSelections();
    EntScnRep::copyFresh(target);
    copyCommon(target);
    if (placement && placement->isUnit()) {
        for (int i = 0; i < members.count; ++i) {
            auto* member = dynamic_cast<EntRep*>(members.items[i]);
            if (!member)
                continue;
            EntRep* copy = makeEntRep(member);
            target->madeMembers.add(copy);
            target->addMember(copy);
        }
    }
    auto& self = const_cast<EntRep&>(*this);
    copySelections(self.slct_logk, 1113, target->slct_logk, target);
    copySelections(self.slct_know, 1113, target->slct_know, target);
    copySelections(self.slct_modl, 1113, target->slct_modl, target);
    copySelections(self.slct_bhvt, 1113, target->slct_bhvt, target);
    replaceText(target->extraText, extraText);
    target->setSourceName(sourceName);
    copyPathsTo(target);
    target->workWord = 0;
    target->check();
}

EntRep* EntScnRep::makeEntRep(const EntScnRep* placed)
{
    auto* source = dynamic_cast<const EntRep*>(placed);
    auto* copy = new EntRep(static_cast<const EntRep*>(nullptr));
    if (copy->ownsPlacement)
        delete copy->placement;
    copy->placement = nullptr;
    copy->ownsPlacement = 0;
    if (source)
        source->copyInstance(copy);
    copy->instanceMode = 2;
    copy->instanceHook();
    copy->place().setRuntimeCopy(1);
    return copy;
}

void EntRep::copySelections(ObjList& sourceList, int mode, ObjList& targetList, EntRep* target) const
{
    targetList.clear(0);
    for (int i = 0; i < sourceList.count; ++i) {
        auto* ref = dynamic_cast<BhvRep*>(sourceList.items[i]);
        // A group copies its members itself.
        if (!ref || ref->group)
            continue;
        // Mode 1112 makes new records; the other mode keeps the ids the run time binds.
        auto* copy = dynamic_cast<BhvRep*>(mode == kAnyKind ? ref->clone() : ref->cloneShared());
        if (!copy)
            continue;
        copy->setEntity(target);
        appendWithSubBehaviors(targetList, copy);
    }
    if (mode == kAnyKind)
        for (int i = 0; i < targetList.count; ++i)
            targetList.items[i]->assignId();
    KArray<BaseObj> temp;
    for (int i = 0; i < targetList.count; ++i)
        if (targetList.items[i])
            temp.add(targetList.items[i]);
    for (int i = 0; i < temp.count; ++i)
        temp.items[i]->reconnectArrow(&temp);
    temp.clear(0);
}

void appendWithSubBehaviors(ObjList& list, BaseBhv* ref)
{
    if (!ref || !list.add(ref, 1))
        return;
    for (int i = 0; i < ref->memberCount(); ++i)
        appendWithSubBehaviors(list, ref->member(i));
}

void EntRep::relink()
{
    EntScnRep::relink();
    if (kind == kCatalogKind)
        setSourceName(name);
    forEachSelection(*this, [this](BhvRep* ref) { ref->linkInEntity(this); });
    check();
    forEachSelection(*this, [](BhvRep* ref) { ref->resolveIds(); });
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt})
        keepSelectionGroupsSound(*list);
    for (ObjList* list : {&slct_logk, &slct_know})
        for (int i = 0; i < list->count; ++i)
            if (auto* ref = dynamic_cast<BhvRep*>(list->items[i])) {
                ref->setStatus(11);
                ref->updateLabels();
            }
    for (ObjList* list : {&slct_modl, &slct_bhvt})
        for (int i = 0; i < list->count; ++i)
            if (auto* ref = dynamic_cast<BhvRep*>(list->items[i]))
                ref->updateLabels();
    place().setId(id);
    objListRelink(labl_logk);
    objListRelink(labl_know);
    objListRelink(labl_modl);
    objListRelink(labl_bhvt);
    setSymbolById(symbolKind, symbolId, 0);
    char* path = copyOrNull(iconPath);
    setIcon(path, 0);
    free(path);
    if (iconImage && iconScale == 0.0f)
        iconScale = 1.0f;
}

int EntRep::check()
{
    forEachSelection(*this, [](BhvRep* ref) { ref->check(); });
    if (plan)
        for (int i = 0; i < plan->points.count; ++i)
            if (plan->points.items[i])
                plan->points.items[i]->check();
    setStatus(-1);
    return 1;
}

void EntRep::assignId()
{
    Root::assignId();
    forEachSelection(*this, [](BhvRep* ref) { ref->assignId(); });
    EntPlacement& p = place();
    if (p.isUnit())
        for (int i = 0; i < members.count; ++i)
            if (members.items[i])
                members.items[i]->place().setUnitId(id);
    if (p.unitId() == 0 || !unit)
        p.setUnitId(0);
    objListAssignIds(labl_logk);
    objListAssignIds(labl_know);
    objListAssignIds(labl_modl);
    objListAssignIds(labl_bhvt);
    if (plan)
        plan->renumber();
}

void EntRep::refresh()
{
    forEachSelection(*this, [](BhvRep* ref) { ref->refresh(); });
}

Base* EntRep::forget(Base* record)
{
    if (!record)
        return nullptr;
    forEachSelection(*this, [record](BhvRep* ref) { ref->forget(record); });
    if (lookupResult && static_cast<Base*>(lookupResult) == record)
        clearLookup();
    EntScnRep::forget(record);
    return nullptr;
}

void EntRep::forgetRoutine(const RoutineRep* routine)
{
    if (plan && routine)
        plan->removeRoutine(routine);
}

void EntRep::dropImage()
{
    if (iconImage && iconImage->reserved1 == 0)
        delete iconImage;
    iconImage = nullptr;
}

void EntRep::deleteSelections()
{
    forEachSelection(*this, [](BhvRep* ref) {
        // Groups and their members go together: no link may outlive its record.
        ref->group = nullptr;
        ref->members.reset();
    });
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt}) {
        for (int i = 0; i < list->count; ++i) {
            BaseObj* ref = list->items[i];
            list->items[i] = nullptr;
            if (ref) {
                ref->clear();
                delete ref;
            }
        }
        list->clear(0);
    }
    for (ObjList* list : {&labl_logk, &labl_know, &labl_modl, &labl_bhvt})
        list->clear(0);
    members.clear(0);
    memberNames.clear(2);
    free(firstName);
    firstName = nullptr;
    free(iconPath);
    iconPath = nullptr;
    free(modelRef1.path);
    modelRef1.path = nullptr;
    free(modelRef2.path);
    modelRef2.path = nullptr;
    dropImage();
    resetIcon();
    group_logk = group_know = group_modl = group_bhvt = nullptr;
    clearLookup();
}

void EntRep::clear()
{
    if (deleted)
        return;
    deleteSelections();
    events.clear();
    facts.clear();
    code1.releaseText();
    code2.releaseText();
    codePair.clear();
    codePair.setCallbacks(nullptr, nullptr);
    orders.clear();
    EntScnRep::clear();
    labelStyle.releaseFont();
}

BaseObj* EntRep::findByKindId(int wantedKind, int wantedId)
{
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt})
        for (int i = 0; i < list->count; ++i)
            if (list->items[i])
                if (BaseObj* hit = list->items[i]->findByKindId(wantedKind, wantedId))
                    return hit;
    for (ObjList* list : {&labl_logk, &labl_know, &labl_modl, &labl_bhvt})
        if (BaseObj* hit = objListFindByKindId(*list, wantedKind, wantedId))
            return hit;
    return nullptr;
}

BaseObj* EntRep::findById(int wantedId)
{
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt})
        for (int i = 0; i < list->count; ++i)
            if (list->items[i])
                if (BaseObj* hit = list->items[i]->findById(wantedId))
                    return hit;
    for (ObjList* list : {&labl_logk, &labl_know, &labl_modl, &labl_bhvt})
        if (BaseObj* hit = objListFindById(*list, wantedId))
            return hit;
    return nullptr;
}

void EntRep::collectRefsTo(int defKind, BaseObj* def, KArray<BaseObj>& list)
{
    ObjList* from = nullptr;
    switch (defKind) {
    case 1: from = &slct_logk; break;
    case 28: from = &slct_know; break;
    case 137: from = &slct_bhvt; break;
    case 18:
    case 40: from = &slct_modl; break;
    default: return;
    }
    for (int i = 0; i < from->count; ++i) {
        auto* ref = static_cast<BhvRep*>(from->items[i]);
        if (ref && ref->definition == def)
            list.add(ref, 1);
    }
}

void EntRep::keepValues()
{
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt})
        objListKeepValues(*list);
    if (plan) {
        for (int i = 0; i < plan->points.count; ++i)
            if (plan->points.items[i])
                plan->points.items[i]->keepValues();
        plan->held = 0;
    }
}

void EntRep::resetValues()
{
    for (ObjList* list : {&slct_logk, &slct_know, &slct_modl, &slct_bhvt})
        objListClearValues(*list);
    if (plan)
        for (int i = 0; i < plan->points.count; ++i)
            if (plan->points.items[i])
                plan->points.items[i]->resetValues();
    if (trail)
        trail->clearPoints();
}

void EntRep::bindClasses()
{
    forEachSelection(*this, [](BhvRep* ref) { ref->bindClass(ref->kind); });
}

void EntRep::selectionHook(int value)
{
    forEachSelection(*this, [value](BhvRep* ref) { ref->bindClass(value); });
}

void EntRep::resetIcon()
{
    symbolId = 0;
    symbolKind = 1;
    symbolParam = 0;
    iconWord1 = 0;
    iconWord2 = 0;
    iconScale = 1.0f;
    iconPath = nullptr;
    iconImage = nullptr;
}

void EntRep::resetModelRefs()
{
    modelRef1 = ModelRef{};
    modelRef2 = ModelRef{};
}

static CatalogList* catalogOf(int symbolKind)
{
    Database* db = getDatabase();
    return db ? db->iconCatalog(symbolKind) : nullptr;
}

void EntRep::setSymbolById(int newKind, int newId, int copyStyle)
{
    CatalogList* catalog = catalogOf(newKind);
    symbolId = static_cast<int16_t>(newId);
    if (newId != 0 && catalog) {
        setIcon(nullptr, copyStyle);
        dropImage();
        for (int i = 0; i < catalog->count; ++i) {
            TextureRef* entry = catalog->items[i];
            if (entry && entry->reserved1 == newId) {
                iconImage = entry;
                if (copyStyle) {
                    iconScale = entry->scale;
                    symbolParam = static_cast<int16_t>(entry->reserved2 & 0xffff);
                }
                break;
            }
        }
    } else if (iconImage && iconImage->reserved1 != 0) {
        iconImage = nullptr;
    }
}

void EntRep::setSymbol(int newKind, const char* text, int copyStyle)
{
    CatalogList* catalog = catalogOf(newKind);
    if (catalog && id != 0) {
        free(iconPath);
        iconPath = nullptr;
        dropImage();
        TextureRef* found = nullptr;
        for (int i = 0; i < catalog->count && !found; ++i)
            if (catalog->items[i] && catalog->items[i]->name && text && strEqual(catalog->items[i]->name, text))
                found = catalog->items[i];
        iconImage = found;
        symbolKind = static_cast<int16_t>(newKind);
        // The entry's own id, so that relinking by id binds the same entry again.
        symbolId = static_cast<int16_t>(found ? found->reserved1 : 0);
        if (found && copyStyle) {
            iconScale = found->scale;
            symbolParam = static_cast<int16_t>(found->reserved2 & 0xffff);
        }
    } else if (iconImage && iconImage->reserved1 != 0) {
        iconImage = nullptr;
    }
}

void EntRep::setIcon(const char* path, int copyStyle)
{
    if (path && (pathHasExtension(path, "tga") || pathHasExtension(path, "png") || pathHasExtension(path, "jpg"))) {
        char* fresh = strDup(path);
        free(iconPath);
        iconPath = fresh;
        dropImage();
        auto* image = new TextureRef;
        image->scale = 1.0f;
        image->setPath(iconPath);
        image->setName(pathBaseName(iconPath));
        iconImage = image;
        if (copyStyle) {
            iconScale = image->scale;
            symbolParam = static_cast<int16_t>(image->reserved2);
        }
        symbolId = 0;
        return;
    }
    free(iconPath);
    iconPath = nullptr;
    if (iconImage && iconImage->reserved1 == 0) {
        delete iconImage;
        iconImage = nullptr;
    }
}

void EntRep::setModelFile(ModelRef& ref, const char* path, float newScale)
{
    static const char* const kAccepted[] = {"tga", "3ds", "flt", "osg", "obj", "ive", "dae", "xml"};
    bool accepted = false;
    for (const char* ext : kAccepted)
        if (path && pathHasExtension(path, ext))
            accepted = true;
    if (accepted) {
        replaceText(ref.path, path);
        if (newScale > 0)
            ref.scale = newScale;
        return;
    }
    free(ref.path);
    ref.path = nullptr;
}

int EntRep::isClass(const char* text) const { return (className && text && strcmp(className, text) == 0) ? 1 : 0; }

int EntRep::matchesExtra(const char* text) const
{
    if (!extraText || !text)
        return 0;
    if (strchr(extraText, ',')) {
        const char* at = strFindWord(text, extraText, 1);
        if (!at)
            at = strFindWord(text, extraText, 0);
        return at ? static_cast<int>(at - extraText) + 1 : 0;
    }
    return strEqual(extraText, text);
}

const char* entQualifiedName(const BaseBhv* ref)
{
    if (!ref)
        return strCat3("", "", "");
    const char* parentName = ref->group ? entQualifiedName(ref->group) : "";
    return strCat3(parentName, "::", ref->name);
}
