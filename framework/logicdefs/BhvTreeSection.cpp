/*
 * Counts, copies and looks up a database's behaviour-tree list; the copy is made by writing the
 * list to a temporary file, reading it back and relinking it.
 */
#include "logicdefs/BhvTreeSection.h"

#include "dbmodel/Database.h"

int BhvTreeSection::countOfKind(int kind) const
{
    if (kind == BhvTreeRep::kKind || kind == kAnyKind)
        return list.count();
    return 0;
}

DbSection* BhvTreeSection::clone() const
{
    auto* copy = new BhvTreeSection;
    // If no temporary file can be opened, the copy has an empty list.
    if (FILE* buffer = tmpfile()) {
        const_cast<BhvTreeList&>(list).write(buffer, nullptr);
        rewind(buffer);
        copy->list.read(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->list.relinkAll();
    }
    return copy;
}

BhvTreeList* databaseBhvTrees(Database* database)
{
    auto* section = database ? dynamic_cast<BhvTreeSection*>(database->behaviourTrees.get()) : nullptr;
    return section ? &section->list : nullptr;
}
