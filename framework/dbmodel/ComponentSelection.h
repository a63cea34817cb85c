#pragma once
// The component selection of a database (.vld side file): which of the known
// components (models, routines, functions) the database uses. The registry of known
// components is filled by the editor that loads component libraries; nothing here
// loads a library, sets an entry point or adds a registry entry.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class Base;

// An object that a component made and that goes away with it.
class ComponentObject {
public:
    virtual ~ComponentObject() = default;
};

using ComponentCallback = int (*)(int number, void* first, void* second, void* argument);

class ComponentEntry {
public:
    ComponentEntry() = default;
    ~ComponentEntry();
    ComponentEntry(const ComponentEntry&) = delete;
    ComponentEntry& operator=(const ComponentEntry&) = delete;

    // The second form also clears the use counter.
    void reset(bool clearCounter = false);
    // false when the entry's kind line does not read (nothing more is read then).
    bool read(FILE* file, int version);
    void write(FILE* file) const;
    // A first name ending in "*" is a prefix; otherwise the text must equal it.
    int matchesName(const char* text) const;
    static int kindFromWord(const char* word);
    // Calls the routine callback with the record's two link fields; 0 without callback.
    int callRoutine(int number, Base* record, void* argument) const;
    void releaseModule();

    int32_t kind = 38;
    int32_t entryOption = 0;
    char names[4][80] = {};
    void* entry = nullptr;
    ComponentCallback callback = nullptr;
    DArray<ComponentObject> ownedObjects;
    void* module = nullptr;  // released through the platform layer
    int32_t counter = 0;
};

class ComponentSelection {
public:
    ComponentSelection() = default;
    ~ComponentSelection();
    ComponentSelection(const ComponentSelection&) = delete;
    ComponentSelection& operator=(const ComponentSelection&) = delete;

    int selectEntry(ComponentEntry* entry);
    int unselectEntry(ComponentEntry* entry);
    void clearSelection();
    void clearAll();
    static ComponentEntry* findEntry(const Array<ComponentEntry>& list, int kind, const char* name);
    static int callRoutineByName(const Array<ComponentEntry>& list, int number, Base* record, void* argument);
    static void clearOwnedObjects(Array<ComponentEntry>& list);
    static int countersTotal(const Array<ComponentEntry>& list);
    // false when the file does not open; a file that does is read as far as it holds.
    bool load(const char* path);
    // load's reading on an open stream (a file, or bytes through fmemopen).
    void read(FILE* file);
    int save(const char* path);
    void link() {}

    KArray<ComponentEntry> selected;
    DArray<ComponentEntry> registry;
    int32_t version = -1;
    char filePath[256] = {};
};
