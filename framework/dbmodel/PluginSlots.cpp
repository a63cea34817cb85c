/*
 * Keeps the table of plug-in slots and moves it to and from its side file. kFileOrder maps file
 * entries to slots and drives both save() and load(), so changing it changes the file format. A
 * file is a version line followed by entries of three tokens; load() stops early when an older
 * file has fewer entries. Slots release their library before their data is replaced.
 */
#include "dbmodel/PluginSlots.h"

#include <cstring>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "os/LibraryHandle.h"

namespace {
// The slot of each entry of the file, in file order; -1 is the blank entry, and slot 20
// comes twice (the second entry wins).
constexpr int kFileOrder[] = {8, 9, 0,  15, 24, 18, -1, 10, 12, 20, 2, 3,  21, 19, 20,
                              5, 4, 26, 14, 11, 13, 16, 25, 17, 1,  7, 27, 23, 22, 6};
constexpr int kEntryCount = sizeof kFileOrder / sizeof kFileOrder[0];
// The 28 slots, the blank entry and the second entry of slot 20 make 30.
static_assert(kEntryCount == 30);
// Entries up to the blank one are always read.
constexpr int kAlwaysRead = 7;

template <size_t N>
void copyText(char (&dest)[N], const char* text)
{
    // Null counts as empty text, and longer text is cut to fit with its terminator: an
    // 80-character field keeps 79.
    if (!text)
        text = "";
    const size_t len = strnlen(text, N - 1);
    // Source and destination may overlap: read() passes libFile to setLibFile(), which copies its
    // tail to its own start.
    memmove(dest, text, len);
    dest[len] = '\0';
}

template <size_t N>
void renameOld(char (&field)[N], const char* from, const char* to)
{
    if (strcmp(field, from) == 0)
        copyText(field, to);
}

// True when nothing but white space is left in the file.
bool atEnd(FILE* file)
{
    int ch = fgetc(file);
    while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')
        ch = fgetc(file);
    if (ch == EOF)
        return true;
    // The character belongs to the next entry and is put back; only the white space before it is
    // consumed.
    ungetc(ch, file);
    return false;
}
}  // namespace

void PluginSlot::releaseModule()
{
    if (module)
        osLibraryRelease(module);
    // Nulled so that a later call, such as the one from the destructor, does not release the
    // library twice.
    module = nullptr;
}

void PluginSlot::reset()
{
    // The slot's name is left in place, so after a reset load() can still find one there.
    releaseModule();
    entry = nullptr;
    dllFile[0] = '\0';
    libFile[0] = '\0';
}

void PluginSlot::unload()
{
    // Both file names stay, unlike in unloadAndForget(), which drops dllFile.
    releaseModule();
    entry = nullptr;
    loaded = 0;
}

void PluginSlot::unloadAndForget()
{
    releaseModule();
    entry = nullptr;
    dllFile[0] = '\0';
}

int PluginSlot::setLibFile(const char* path)
{
    copyText(libFile, pathFileName(path ? path : ""));
    return libFile[0] ? 1 : 0;
}

void PluginSlot::read(FILE* file, int v)
{
    copyText(name, dbReadToken(file));
    // Names from older files are translated to the current ones. A version 40 file with "MapDraw"
    // yields "RasterDraw"; at version 47 or later that name is left alone.
    if (v < 47) {
        renameOld(name, "TopoDraw", "CoastDraw");
        renameOld(name, "MapDraw", "RasterDraw");
    }
    if (v < 109)
        renameOld(name, "UsrScenDraw", "ExtraDraw");
    if (v < 500)
        renameOld(name, "GlobeView", "GlobeDraw");
    copyText(dllFile, dbReadToken(file));
    if (v < 47) {
        renameOld(dllFile, "def_map.dll", "def_raster.dll");
        renameOld(dllFile, "def_topo.dll", "def_coast.dll");
    }
    releaseModule();
    entry = nullptr;
    loaded = 0;
    copyText(libFile, dbReadToken(file));
    if (v < 47) {
        renameOld(libFile, "def_map.lib", "def_raster.lib");
        renameOld(libFile, "def_topo.lib", "def_coast.lib");
    }
    // Strips any folder part that the file had stored with the library.
    setLibFile(libFile);
}

void PluginSlot::write(FILE* file) const
{
    dbWriteToken(file, name);
    dbWriteToken(file, dllFile);
    dbWriteToken(file, libFile);
}

PluginSlots::~PluginSlots()
{
    resetAll();
    for (PluginSlot& slot : slots)
        slot.reset();
}

void PluginSlots::resetAll()
{
    for (PluginSlot& slot : slots)
        slot.reset();
}

int PluginSlots::save(const char* path)
{
    // A given path is also remembered; with null or empty the last one is used again.
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fopen(filePath, "w");
    if (!file)
        return 0;
    // load() reads this line back as the version, and it lies above every rename threshold in
    // PluginSlot::read().
    fprintf(file, "%d\n", 687);
    const PluginSlot blank;
    for (int slot : kFileOrder)
        (slot < 0 ? blank : slots[slot]).write(file);
    fclose(file);
    return 1;
}

int PluginSlots::load(const char* path)
{
    // Happens before the file is opened, so a failed load still leaves the slots emptied of their
    // libraries.
    resetAll();
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fileOpen(filePath, "r");
    if (!file)
        return 0;
    if (dbScan(file, "%d\n", &version) != 1)
        version = 0;
    // Takes the blank entry, whose content is dropped.
    PluginSlot scratch;
    for (int i = 0; i < kEntryCount; ++i) {
        const int slot = kFileOrder[i];
        // The entries of slots 19 and 20 that follow slot 21 are one step.
        const bool secondOfPair = i > 0 && kFileOrder[i - 1] == 19 && slot == 20;
        // Only at the start of an entry may the file end; the first seven entries and the second
        // of the pair are read without asking.
        if (i >= kAlwaysRead && !secondOfPair && atEnd(file))
            break;
        (slot < 0 ? scratch : slots[slot]).read(file, version);
        // Slot 21 gets this name whatever the file says, while slots 23 and 22 get theirs only
        // when the name is empty.
        if (slot == 21)
            copyText(slots[21].name, "EntList");
        if (slot == 23 && !slots[23].name[0])
            copyText(slots[23].name, "CigiView");
        if (slot == 22 && !slots[22].name[0])
            copyText(slots[22].name, "Joystick");
    }
    fclose(file);
    return 1;
}

int PluginSlots::loadedCount() const
{
    int total = 0;
    for (const PluginSlot& slot : slots)
        total += slot.loaded;
    return total;
}
