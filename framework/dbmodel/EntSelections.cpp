// Editing and querying the four selection lists of an entity definition.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/DModRep.h"
#include "dbmodel/EntBhvTRep.h"
#include "dbmodel/EntKnowRep.h"
#include "dbmodel/EntLogkRep.h"
#include "dbmodel/EntModlRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PointRep.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSplit.h"

namespace {

// The first free "%s%d" of the name's stem and trailing number against the list,
// trying at most tries candidates; null when every one is taken.
const char* firstFreeName(const ObjList& list, const char* text, int tries)
{
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    char stem[96];
    // The stem is cut to 95 characters, so with the longest long long after it the name still fits
    // the 128 bytes of candidate. A text without a split-off head serves as the stem whole.
    snprintf(stem, sizeof stem, "%s", head ? head : text);
    long long counter = number ? strNumberValue(number) : 1;
    char candidate[128];
    for (int i = 0; i < tries; ++i) {
        // The counter steps before the first try, so the text's own number is never offered:
        // "Move3" gives "Move4", then "Move5", while "Move", which counts from 1, gives "Move2".
        ++counter;
        snprintf(candidate, sizeof candidate, "%s%lld", stem, counter);
        if (!objListFindByName(list, kAnyKind, candidate))
            return strGetNew(static_cast<int>(strlen(candidate)), candidate);
    }
    return nullptr;
}

}  // namespace

// Hands out the list itself, so callers edit the entity through it. Null marks a kind without a
// selection list, which findBehavior relies on to go on to the labels.
ObjList* EntRep::selectionsOfKind(int refKind)
{
    switch (refKind) {
    case kEntLogkKind: return &slct_logk;
    case kEntKnowKind: return &slct_know;
    case kEntModlKind: return &slct_modl;
    case kEntBhvTKind: return &slct_bhvt;
    default: return nullptr;
    }
}

// The new selection knows its entity but lies in no list yet; the caller has to add it, as
// addFlowSelection does.
BhvRep* EntRep::newSelection(int refKind)
{
    switch (refKind) {
    case kEntLogkKind: return new EntLogkRep(this);
    case kEntKnowKind: return new EntKnowRep(this);
    case kEntModlKind: return new EntModlRep(this);
    case kEntBhvTKind: return new EntBhvTRep(this);
    default: return nullptr;
    }
}

// Pairs the same kinds with the same classes as newSelection, but the ForRead tag picks the
// constructor meant for a record about to be read. A new kind needs a case in both switches and in
// selectionsOfKind.
BhvRep* EntRep::newSelectionToRead(int refKind)
{
    switch (refKind) {
    case kEntLogkKind: return new EntLogkRep(this, BaseBhv::ForRead{});
    case kEntKnowKind: return new EntKnowRep(this, BaseBhv::ForRead{});
    case kEntModlKind: return new EntModlRep(this, BaseBhv::ForRead{});
    case kEntBhvTKind: return new EntBhvTRep(this, BaseBhv::ForRead{});
    default: return nullptr;
    }
}

// Callers pass the list's count as n. Since n names can block at most n of the n + 1 different
// candidates, one of them is free; text itself is only the fallback. An empty text leaves the name
// as it was.
void EntRep::nameUniquely(BhvRep* ref, const ObjList& list, const char* text, int n)
{
    if (!text || !*text)
        return;
    const char* fresh = firstFreeName(list, text, n + 1);
    ref->rename(fresh ? fresh : text, 0);
}

// Only works out a name and changes no record. The text comes back unchanged when it is empty or
// the kind has no list; otherwise the result carries a number even if the plain text is free.
const char* EntRep::uniqueSelectionName(const char* text, int refKind)
{
    if (!text || !*text)
        return text;
    ObjList* list = selectionsOfKind(refKind);
    if (!list)
        return text;
    const char* fresh = firstFreeName(*list, text, list->count + 1);
    return fresh ? fresh : text;
}

// Shared by the four add methods. The selection enters the list before it is attached and named,
// so the count passed to nameUniquely already includes it. Group may be null, and the caller gets
// a selection that the entity already lists.
BhvRep* EntRep::addFlowSelection(ObjList& list, BhvRep* group, int refKind, BaseObj* def, int withEntry, int dx, int dy)
{
    BhvRep* ref = newSelection(refKind);
    list.add(ref, 1);
    if (ref->id == -1)
        ref->assignId();
    // A name that another selection of the list has already is numbered from the
    // definition's name.
    if (ref->attachTo(def))
        nameUniquely(ref, list, def ? def->name : nullptr, list.count);
    if (refKind == kEntModlKind && def)
        ref->colour = def->colour;
    // The shift comes before the entry point is made, because the entry is placed from the
    // selection's anchor and would otherwise stay behind at the unshifted spot.
    ref->x += dx;
    ref->y += dy;
    // The first selection of a list gets an entry point even when none was asked for; model
    // selections never get one.
    if (refKind != kEntModlKind && (withEntry || (list.count > 0 && list.items[0] == ref))) {
        Point2i anchor;
        ref->getAnchor(2, &anchor);
        // The entry sits up and to the left of anchor 2: an anchor at (100, 200) puts it at (95,
        // 160).
        auto* entry = new PointRep(anchor.x - 5, anchor.y - 40, 2, ref);
        entry->anchor = 2;
        entry->setScenario(ref->scenario);
        // A refused entry point still belongs to this method, so it is deleted here.
        if (!ref->attachPoint(entry))
            delete entry;
    }
    check();
    if (group)
        group->add(ref);
    return ref;
}

BhvRep* EntRep::addLogic(BaseObj* def, int withEntry, int dx, int dy)
{
    return addFlowSelection(slct_logk, group_logk, kEntLogkKind, def, withEntry, dx, dy);
}

BhvRep* EntRep::addKnowledge(BaseObj* def, int withEntry, int dx, int dy)
{
    return addFlowSelection(slct_know, group_know, kEntKnowKind, def, withEntry, dx, dy);
}

BhvRep* EntRep::addBehaviorTree(BaseObj* def, int withEntry, int dx, int dy)
{
    return addFlowSelection(slct_bhvt, group_bhvt, kEntBhvTKind, def, withEntry, dx, dy);
}

BhvRep* EntRep::addModel(BaseObj* def, int dx, int dy)
{
    return addFlowSelection(slct_modl, group_modl, kEntModlKind, def, 0, dx, dy);
}

// Takes in an existing selection together with its members. One that fits none of the four kinds
// still gets this entity and an id and is returned, but goes into no list or group.
BhvRep* EntRep::addSelection(BhvRep* ref)
{
    if (!ref)
        return nullptr;
    ref->setEntity(this);
    if (ref->id == -1)
        ref->assignId();
    BhvRep* groups[] = {group_logk, group_know, group_modl, group_bhvt};
    const int kinds[] = {kEntLogkKind, kEntKnowKind, kEntModlKind, kEntBhvTKind};
    for (int k = 0; k < 4; ++k) {
        // The definition's kind counts as well as the selection's own, and bindClass is then
        // called with the kind that matched.
        const bool passes = ref->kind == kinds[k] || (ref->definition && ref->definition->kind == kinds[k]);
        if (!passes)
            continue;
        ObjList& list = *selectionsOfKind(kinds[k]);
        ref->bindClass(kinds[k]);
        // This runs before the list takes the selection, so a hit is normally another record; the
        // test against ref covers one that is already listed, which must not be renumbered because
        // of itself.
        if (BaseObj* same = objListFindByName(list, kAnyKind, ref->name); same && same != ref) {
            // The copy keeps the source text apart from ref->name, which nameUniquely is about to
            // change through rename.
            char* own = strDup(ref->name);
            nameUniquely(ref, list, own, list.count);
            free(own);
        }
        if (groups[k])
            groups[k]->add(ref);
        list.add(ref, 1);
    }
    // Members are gathered first, so the recursive calls, which put them into lists and groups,
    // cannot disturb the walk over ref's own members.
    KArray<BhvRep> subs;
    for (int i = 0; i < ref->memberCount(); ++i)
        if (auto* sub = dynamic_cast<BhvRep*>(ref->member(i)))
            subs.add(sub);
    for (int i = 0; i < subs.count; ++i)
        addSelection(subs.items[i]);
    check();
    return ref;
}

// With remove set, each selection of def leaves the list; otherwise it stays there without a
// definition. A null def matches the selections that have none. The result is that of check, not a
// count of removals.
int EntRep::removeRefsOf(ObjList& list, BaseObj* def, int remove)
{
    // findModelPart keeps a plain pointer to the definition it found last, so that is cleared
    // before selections change.
    clearLookup();
    for (int i = 0; i < list.count;) {
        auto* ref = static_cast<BhvRep*>(list.items[i]);
        if (!ref || ref->definition != def) {
            ++i;
            continue;
        }
        // The index stays put after a removal because the next item moves into the gap: with
        // matches at 0 and 1, removing the first brings the second to 0, and stepping on would
        // skip it.
        if (remove) {
            forget(ref);
            objListRemoveAt(list, i, 1);
            continue;
        }
        ref->attachTo(nullptr);
        ++i;
    }
    return check();
}

int EntRep::removeLogicsOf(BaseObj* def, int remove) { return removeRefsOf(slct_logk, def, remove); }
int EntRep::removeKnowledgeOf(BaseObj* def, int remove) { return removeRefsOf(slct_know, def, remove); }
int EntRep::removeTreesOf(BaseObj* def, int remove) { return removeRefsOf(slct_bhvt, def, remove); }
int EntRep::removeModelsOf(BaseObj* def, int remove) { return removeRefsOf(slct_modl, def, remove); }

// Applies removeModelsOf to each component and data model of the given model, not to the model
// itself. A record that is not a ModelRep is ignored.
void EntRep::removeModelsOfItems(BaseObj* modelRecord, int remove)
{
    auto* model = dynamic_cast<ModelRep*>(modelRecord);
    if (!model)
        return;
    for (ObjList* parts : {model->components.items(), model->dataModels.items()}) {
        if (!parts)
            continue;
        for (int i = 0; i < parts->count; ++i) {
            removeModelsOf(parts->items[i], remove);
            check();
        }
    }
}

// Mode 1 takes the selection out of the list; any other mode only detaches its definition. A null
// or unlisted ref changes nothing, yet check still runs and gives the result.
int EntRep::removeRef(ObjList& list, BhvRep* ref, int mode, bool withEntry)
{
    clearLookup();
    if (!ref || !list.contains(ref))
        return check();
    if (mode == 1) {
        // Both forget calls come before the list removal, since the entry point is reached through
        // ref.
        forget(ref);
        if (withEntry && ref->entryPoint)
            forget(ref->entryPoint);
        objListRemove(list, ref, 1);
    } else {
        ref->attachTo(nullptr);
    }
    return check();
}

int EntRep::removeLogicRef(BhvRep* ref, int mode) { return removeRef(slct_logk, ref, mode, true); }
int EntRep::removeKnowledgeRef(BhvRep* ref, int mode) { return removeRef(slct_know, ref, mode, true); }
int EntRep::removeTreeRef(BhvRep* ref, int mode) { return removeRef(slct_bhvt, ref, mode, true); }
// Model selections pass false because addFlowSelection gives them no entry point.
int EntRep::removeModelRef(BhvRep* ref, int mode) { return removeRef(slct_modl, ref, mode, false); }

// Chooses the list by the selection's own kind alone, unlike addSelection, which also looks at the
// definition's kind.
void EntRep::removeBehavior(BaseObj* record, int mode)
{
    auto* ref = dynamic_cast<BhvRep*>(record);
    if (!ref)
        return;
    switch (ref->kind) {
    case kEntLogkKind: removeLogicRef(ref, mode); break;
    case kEntKnowKind: removeKnowledgeRef(ref, mode); break;
    case kEntModlKind: removeModelRef(ref, mode); break;
    case kEntBhvTKind: removeTreeRef(ref, mode); break;
    default: break;
    }
}

// Stops at the first list that held the label and returns that removal's result; 0 means no list
// had it.
int EntRep::removeLabel(BaseObj* label)
{
    for (ObjList* list : {&labl_logk, &labl_know, &labl_modl, &labl_bhvt})
        if (int removed = objListRemove(*list, label, -1))
            return removed;
    return 0;
}

// Compares by identity, so another definition with the same name does not count;
// listHasDefinitionNamed is the test by name.
int EntRep::listHasDefinition(const ObjList& list, const BaseObj* def)
{
    if (!def)
        return 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && static_cast<const BhvRep*>(list.items[i])->definition == def)
            return 1;
    return 0;
}

int EntRep::listHasDefinitionNamed(const ObjList& list, const char* text)
{
    if (!text)
        return 0;
    for (int i = 0; i < list.count; ++i) {
        const BaseObj* def = list.items[i] ? static_cast<const BhvRep*>(list.items[i])->definition : nullptr;
        if (def && strcmp(def->name, text) == 0)
            return 1;
    }
    return 0;
}

BhvRep* EntRep::findModelRefFor(const BaseObj* def) const
{
    for (int i = 0; i < slct_modl.count; ++i) {
        auto* ref = static_cast<BhvRep*>(slct_modl.items[i]);
        if (ref && def && ref->definition == def)
            return ref;
    }
    return nullptr;
}

// Searches the definitions behind the model selections and returns the definition, not the
// selection. The first fit in list order wins, so without exact an earlier item's other name beats
// a later item's main name.
BaseObj* EntRep::findModelPart(const char* text, int exact, bool dataModel)
{
    if (!text)
        return nullptr;
    if (lookupName && strcmp(lookupName, text) == 0)
        return lookupResult;
    for (int i = 0; i < slct_modl.count; ++i) {
        auto* ref = static_cast<BhvRep*>(slct_modl.items[i]);
        BaseObj* def = ref ? ref->definition : nullptr;
        if (!def)
            continue;
        // A data model is kind 40; a component is any of 18, 105 and 106. Selections of other
        // kinds are passed over even if the name fits.
        const bool kindOk = dataModel ? def->kind == 40 : (def->kind == 18 || def->kind == 105 || def->kind == 106);
        if (!kindOk)
            continue;
        bool match = strcmp(def->name, text) == 0;
        if (!match && !exact) {
            // The item's name list holds the other names it answers to.
            const auto* item = dynamic_cast<const DModRep*>(def);
            match = item && item->hasName(text);
        }
        if (match) {
            char* fresh = strDup(text);
            free(lookupName);
            lookupName = fresh;
            lookupResult = def;
            return def;
        }
    }
    return nullptr;
}

BaseObj* EntRep::findComponent(const char* text, int exact) { return findModelPart(text, exact, false); }
BaseObj* EntRep::findDataModel(const char* text, int exact) { return findModelPart(text, exact, true); }

// Searches one selection list for a selection kind, or all four label lists for kind 71; any other
// kind gives null. Passing a record as except lets a caller look for a match other than that
// record.
BaseObj* EntRep::findBehavior(int wantedKind, const char* text, const char* description, const BaseObj* except)
{
    if (ObjList* list = selectionsOfKind(wantedKind)) {
        for (int i = 0; i < list->count; ++i) {
            auto* ref = dynamic_cast<BhvRep*>(list->items[i]);
            // The hit is whatever matches returns, which need not be ref, so except is compared
            // with the hit.
            BhvRep* hit = ref ? ref->matches(wantedKind, text, description) : nullptr;
            if (hit && hit != except)
                return hit;
        }
        return nullptr;
    }
    if (wantedKind == 71) {
        for (ObjList* list : {&labl_logk, &labl_know, &labl_modl, &labl_bhvt}) {
            BaseObj* hit = objListFindByNameDescr(*list, text, description);
            if (hit && hit != except)
                return hit;
        }
    }
    return nullptr;
}

// Tells whether an arrow of another selection leads to record: the answer is record itself, not
// the arrow's source, or null if none does. Model selections are not searched.
BaseObj* EntRep::findTargetOf(BaseObj* record)
{
    for (ObjList* list : {&slct_logk, &slct_know, &slct_bhvt}) {
        for (int i = 0; i < list->count; ++i) {
            auto* ref = static_cast<BhvRep*>(list->items[i]);
            // The selection's own arrow is left out, so one that points back to itself does not
            // count.
            if (!ref || ref == record || !ref->arrow)
                continue;
            if (ref->arrowTarget() == record)
                return record;
        }
    }
    return nullptr;
}
