/*
 * Holds the definitions of one list, keeps them sorted by name and reads or writes them as one
 * body. The subclass supplies newDef, so adding and loading build the right record type without
 * knowing it. The same body goes inline or into a side file, depending on whether a folder is
 * given. After loading, link restores what the body does not carry: owner pointers, relinked
 * records and name order.
 */
#include "network/InterfaceDefList.h"

#include "dbmodel/RecordWord.h"
#include "network/ListSideFile.h"

InterfaceDefList::InterfaceDefList(int kind_, const char* name_, int foldersFrom_, const char* sideFile_, int sideKind_)
    : Root(kind_, nullptr), foldersFrom(foldersFrom_), sideFile(sideFile_), sideKind(sideKind_)
{
    setNameRaw(name_, 0);
    folders.setOwner(this, "folders");
    defs.mode = 1;
}

InterfaceDefList::~InterfaceDefList() { clear(); }

InterfaceDef* InterfaceDefList::add(InterfaceDef* def)
{
    if (!def)
        return nullptr;
    if (def->id == -1)
        def->assignId();
    def->list = this;
    def->check();
    defs.add(def, 1);
    objListSortByName(defs);
    return def;
}

InterfaceDef* InterfaceDefList::addNew(int x, int y, const char* wanted)
{
    InterfaceDef* def = add(newDef(x, y, wanted));
    // Membership, not the returned pointer, tells whether the list took the record; one it did not
    // take has no owner and is deleted here.
    if (!defs.contains(def)) {
        delete def;
        return nullptr;
    }
    return def;
}

Base* InterfaceDefList::findByName(int wantedKind, const char* wanted)
{
    if (BaseObj* hit = objListFindByName(defs, wantedKind, wanted))
        return hit;
    return wantedKind == kFolderKind ? folders.findByName(wantedKind, wanted) : nullptr;
}

Base* InterfaceDefList::findByKindId(int wantedKind, int wanted)
{
    if (BaseObj* hit = objListFindByKindId(defs, wantedKind, wanted))
        return hit;
    return wantedKind == kFolderKind ? folders.findByKindId(wantedKind, wanted) : nullptr;
}

int InterfaceDefList::rename(const char* oldName, const char* newName)
{
    // A taken name is refused before anything changes, which includes renaming a definition to the
    // name it already has.
    if (find(newName))
        return 0;
    if (BaseObj* def = find(oldName))
        def->rename(newName, 0);
    return 1;
}

int InterfaceDefList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    // The others must drop their references while the record still exists, since the removal may
    // delete it.
    forget(record);
    return objListRemove(defs, record, 1);
}

void InterfaceDefList::link()
{
    for (int i = 0; i < defs.count; ++i)
        at(i)->list = this;
    objListRelink(defs);
    folders.resetAll();
    objListSortByName(defs);
}

void InterfaceDefList::copyTo(InterfaceDefList& other) const
{
    // The target's definitions are deleted first, so other must be a different list.
    other.defs.clear(1);
    for (int i = 0; i < defs.count; ++i) {
        // clone keeps the concrete type and leaves the id at -1 until relink numbers the copy.
        auto* copy = static_cast<InterfaceDef*>(at(i)->clone());
        copy->list = &other;
        other.defs.add(copy);
    }
}

void InterfaceDefList::writeBody(FILE* file)
{
    writeHeader(file);
    fprintf(file, "%d\n", listWord);
    fprintf(file, "%d\n", defs.count);
    for (int i = 0; i < defs.count; ++i)
        at(i)->write(file);
    folders.write(file);
}

int InterfaceDefList::readBody(FILE* file, int version)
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
        InterfaceDef* def = newDef(0, 0, "");
        def->list = this;
        // The position is kept to prove that the record consumed input; without progress a large
        // count would go on building records from nothing.
        const long before = ftell(file);
        def->read(file, version);
        // A damaged record is deleted before it is listed, so nothing else points to it.
        // Definitions already read stay in the list when 0 is returned.
        if (def->readDamaged() || !streamMovedOn(file, before) || !defs.add(def)) {
            delete def;
            return 0;
        }
    }
    // A CIGI body older than version 525 ends after its definitions; a DIS body has the folders in
    // every version.
    if (version >= foldersFrom && !folders.read(file))
        return 0;
    return 1;
}

int InterfaceDefList::readFile(FILE* file, int version, const char* folder)
{
    if (!folder)
        return readBody(file, version);
    return readListSideFile(file, folder, *this, [this](FILE* side, int v) { return readBody(side, v); });
}

void InterfaceDefList::writeFile(FILE* file, const char* folder)
{
    if (!folder) {
        writeBody(file);
        return;
    }
    writeListSideFile(file, folder, *this, sideFile, sideKind, [this](FILE* side) { writeBody(side); });
}
