#pragma once
// The database root's three tables of named entries, each entry holding one or two
// text lists, and its list of noted names (the callers' own texts, not copied).
#include "foundation/Array.h"

class DbOptions;

struct DualListEntry {
    char name[80] = {};
    FArray<char> first;
    FArray<char> second;
};

struct ListEntry {
    char name[80] = {};
    FArray<char> texts;
};

class NamedEntryTables {
public:
    // The options give the names that are never noted (their tenth text option).
    explicit NamedEntryTables(const DbOptions* options) : options(options) {}
    ~NamedEntryTables() { cleanEntryTables(); }
    NamedEntryTables(const NamedEntryTables&) = delete;
    NamedEntryTables& operator=(const NamedEntryTables&) = delete;

    void cleanEntryTables();
    DualListEntry* findEntry1(const char* name) const;
    ListEntry* findEntry2(const char* name) const;
    ListEntry* findEntry3(const char* name) const;
    void noteName(const char* name);

    DArray<DualListEntry> entryTable1;
    DArray<ListEntry> entryTable2;
    DArray<ListEntry> entryTable3;
    KArray<const char> notedNames;

private:
    const DbOptions* options;  // not owned
};
