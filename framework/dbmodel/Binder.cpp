/*
 * Loads and saves the entry pairs of a binder as text. Loading first empties both arrays, then
 * reads a version, a count and six fields for each entry. Saving writes those fields in the same
 * order, so the two must change together. The spare entries are emptied but never written.
 */
#include "dbmodel/Binder.h"

#include <cstring>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"

namespace {
// N is deduced from the array, so an 80-byte name keeps at most 79 characters and its terminator.
template <size_t N>
void readTokenInto(FILE* file, char (&dest)[N])
{
    const char* text = dbReadToken(file);
    const size_t len = strnlen(text, N - 1);
    memcpy(dest, text, len);
    dest[len] = '\0';
}
}  // namespace

void Binder::clear()
{
    entries.clear(1);
    spareEntries.clear(1);
}

// Returns 0 only when the file does not open; an unreadable header gives an empty binder and 1.
int Binder::load(const char* path)
{
    clear();
    FILE* file = path ? fileOpen(path, "r") : nullptr;
    if (!file)
        return 0;
    int version = 0;
    int count = 0;
    if (dbScan(file, "%d\n", &version) != 1 || dbScan(file, "%d", &count) != 1)
        count = 0;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* entry = new BinderEntry;
        if (dbScan(file, "%d\n", &entry->kind1) != 1) {
            delete entry;
            break;
        }
        readTokenInto(file, entry->name1);
        readTokenInto(file, entry->detail1);
        if (dbScan(file, "%d\n", &entry->kind2) != 1) {
            delete entry;
            break;
        }
        readTokenInto(file, entry->name2);
        readTokenInto(file, entry->detail2);
        // The array owns the entry only once add succeeds.
        if (!entries.add(entry))
            delete entry;
    }
    fclose(file);
    return 1;
}

int Binder::save(const char* path)
{
    FILE* file = path ? fopen(path, "w") : nullptr;
    if (!file)
        return 0;
    fprintf(file, "%d\n", 687);
    fprintf(file, "%d\n", entries.count);
    for (int i = 0; i < entries.count; ++i) {
        const BinderEntry* entry = entries.items[i];
        fprintf(file, "%d\n", entry->kind1);
        dbWriteToken(file, entry->name1);
        dbWriteToken(file, entry->detail1);
        fprintf(file, "%d\n", entry->kind2);
        dbWriteToken(file, entry->name2);
        dbWriteToken(file, entry->detail2);
    }
    fclose(file);
    return 1;
}
