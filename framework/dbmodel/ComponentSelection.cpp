/*
 * Tracks which registry entries a database uses and saves that choice as a version, a count and
 * the entries. Loading reads each saved entry into a scratch object and selects the registry entry
 * that fits its kind and name, so the registry has to be filled before; a saved entry without a
 * match is passed over. Selecting and unselecting both drop the entry's module and pointers. The
 * selection is emptied before the registry, because unselecting still works on the entries.
 */
#include "dbmodel/ComponentSelection.h"

#include <cstring>

#include "dbmodel/Base.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/StringSearch.h"
#include "os/LibraryHandle.h"

namespace {
// Null counts as empty text, and longer text is cut: an 80-byte name keeps 79 characters. memmove
// allows text to be dest itself, as when filePath is passed back to load.
template <size_t N>
void copyText(char (&dest)[N], const char* text)
{
    if (!text)
        text = "";
    const size_t len = strnlen(text, N - 1);
    memmove(dest, text, len);
    dest[len] = '\0';
}
}  // namespace

ComponentEntry::~ComponentEntry()
{
    // The objects go first: their destructors are virtual and may lie in the module released next.
    ownedObjects.clear(1);
    releaseModule();
}

void ComponentEntry::releaseModule()
{
    if (module)
        osLibraryRelease(module);
    module = nullptr;
}

void ComponentEntry::reset(bool clearCounter)
{
    ownedObjects.clear(1);
    releaseModule();
    entry = nullptr;
    callback = nullptr;
    if (clearCounter)
        counter = 0;
}

bool ComponentEntry::read(FILE* file, int version)
{
    // Above 422 the line has kind and option, from 176 to 422 the kind alone, and below 176 there
    // is no such line and the kind is 38.
    if (version > 422) {
        if (dbScan(file, "%d\t%d\n", &kind, &entryOption) != 2)
            return false;
    } else if (version >= 176) {
        if (dbScan(file, "%d\n", &kind) != 1)
            return false;
        entryOption = 0;
    } else {
        kind = 38;
    }
    for (auto& name : names)
        copyText(name, dbReadToken(file));
    return !ferror(file);
}

void ComponentEntry::write(FILE* file) const
{
    fprintf(file, "%d\t%d\n", kind, entryOption);
    for (const auto& name : names)
        dbWriteToken(file, name);
}

int ComponentEntry::matchesName(const char* text) const
{
    if (!text)
        return 0;
    const size_t len = strlen(names[0]);
    if (len > 0 && names[0][len - 1] == '*') {
        char prefix[80];
        // With "Eng*" len is 4: three characters are copied and the end mark goes to prefix[3].
        // Names hold at most 79 characters, so the prefix fits.
        memcpy(prefix, names[0], len - 1);
        prefix[len - 1] = '\0';
        return strBegins(prefix, text, 1) ? 1 : 0;
    }
    return strcmp(names[0], text) == 0 ? 1 : 0;
}

int ComponentEntry::kindFromWord(const char* word)
{
    if (strEqual(word, "Plan"))
        return 93;
    if (strEqual(word, "Function"))
        return 134;
    return 38;
}

int ComponentEntry::callRoutine(int number, Base* record, void* argument) const
{
    if (!callback)
        return 0;
    return callback(number, record ? record->origin : nullptr, record ? record->userLink : nullptr, argument);
}

ComponentSelection::~ComponentSelection()
{
    clearSelection();
    registry.clear(1);
}

int ComponentSelection::selectEntry(ComponentEntry* entry)
{
    // 1 means nothing was done (null or already selected) and 0 means newly selected, the reverse
    // of unselectEntry, where 1 reports a removal.
    if (!entry || selected.contains(entry))
        return 1;
    selected.add(entry);
    entry->releaseModule();
    entry->entry = nullptr;
    entry->callback = nullptr;
    entry->counter = 0;
    return 0;
}

int ComponentSelection::unselectEntry(ComponentEntry* entry)
{
    if (!entry || !selected.contains(entry))
        return 0;
    // Unlike selectEntry, this leaves the counter as it is.
    selected.remove(entry, 0);
    entry->ownedObjects.clear(1);
    entry->releaseModule();
    entry->entry = nullptr;
    entry->callback = nullptr;
    return 1;
}

void ComponentSelection::clearSelection()
{
    // Each pass takes out the last entry; selectEntry lets no null in, which unselectEntry would
    // refuse without shortening the list.
    while (selected.count > 0)
        unselectEntry(selected.items[selected.count - 1]);
}

void ComponentSelection::clearAll()
{
    clearSelection();
    registry.clear(1);
}

ComponentEntry* ComponentSelection::findEntry(const Array<ComponentEntry>& list, int kind, const char* name)
{
    for (int i = 0; i < list.count; ++i) {
        ComponentEntry* entry = list.items[i];
        // The first fit wins, so list order decides when a "*" name and an exact name both fit.
        if (entry && entry->kind == kind && entry->matchesName(name))
            return entry;
    }
    return nullptr;
}

int ComponentSelection::callRoutineByName(const Array<ComponentEntry>& list, int number, Base* record, void* argument)
{
    if (!record)
        return 0;
    // 93 is the kind that kindFromWord gives for "Plan"; entries of other kinds are not called
    // from here.
    ComponentEntry* entry = findEntry(list, 93, record->name);
    return entry ? entry->callRoutine(number, record, argument) : 0;
}

void ComponentSelection::clearOwnedObjects(Array<ComponentEntry>& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->ownedObjects.clear(1);
}

int ComponentSelection::countersTotal(const Array<ComponentEntry>& list)
{
    int total = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            total += list.items[i]->counter;
    return total;
}

bool ComponentSelection::load(const char* path)
{
    version = -1;
    // A null or empty path uses the path kept from an earlier load or save.
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fileOpen(filePath, "r");
    // A file that does not open leaves the selection as it was, but version is already -1.
    if (!file)
        return false;
    read(file);
    fclose(file);
    return true;
}

void ComponentSelection::read(FILE* file)
{
    version = -1;
    // The old selection is dropped after the version has been read, so a file without one changes
    // no selection.
    if (dbScan(file, "%d\n", &version) != 1)
        return;
    clearSelection();
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        count = 0;
    // An entry that does not read ends the list: the count alone never drives the loop.
    for (int i = 0; i < count && !feof(file); ++i) {
        ComponentEntry scratch;
        if (!scratch.read(file, version))
            break;
        // The saved name is the text and the registry's name the pattern. A saved entry that comes
        // twice is selected once, since selectEntry skips the second.
        if (ComponentEntry* known = findEntry(registry, scratch.kind, scratch.names[0]))
            selectEntry(known);
    }
}

int ComponentSelection::save(const char* path)
{
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fopen(filePath, "w");
    if (!file)
        return 0;
    // The version written is this fixed number, not the version member; being above 422, it makes
    // read expect the two-number line that write produces.
    fprintf(file, "%d\n", 687);
    fprintf(file, "%d\n", selected.count);
    for (int i = 0; i < selected.count; ++i)
        selected.items[i]->write(file);
    fclose(file);
    return 1;
}
