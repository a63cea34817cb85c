/*
 * Implements lookup and cleanup of the three entry tables, plus the filter in front of the noted
 * names. Lookups are linear, match the exact name and skip empty slots.
 */
#include "dbmodel/NamedEntryTables.h"

#include <cstring>

#include "dbmodel/DbOptions.h"
#include "foundation/StringSearch.h"

namespace {
template <class Entry>
Entry* findNamed(const Array<Entry>& table, const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < table.count; ++i)
        if (table.items[i] && strcmp(table.items[i]->name, name) == 0)
            return table.items[i];
    return nullptr;
}

void cleanSingleTable(DArray<ListEntry>& table)
{
    // The texts inside each entry are released first, because once the table is cleared the
    // entries can no longer be reached.
    for (int i = 0; i < table.count; ++i)
        if (table.items[i])
            table.items[i]->texts.clear(2);
    table.clear(1);
}
}  // namespace

void NamedEntryTables::cleanEntryTables()
{
    for (int i = 0; i < entryTable1.count; ++i) {
        if (!entryTable1.items[i])
            continue;
        // These entries carry two text lists, so cleanSingleTable cannot serve this table.
        entryTable1.items[i]->first.clear(2);
        entryTable1.items[i]->second.clear(2);
    }
    entryTable1.clear(1);
    cleanSingleTable(entryTable2);
    cleanSingleTable(entryTable3);
}

DualListEntry* NamedEntryTables::findEntry1(const char* name) const { return findNamed(entryTable1, name); }

ListEntry* NamedEntryTables::findEntry2(const char* name) const { return findNamed(entryTable2, name); }

ListEntry* NamedEntryTables::findEntry3(const char* name) const { return findNamed(entryTable3, name); }

void NamedEntryTables::noteName(const char* name)
{
    if (!name)
        return;
    if (options && strFind(name, options->text10, 0))
        return;
    // Only the pointer is stored, so the caller's text must outlive its place in this list.
    notedNames.add(name);
}
