/*
 * Implements a model as a container of five typed sub-lists and a separate list of text boxes.
 * Most operations walk the sub-lists through searchOrder or pick one with listOfKind, and text
 * boxes, which have no sub-list, are handled apart. Loading and copying both finish with
 * bindRecords, which points the records back at this model. The clearing flag makes forget return
 * early while the contents are being torn down. The naming methods build on findByName, so they
 * see text boxes as well as sub-list records.
 */
#include "dbmodel/ModelRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/ModelList.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/TextRep.h"
#include "foundation/DbScan.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSplit.h"

namespace {
constexpr int kModelKind = 38;
constexpr int kTextKind = 71;

// Lists shared by every model: each call of getObjList refills them.
KArray<BaseObj>& keptAllRecords()
{
    static KArray<BaseObj> list;
    return list;
}

KArray<BaseObj>& keptKindRecords()
{
    static KArray<BaseObj> list;
    return list;
}
}  // namespace

ModelRep::ModelRep(const char* text) : BaseObj(kModelKind, text) { bindRecords(); }

ModelRep::ModelRep(ModelRep* source) : BaseObj(kModelKind, nullptr)
{
    bindRecords();
    if (source)
        copyFrom(source);
}

ModelRep::~ModelRep()
{
    // Raised first so that a forget call arriving while the text boxes go does not walk the lists.
    clearing = 1;
    texts.clear(1);
}

ModelItemList* ModelRep::listOfKind(int wantedKind)
{
    // The cast to const selects the other overload; without it this method would call itself.
    return const_cast<ModelItemList*>(static_cast<const ModelRep*>(this)->listOfKind(wantedKind));
}

const ModelItemList* ModelRep::listOfKind(int wantedKind) const
{
    // Text boxes (71) have no case here and give null, so callers that support them test for
    // kTextKind first.
    switch (wantedKind) {
    case 18: return &components;
    case 40: return &dataModels;
    case 46: return &matlabFiles;
    case 105: return &simulinkModels;
    case 106: return &glStudioComponents;
    default: return nullptr;
    }
}

ModelItemList* ModelRep::searchOrder(int i)
{
    return const_cast<ModelItemList*>(static_cast<const ModelRep*>(this)->searchOrder(i));
}

const ModelItemList* ModelRep::searchOrder(int i) const
{
    // Valid indexes are 0 to 4, which the loops in this file rely on when they use the result
    // without a null test. The file format has a different order, so write and read name the lists
    // one by one.
    switch (i) {
    case 0: return &components;
    case 1: return &dataModels;
    case 2: return &glStudioComponents;
    case 3: return &simulinkModels;
    case 4: return &matlabFiles;
    default: return nullptr;
    }
}

void ModelRep::copyFrom(ModelRep* source)
{
    disabled = source->disabled;
    header = source->header;
    // The qualified call copies only the base part. The virtual copyTo would find a ModelRep
    // target and come straight back into copyFrom without end.
    source->BaseObj::copyTo(this);
    for (int i = 0; i < 5; ++i) {
        // The old records go before the source's are cloned, so source must be another model;
        // copying from itself would lose everything.
        searchOrder(i)->deleteAll();
        source->searchOrder(i)->copyTo(searchOrder(i));
    }
    texts.clear(1);
    objListCopyInto(source->texts, texts);
    // The copy is shifted by 10 both ways: a source at 100, 100 gives a copy at 110, 110.
    x = source->x + 10;
    y = source->y + 10;
    // The clones must belong to this model, not to the one they were cloned from.
    bindRecords();
}

void ModelRep::copyTo(BaseObj* targetRecord)
{
    // A target that is not a model receives the base part only.
    auto* target = dynamic_cast<ModelRep*>(targetRecord);
    if (!target) {
        BaseObj::copyTo(targetRecord);
        return;
    }
    // Copying onto itself is skipped because copyFrom empties the target first.
    if (target != this)
        target->copyFrom(this);
}

void ModelRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = 0;
        point->y = 0;
    }
}

void ModelRep::assignId()
{
    Root::assignId();
    // Every record is sent through assignId, whether or not it already has an id; addRecord in the
    // sub-lists is more selective.
    for (int i = 0; i < 5; ++i)
        objListAssignIds(searchOrder(i)->records);
    objListAssignIds(texts);
}

void ModelRep::clear()
{
    if (deleted)
        return;
    // Keeps forget out of the lists while they are being emptied. It is lowered again at the end
    // because the model object itself lives on and can be refilled.
    clearing = 1;
    for (int i = 0; i < 5; ++i) {
        searchOrder(i)->clear();
        searchOrder(i)->deleteAll();
    }
    texts.clear(1);
    BaseObj::clear();
    clearing = 0;
}

void ModelRep::write(FILE* file)
{
    fprintf(file, "%d\n", header);
    fprintf(file, "%d\t%d\n", x, y);
    BaseObj::write(file);
    // This sequence is the file format and must match read: components, data models, text boxes,
    // Matlab files, Simulink models, GL Studio components. No version test is made here, so all
    // six lists are written, empty ones as a count of 0.
    objListWrite(file, components.records);
    objListWrite(file, dataModels.records);
    objListWrite(file, texts);
    objListWrite(file, matlabFiles.records);
    objListWrite(file, simulinkModels.records);
    objListWrite(file, glStudioComponents.records);
}

void ModelRep::read(FILE* file, int version)
{
    // Set before anything is read and lowered only at the end, so each early return leaves the
    // model marked and skips bindRecords.
    damaged = 1;
    if (dbScan(file, "%d\n", &header) != 1)
        return;
    // The parts came in with different versions. A file of version 100 holds the position,
    // components, data models and text boxes, but none of the three later lists; version 185 adds
    // Matlab files and Simulink models, and from 194 the GL Studio components follow too.
    if (version > 38)
        if (dbScan(file, "%d\t%d\n", &x, &y) != 2)
            return;
    BaseObj::read(file, version);
    if (!components.read(file, version) || !dataModels.read(file, version))
        return;
    if (version > 65) {
        texts.clear(1);
        int count = 0;
        if (dbScan(file, "%d\n", &count) != 1)
            return;
        // Text boxes in a model file are read past and dropped.
        for (int i = 0; i < count && !feof(file); ++i) {
            TextRep text(0, 0);
            const long before = ftell(file);
            text.read(file, version);
            text.setModel(this);
            // A text box that consumed nothing ends this loop only; the lists after it are still
            // tried.
            if (!streamMovedOn(file, before))
                break;
        }
    }
    if (version >= 180 && !matlabFiles.read(file, version))
        return;
    if (version > 184 && !simulinkModels.read(file, version))
        return;
    if (version > 193 && !glStudioComponents.read(file, version))
        return;
    damaged = 0;
    bindRecords();
}

void ModelRep::relink()
{
    BaseObj::relink();
    for (int i = 0; i < 5; ++i) {
        objListRelink(searchOrder(i)->records);
        // Sorting comes after relinking, so the lists end up in name order even when the file held
        // them otherwise. Text boxes are relinked but keep their order.
        objListSortByName(searchOrder(i)->records);
    }
    objListRelink(texts);
}

void ModelRep::refresh()
{
    for (int i = 0; i < 5; ++i)
        objListRefresh(searchOrder(i)->records);
}

Base* ModelRep::forget(Base* record)
{
    // During clear or destruction the records are going away anyway, and walking half-emptied
    // lists is avoided.
    if (!record || clearing)
        return nullptr;
    BaseObj::forget(record);
    for (int i = 0; i < 5; ++i)
        objListForget(searchOrder(i)->records, record);
    return nullptr;
}

void ModelRep::bindRecords()
{
    setModel(this);
    for (int i = 0; i < 5; ++i)
        searchOrder(i)->setModelAll(this);
    // Text boxes are in no sub-list, so setModelAll does not reach them.
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->setModel(this);
}

void ModelRep::linkAll(const ModelList* modelList)
{
    for (int i = 0; i < 5; ++i)
        searchOrder(i)->linkAll(modelList);
}

BaseObj* ModelRep::findByName(int wantedKind, const char* wantedName)
{
    if (!wantedName)
        return nullptr;
    if (wantedKind == kTextKind)
        return objListFindByName(texts, kAnyKind, wantedName);
    // The first match wins in search order, with text boxes last: a component and a Matlab file of
    // the same name give the component.
    if (wantedKind == kAnyKind) {
        for (int i = 0; i < 5; ++i)
            if (BaseObj* found = searchOrder(i)->find(wantedName))
                return found;
        return objListFindByName(texts, kAnyKind, wantedName);
    }
    ModelItemList* list = listOfKind(wantedKind);
    return list ? list->find(wantedName) : nullptr;
}

BaseObj* ModelRep::findByKindId(int wantedKind, int wanted)
{
    if (wantedKind == kTextKind)
        return objListFindByKindId(texts, kTextKind, wanted);
    if (wantedKind == kAnyKind) {
        for (int i = 0; i < 5; ++i) {
            ModelItemList* list = searchOrder(i);
            // Each sub-list is asked with its own kind rather than kAnyKind. An id that occurs in
            // two sub-lists resolves to the one earlier in the search order.
            if (BaseObj* found = objListFindByKindId(list->records, list->itemKind, wanted))
                return found;
        }
        return objListFindByKindId(texts, kTextKind, wanted);
    }
    ModelItemList* list = listOfKind(wantedKind);
    return list ? objListFindByKindId(list->records, wantedKind, wanted) : nullptr;
}

int ModelRep::containsRecord(const BaseObj* record) const
{
    // Looks in the five sub-lists only; a text box of this model gives 0.
    for (int i = 0; i < 5; ++i)
        if (searchOrder(i)->contains(record))
            return 1;
    return 0;
}

int ModelRep::recordCount() const
{
    int total = 0;
    for (int i = 0; i < 5; ++i)
        total += searchOrder(i)->records.count;
    return total;
}

int ModelRep::countKind(int wantedKind) const
{
    if (wantedKind == kTextKind)
        return texts.count;
    // recordCount leaves text boxes out, so they are added here: 3 sub-list records and 2 text
    // boxes give 5, while kTextKind alone gives 2.
    if (wantedKind == kAnyKind)
        return recordCount() + texts.count;
    const ModelItemList* list = listOfKind(wantedKind);
    return list ? list->records.count : 0;
}

int ModelRep::countName(int wantedKind, const char* wantedName) const
{
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        const ModelItemList* list = searchOrder(i);
        // With kAnyKind the same name in two sub-lists counts twice. Text boxes are not counted.
        if (wantedKind == kAnyKind || wantedKind == list->itemKind)
            total += objListCountName(list->records, wantedName);
    }
    return total;
}

int ModelRep::countEnabled(int wantedKind) const
{
    int total = 0;
    for (int i = 0; i < 5; ++i)
        total += searchOrder(i)->countEnabled(wantedKind);
    return total;
}

void ModelRep::collectEnabled(KArray<BaseObj>* list) const
{
    for (int i = 0; i < 5; ++i)
        searchOrder(i)->collect(list);
}

int ModelRep::collectReferrers(const BaseObj* record, KArray<BaseObj>* out) const
{
    if (!record || !out)
        return out ? out->count : 0;
    // Only the sub-list of the record's own kind is searched, so a data model is matched against
    // the links of data models. A kind without a sub-list adds nothing.
    const ModelItemList* list = listOfKind(record->kind);
    for (int i = 0; list && i < list->records.count; ++i) {
        DModRep* item = list->at(i);
        if (item->linkedItem == record)
            out->add(item, 1);
    }
    // This is the size of the whole output list, including whatever it held before the call.
    return out->count;
}

KArray<BaseObj>* ModelRep::getObjList()
{
    // The returned list is valid only until the next call on any model, so a caller that needs it
    // longer must copy it. Sorting it leaves the order of the sub-lists untouched.
    KArray<BaseObj>& kept = keptAllRecords();
    kept.removeAll();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < searchOrder(i)->records.count; ++j)
            kept.add(searchOrder(i)->records.items[j]);
    for (int j = 0; j < texts.count; ++j)
        kept.add(texts.items[j]);
    objListSortByName(kept);
    return &kept;
}

KArray<BaseObj>* ModelRep::getObjList(int wantedKind)
{
    if (wantedKind == kAnyKind)
        return getObjList();
    // Kept apart from the list of all records, so a caller can hold one result of each form at the
    // same time. An unknown kind gives an empty list, not null.
    KArray<BaseObj>& kept = keptKindRecords();
    kept.removeAll();
    const ObjList* source = wantedKind == kTextKind ? &texts : nullptr;
    if (ModelItemList* list = listOfKind(wantedKind))
        source = &list->records;
    for (int j = 0; source && j < source->count; ++j)
        kept.add(source->items[j]);
    objListSortByName(kept);
    return &kept;
}

BaseObj* ModelRep::addRecord(BaseObj* record)
{
    if (!record)
        return nullptr;
    if (record->kind == kTextKind)
        return addText(record);
    ModelItemList* list = listOfKind(record->kind);
    return list ? list->add(dynamic_cast<DModRep*>(record)) : nullptr;
}

BaseObj* ModelRep::addNew(int wantedKind, int px, int py, const char* newName)
{
    if (wantedKind == kTextKind) {
        // Text boxes take no name, so newName is not used for them.
        auto* text = new TextRep(px, py);
        text->setModel(this);
        return addText(text);
    }
    ModelItemList* list = listOfKind(wantedKind);
    return list ? list->newItem(this, px, py, newName) : nullptr;
}

BaseObj* ModelRep::addText(BaseObj* text)
{
    if (text)
        texts.add(text, 1);
    return text;
}

void ModelRep::removeRecord(BaseObj* record)
{
    if (!record)
        return;
    if (record->kind == kTextKind) {
        objListRemove(texts, record, 1);
        return;
    }
    if (ModelItemList* list = listOfKind(record->kind))
        list->remove(record);
}

void ModelRep::dropRecords()
{
    for (int i = 0; i < 5; ++i) {
        searchOrder(i)->clear();
        // Unlike clear, this neither calls deleteAll nor touches the text boxes or the base part.
        searchOrder(i)->records.removeAll();
    }
}

int ModelRep::nameTaken(const char* text) { return findByName(kAnyKind, text) != nullptr; }

std::string ModelRep::firstFreeCandidate(const char* text, bool* found)
{
    *found = false;
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    if (!head || !number)
        return text;
    const std::string stem = head;
    // Counting goes on from the number at the end of the text: "Pump7" first tries "Pump8". Text
    // without a number starts from 1, so "Pump" first tries "Pump2".
    long long n = *number ? strNumberValue(number) : 1;
    // One try more than there are sub-list records, so those alone cannot take every candidate.
    // Text boxes also block names without being counted here, which is why found can stay false.
    const int tries = recordCount() + 1;
    for (int i = 0; i < tries; ++i) {
        const std::string candidate = stem + std::to_string(++n);
        if (!nameTaken(candidate.c_str())) {
            *found = true;
            return candidate;
        }
    }
    return text;
}

const char* ModelRep::uniqueName(const BaseObj* record)
{
    if (!record)
        return nullptr;
    // A record that is already in this model finds its own name taken and gets a new one, so ask
    // before adding it.
    if (!nameTaken(record->name))
        return strGetCopy(record->name);
    bool found = false;
    const std::string candidate = firstFreeCandidate(record->name, &found);
    if (found)
        return strGetCopy(candidate.c_str());
    // Last resort when no numbered name was free: the type code with the id, and if that is taken
    // too, the record's name with the id.
    std::string fallback = std::string(objTypeCode(record->kind)) + "_" + std::to_string(record->id);
    if (nameTaken(fallback.c_str()))
        fallback = std::string(record->name) + "_" + std::to_string(record->id);
    return strGetCopy(fallback.c_str());
}

const char* ModelRep::nextName(const char* text)
{
    if (!text)
        return text;
    bool found = false;
    const std::string candidate = firstFreeCandidate(text, &found);
    // When no candidate is free, the caller gets its own pointer back, not a copy.
    return found ? strGetCopy(candidate.c_str()) : text;
}
