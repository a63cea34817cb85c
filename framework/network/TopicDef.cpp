/*
 * Keeps the DDS type definitions and passes them, with their folder line, to and from the caller's
 * stream or a side file when a folder is given. Definitions from an editor go through add, which
 * numbers and sorts them and turns unions away. Reading and copying append records directly,
 * unions included, so link has to follow to relink them and restore the name order.
 */
#include "network/TopicDef.h"

#include "dbmodel/RecordWord.h"
#include "network/ListSideFile.h"

namespace {
constexpr int kListKind = 145;
// The folder line came with this version.
constexpr int kFoldersFrom = 525;
}  // namespace

TopicDef::TopicDef() : Root(kListKind, nullptr)
{
    setNameRaw("DDS-DEF", 0);
    folders.setOwner(this, "folders");
    defs.mode = 1;
}

TopicDef::~TopicDef() { clear(); }

TopicStruct* TopicDef::add(TopicStruct* def)
{
    if (!def)
        return nullptr;
    // The number and the owner are set before the union test, so a refused union goes back to its
    // caller already numbered and pointing at this list.
    if (def->id == -1)
        def->assignId();
    def->list = this;
    def->check();
    // No union is kept among the definitions an editor adds.
    if (def->subKind == TopicStruct::kUnion)
        return nullptr;
    defs.add(def, 1);
    objListSortByName(defs);
    return def;
}

TopicStruct* TopicDef::addNew(int x, int y, const char* wanted)
{
    TopicStruct* def = add(new TopicStruct(x, y, wanted));
    // The new record has sub-kind 0, so the union test in add lets it through; the membership test
    // covers an array that did not take it.
    if (!def || !defs.contains(def)) {
        delete def;
        return nullptr;
    }
    return def;
}

Base* TopicDef::findByName(int wantedKind, const char* wanted)
{
    if (BaseObj* hit = objListFindByName(defs, wantedKind, wanted))
        return hit;
    return wantedKind == kFolderKind ? folders.findByName(wantedKind, wanted) : nullptr;
}

Base* TopicDef::findByKindId(int wantedKind, int wanted)
{
    if (BaseObj* hit = objListFindByKindId(defs, wantedKind, wanted))
        return hit;
    return wantedKind == kFolderKind ? folders.findByKindId(wantedKind, wanted) : nullptr;
}

int TopicDef::rename(const char* oldName, const char* newName)
{
    // Asking for the name a definition already has answers 0 as well, since find meets that same
    // definition.
    if (find(newName))
        return 0;
    if (BaseObj* def = find(oldName))
        def->rename(newName, 0);
    return 1;
}

int TopicDef::remove(BaseObj* record)
{
    // A record from elsewhere is left alone and not deleted.
    if (!record || !defs.contains(record))
        return 0;
    objListRemove(defs, record, 1);
    return 1;
}

void TopicDef::link()
{
    for (int i = 0; i < defs.count; ++i) {
        at(i)->list = this;
        at(i)->relink();
    }
    folders.resetAll();
    objListSortByName(defs);
}

void TopicDef::copyTo(TopicDef& other) const
{
    copyRootTo(&other);
    // The target must be another list: emptying it first would destroy the source if both were the
    // same.
    other.defs.clear(1);
    for (int i = 0; i < defs.count; ++i) {
        // The copy holds the record part alone, so a TopicType with three fields arrives as a
        // plain TopicStruct of sub-kind 148 without fields. Its id is -1 until link or assignIds
        // runs.
        auto* copy = new TopicStruct(*at(i));
        copy->list = &other;
        other.defs.add(copy);
    }
}

void TopicDef::writeBody(FILE* file)
{
    writeHeader(file);
    fprintf(file, "%d\n", listWord);
    fprintf(file, "%d\n", defs.count);
    for (int i = 0; i < defs.count; ++i)
        at(i)->write(file);
    folders.write(file);
}

int TopicDef::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (fscanf(file, "%d\n", &listWord) != 1)
        return 0;
    int n = 0;
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        // Read as the file holds it: no sort, and a union is listed too.
        auto* def = new TopicStruct(0, 0, "");
        def->list = this;
        const long before = ftell(file);
        def->read(file, version);
        // The record is listed only after it has been read whole. On failure it is deleted, and
        // the definitions read before it stay in the list.
        if (def->readDamaged() || !streamMovedOn(file, before) || !defs.add(def)) {
            delete def;
            return 0;
        }
    }
    // The condition groups as (old version or folder line read) ? 1 : 0. Version 524 answers 1
    // without touching the stream; from 525 on the folder line decides.
    return version < kFoldersFrom || folders.read(file) ? 1 : 0;
}

int TopicDef::readFile(FILE* file, int version, const char* folder)
{
    if (!folder)
        return readBody(file, version);
    // The side stream and its version come in as parameters, so readBody works on the side file
    // and not on the main one.
    return readListSideFile(file, folder, *this, [this](FILE* side, int v) { return readBody(side, v); });
}

void TopicDef::writeFile(FILE* file, const char* folder)
{
    if (!folder) {
        writeBody(file);
        return;
    }
    writeListSideFile(file, folder, *this, "icd.db", TopicStruct::kKind, [this](FILE* side) { writeBody(side); });
}
