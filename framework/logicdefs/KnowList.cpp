/*
 * Holds the knowledge records in one list and moves them between memory and the database files.
 * Reading appends the records in file order with the ids and names stored for them; relinkAll must
 * follow to link and sort them, and postLink after that. New records go through add instead, which
 * numbers, names and sorts at once. The list owns its records and deletes them when they are
 * removed.
 */
#include "logicdefs/KnowList.h"

#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/SideFiles.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "logicdefs/SideFileReport.h"
#include "foundation/DbScan.h"

namespace {
// A new knowledge base lies this far below the lowest one of the view, and never above 150.
constexpr int kNewStep = 100;
constexpr int kNewLowestY = 50;

}  // namespace

KnowList::KnowList() { records.mode = 1; }

KnowList::~KnowList() { deleteAll(); }

BaseObj* KnowList::find(const char* wanted) { return objListFind(records, wanted); }

BaseObj* KnowList::findByKindId(int wantedKind, int wanted)
{
    for (int i = 0; i < records.count; ++i) {
        KnowRep* record = at(i);
        if (wantedKind == KnowRep::kKind && record->id == wanted)
            return record;
        if (BaseObj* hit = record->findByKindId(wantedKind, wanted))
            return hit;
    }
    return nullptr;
}

int KnowList::taken(const char* candidate, const KnowRep* except) const
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i] != except && strcmp(records.items[i]->name, candidate) == 0)
            return 1;
    return 0;
}

// Tries the record's own name, then makeUniqueName's proposal, then a name from the id, and last
// the name with the id appended: with id 12 a record Base ends as Know_12, or as Base_12 if
// Know_12 is taken. The answer may be the record's own buffer or scratch memory, so copy it before
// renaming.
const char* KnowList::uniqueName(const KnowRep* record)
{
    if (!record)
        return nullptr;
    if (*record->name && !taken(record->name, record))
        return record->name;
    const char* next = makeUniqueName(record->name, nullptr);
    if (next && *next && !taken(next, record))
        return next;
    char* numbered = strGetNew(32);
    snprintf(numbered, 32, "Know_%d", record->id);
    if (!taken(numbered, record))
        return numbered;
    const size_t size = strlen(record->name) + 16;
    char* suffixed = strGetNew(static_cast<int>(size));
    snprintf(suffixed, size, "%s_%d", record->name, record->id);
    return suffixed;
}

KnowRep* KnowList::add(KnowRep* record)
{
    if (!record)
        return nullptr;
    // Must come before the naming, which may build on the id. The qualified call skips
    // KnowRep::assignId, so the contexts, text boxes and reaction keep their ids.
    if (record->id < 0)
        record->Root::assignId();
    const std::string wanted = uniqueName(record);
    if (wanted != record->name)
        record->rename(wanted.c_str(), 0);
    record->owner = this;
    // A record already listed is not entered twice, only sorted again. After a failed add the
    // caller still owns the record.
    if (!records.contains(record) && !records.add(record))
        return nullptr;
    objListSortByName(records);
    return record;
}

KnowRep* KnowList::addNew(const char* wanted)
{
    // The search starts at 50, so an empty list puts the first record at y 150; with records at
    // 100 and 230 the next goes to 330.
    int lowest = kNewLowestY;
    for (int i = 0; i < records.count; ++i)
        if (at(i)->y > lowest)
            lowest = at(i)->y;
    auto* record = new KnowRep(wanted);
    record->y = lowest + kNewStep;
    if (!add(record)) {
        delete record;
        return nullptr;
    }
    return record;
}

int KnowList::rename(const char* oldName, const char* newName)
{
    // The record's own present name counts as taken too, so renaming to the same name answers 0.
    if (!newName || find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->rename(newName, 0);
    objListSortByName(records);
    return 1;
}

int KnowList::remove(KnowRep* record)
{
    if (!record || !records.contains(record))
        return 0;
    records.remove(record, 1);
    return 1;
}

void KnowList::deleteAll() { records.clear(1); }

int KnowList::read(FILE* file, int version, const char* folder)
{
    deleteAll();
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        KnowRep* record = folder ? readSideFile(file, folder, i) : readInline(file, version, i);
        if (!record)
            return 0;
        // Goes straight into the array, past KnowList::add, so ids and names stay as read and
        // nothing is sorted yet.
        if (!records.add(record))
            delete record;
    }
    return 1;
}

KnowRep* KnowList::newRecordAt(int index, const char* name)
{
    auto* record = new KnowRep(name);
    record->x = 100;
    record->y = 100 + 50 * index;
    record->owner = this;
    return record;
}

KnowRep* KnowList::readInline(FILE* file, int version, int index)
{
    KnowRep* record = newRecordAt(index);
    const long before = ftell(file);
    record->read(file, version);
    if (record->readDamaged() || ferror(file) || !streamMovedOn(file, before)) {
        delete record;
        return nullptr;
    }
    return record;
}

KnowRep* KnowList::readSideFile(FILE* file, const char* folder, int index)
{
    const std::string token = dbReadToken(file);
    // An empty token alone is an empty name, which is kept; together with the end of the file or
    // an error it is damage.
    if (token.empty() && (feof(file) || ferror(file)))
        return nullptr;
    // Named as the database file names it, as a record whose side file is missing is kept (a
    // side file that reads gives the record its own name): named at its making, the name is
    // copied once.
    KnowRep* record = newRecordAt(index, token.c_str());
    FILE* side =
        plainSideName(token) ? record->openFile("r", folder, kKnowledgeSideFile.extension, token.c_str()) : nullptr;
    if (!side) {
        // Kept under the name the database file gives it, so the list still shows it.
        reportUnopenedSideFile("Cannot open knowledge file <%s>!!\n", *record, folder, token,
                               kKnowledgeSideFile.extension);
        // A record made without a name takes its kind's: an empty one is set as it stands.
        if (token.empty()) {
            record->setNameRaw("", 1);
            record->userInterface->setName(record->name);
        }
        return record;
    }
    int kindCode = 0;
    int sideVersion = 0;
    // The side file is read by its own version, not by the database file's, and one above
    // kDbFormatVersion is refused.
    bool ok =
        dbScan(side, "%d\t%d\n", &kindCode, &sideVersion) == 2 && sideVersion >= 0 && sideVersion <= kDbFormatVersion;
    if (ok) {
        record->read(side, sideVersion);
        ok = !record->readDamaged() && !ferror(side);
    }
    fclose(side);
    // Null here makes read give up the rest of the section, while a side file that did not open
    // costs only a message.
    if (!ok) {
        // Nothing of a damaged side file is kept, so a save cannot replace it.
        reportSideFile("Cannot read knowledge file <%s>!!\n",
                       sideFilePath(folder, token, kKnowledgeSideFile.extension));
        delete record;
        return nullptr;
    }
    return record;
}

int KnowList::write(FILE* file, const char* folder)
{
    int unwritten = 0;
    dbWriteNumbers(file, {records.count});
    for (int i = 0; i < records.count; ++i) {
        KnowRep* record = at(i);
        if (!folder) {
            record->write(file);
            continue;
        }
        // The name goes out even when its side file fails, so the number of names agrees with the
        // count written first.
        dbWriteToken(file, record->name);
        if (!plainSideName(record->name) ||
            !record->writeSideFile(folder, kKnowledgeSideFile.extension, kKnowledgeSideFile.kindCode)) {
            reportSideFile("Cannot write knowledge file <%s>!!\n",
                           sideFilePath(folder, record->name, kKnowledgeSideFile.extension));
            ++unwritten;
        }
    }
    return unwritten;
}

void KnowList::relinkAll()
{
    for (int i = 0; i < records.count; ++i)
        at(i)->relink();
    // Reading appended the records in file order; this brings them into name order.
    objListSortByName(records);
}

void KnowList::postLink()
{
    for (int i = 0; i < records.count; ++i)
        at(i)->refresh();
}
