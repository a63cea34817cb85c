/*
 * Keeps one knowledge base together: it owns the contexts, text boxes and interface, and stores,
 * copies and edits them. write and read go through the parts in the same order, and read skips
 * those that the given format version lacks. A completed read and a copy end in setOwners, which
 * points the contexts and text boxes back at this record. Deleting an item runs through forget
 * first, which drops links to it; the clearing flag makes forget do nothing while the record
 * empties itself.
 */
#include "logicdefs/KnowRep.h"

#include <cstring>
#include <string>

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/Identifiers.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// Versions that added the parts of the record.
constexpr int kDisabledAbove = 25;
constexpr int kPlaceAbove = 38;
constexpr int kInterfaceAbove = 57;
constexpr int kTextsAbove = 65;
}  // namespace

KnowRep::KnowRep(const char* text) : BaseObj(kKind, text)
{
    userInterface = std::make_unique<UsrInterface>(this, name);
    knowledge = this;
}

// copyTo runs first and the single fields after it, so id -1 stands at the end and KnowList::add
// will number the copy. owner names the source's list, though the copy joins it only through add.
// A source at 100, 100 gives a copy at 110, 110.
KnowRep::KnowRep(const KnowRep& from) : BaseObj(kKind, from.name)
{
    const_cast<KnowRep&>(from).copyTo(this);
    setDescription(from.description);
    id = -1;
    headerWord = from.headerWord;
    disabled = from.disabled;
    x = from.x + 10;
    y = from.y + 10;
    from.endReaction.copyTo(&endReaction);
    from.contexts.copyTo(contexts);
    for (int i = 0; i < from.texts.count; ++i) {
        auto* text = new TextRep(*from.texts.items[i]);
        if (!texts.add(text))
            delete text;
    }
    owner = from.owner;
    userInterface.reset(from.userInterface ? from.userInterface->clone() : new UsrInterface(this, name));
    userInterface->owner = this;
    setOwners();
}

KnowRep::~KnowRep()
{
    // Set before the parts go, so that a forget call arriving meanwhile returns at once instead of
    // walking lists that are being emptied.
    clearing = 1;
    if (userInterface)
        userInterface->clear(kAnyKind);
    userInterface.reset();
    deleteContents();
}

void KnowRep::deleteContents()
{
    contexts.deleteAll();
    texts.clear(1);
    workList1.removeAll();
    workList2.removeAll();
}

void KnowRep::assignId()
{
    BaseObj::assignId();
    for (int i = 0; i < contexts.count(); ++i)
        contexts.at(i)->assignId();
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->assignId();
    endReaction.assignId();
}

void KnowRep::clear()
{
    if (winWord)
        return;
    clearing = 1;
    deleteContents();
    BaseObj::clear();
    // Unlike in the destructor, the record lives on and must answer forget again.
    clearing = 0;
}

void KnowRep::write(FILE* file)
{
    dbWriteNumbers(file, {headerWord, disabled});
    dbWriteNumbers(file, {x, y});
    endReaction.write(file);
    BaseObj::write(file);
    contexts.write(file);
    userInterface->addGroupsOf(this);
    userInterface->save(file);
    // The runtime file keeps no text boxes; the editor's files keep them all.
    if (runtimeFileMode()) {
        // The zero stands in for the count, since readTexts expects one.
        dbWriteNumbers(file, {0});
    } else {
        dbWriteNumbers(file, {texts.count});
        for (int i = 0; i < texts.count; ++i)
            texts.items[i]->write(file);
    }
}

void KnowRep::read(FILE* file, int version)
{
    startRead();
    // Version 25 has one number on this line, version 26 two. For the older form the flag is set
    // to 0, so that no earlier value stays.
    if (version > kDisabledAbove) {
        scanned(dbScan(file, "%d\t%d\n", &headerWord, &disabled) == 2);
    } else {
        scanned(dbScan(file, "%d\n", &headerWord) == 1);
        disabled = 0;
    }
    // Up to version 38 no place is stored, and x and y keep what KnowList::newRecordAt gave them.
    if (version > kPlaceAbove)
        scanned(dbScan(file, "%d\t%d\n", &x, &y) == 2);
    endReaction.read(file, version);
    BaseObj::read(file, version);
    contexts.deleteAll();
    // After a damaged context list the position in the file cannot be relied on, so the remaining
    // parts are not tried.
    if (!scanned(contexts.read(file, version) != 0))
        return;
    if (version > kInterfaceAbove)
        userInterface->load(file, version);
    if (version > kTextsAbove)
        readTexts(file, version);
    userInterface->setName(name);
    setOwners();
}

void KnowRep::readTexts(FILE* file, int version)
{
    texts.clear(1);
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        if (!scanned(!feof(file) && !ferror(file)))
            return;
        auto* text = new TextRep(0, 0);
        const long before = ftell(file);
        text->read(file, version);
        // A box that took nothing from the file would otherwise repeat up to n times; it counts as
        // damage and ends the loop.
        if (!scanned(streamMovedOn(file, before) && !ferror(file))) {
            delete text;
            return;
        }
        if (!texts.add(text))
            delete text;
    }
}

int KnowRep::rename(const char* text, int checkUnique)
{
    // The interface follows first, while name still holds the old name that renameGroup needs;
    // Base::rename comes last.
    const char* filtered = makeIdentifier(text ? text : "", nullptr);
    const std::string fresh = filtered ? filtered : "";
    if (!fresh.empty() && fresh != name)
        userInterface->renameGroup(name, fresh.c_str());
    else
        userInterface->setName(text);
    return Base::rename(text, checkUnique);
}

void KnowRep::relink()
{
    BaseObj::relink();
    for (int i = 0; i < contexts.count(); ++i)
        contexts.at(i)->relink();
    contexts.sort();
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->relink();
}

void KnowRep::refresh()
{
    userInterface->owner = this;
    userInterface->removeDuplicates();
    userInterface->fillLabels(this);
}

Base* KnowRep::forget(Base* record)
{
    if (clearing || !record)
        return nullptr;
    BaseObj::forget(record);
    knowledge = this;  // a record is always its own knowledge owner
    for (int i = 0; i < contexts.count(); ++i)
        contexts.at(i)->forget(record);
    if (auto* object = dynamic_cast<BaseObj*>(record)) {
        // Keeps a list handed out by getAll from pointing at a record about to go; the 0 removes
        // the entry without deleting the record.
        workList1.remove(object, 0);
        workList2.remove(object, 0);
    }
    return nullptr;
}

BaseObj* KnowRep::findByName(int wantedKind, const char* wantedName)
{
    if (!wantedName)
        return nullptr;
    if (wantedKind == CntxtRep::kKind)
        return contexts.find(wantedName);
    if (wantedKind == kTextKind)
        for (int i = 0; i < texts.count; ++i)
            if (strcmp(texts.items[i]->name, wantedName) == 0)
                return texts.items[i];
    return nullptr;
}

BaseObj* KnowRep::findByKindId(int wantedKind, int wanted)
{
    for (int i = 0; i < contexts.count(); ++i)
        if (BaseObj* hit = contexts.at(i)->findByKindId(wantedKind, wanted))
            return hit;
    for (int i = 0; i < texts.count; ++i)
        if (BaseObj* hit = texts.items[i]->findByKindId(wantedKind, wanted))
            return hit;
    return nullptr;
}

void KnowRep::deleteItem(BaseObj* item)
{
    if (!item)
        return;
    // Must come first: forget works on the item itself, which the cases below may delete.
    forget(item);
    switch (item->kind) {
    case CntxtRep::kKind:
        if (auto* context = dynamic_cast<CntxtRep*>(item))
            contexts.remove(context);
        break;
    case kTextKind:
        if (auto* text = dynamic_cast<TextRep*>(item); text && texts.contains(text))
            texts.remove(text, 1);
        break;
    case 2:
    case 3:
        // A point is deleted through the node that holds it, and only while that node still has
        // this very point under its kind.
        if (auto* point = dynamic_cast<PointRep*>(item))
            if (BaseObj* node = point->owner; node && node->getPoint(item->kind) == item)
                node->deletePoint(item->kind);
        break;
    default: break;
    }
}

BaseObj* KnowRep::insertItem(BaseObj* item)
{
    if (!item)
        return nullptr;
    if (auto* context = dynamic_cast<CntxtRep*>(item); context && item->kind == CntxtRep::kKind) {
        context->setKnowledge(this);
        return contexts.add(context);
    }
    if (auto* text = dynamic_cast<TextRep*>(item); text && item->kind == kTextKind) {
        text->setKnowledge(this);
        // A box already present is answered without a second entry. After a failed add the caller
        // still owns the box, whereas newItem deletes the one it made.
        if (!texts.contains(text) && !texts.add(text))
            return nullptr;
        return text;
    }
    return nullptr;
}

BaseObj* KnowRep::newItem(int wantedKind, int px, int py, const char* newName)
{
    if (wantedKind == CntxtRep::kKind)
        return contexts.addNew(this, px, py, newName);
    if (wantedKind == kTextKind) {
        auto* text = new TextRep(px, py);
        text->setKnowledge(this);
        if (!texts.add(text)) {
            delete text;
            return nullptr;
        }
        return text;
    }
    return nullptr;
}

int KnowRep::count(int wantedKind) const
{
    switch (wantedKind) {
    case CntxtRep::kKind: return contexts.count();
    case kTextKind: return texts.count;
    case kAnyKind: return contexts.count() + texts.count;
    default: return 0;
    }
}

KArray<BaseObj>* KnowRep::getAll(int wantedKind)
{
    // Each call refills the same list, so an earlier result changes under its holder. deleteItem
    // also takes the item out of it through forget, so a walk that deletes sees the list get
    // shorter. An unknown kind gives an empty list, not null.
    workList1.removeAll();
    if (wantedKind == CntxtRep::kKind || wantedKind == kAnyKind)
        for (int i = 0; i < contexts.count(); ++i)
            workList1.add(contexts.at(i));
    if (wantedKind == kTextKind || wantedKind == kAnyKind)
        for (int i = 0; i < texts.count; ++i)
            workList1.add(texts.items[i]);
    objListSortByName(workList1);
    return &workList1;
}

void KnowRep::setOwners()
{
    knowledge = this;
    contexts.setKnowledge(this);
    for (int i = 0; i < texts.count; ++i)
        texts.items[i]->setKnowledge(this);
}
