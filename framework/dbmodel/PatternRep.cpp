/*
 * Holds a pattern's formations and search paths as one record, and manages the list of such
 * records. Children are reached by kind: calls for one kind go to the formations, those for the
 * other to the search paths. Whenever children are copied or read, linkChildren has to run
 * afterwards to tie them to their pattern. The list loads and saves records inline or through side
 * files, and link sorts them by name after loading.
 */
#include "dbmodel/PatternRep.h"
#include "dbmodel/RecordWord.h"

#include <cstring>
#include <string>

#include "dbmodel/SideFiles.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"

namespace {
// The full list and the list by kind have separate arrays, so asking for one kind leaves a full
// list still in use untouched. Both are shared by all patterns.
KArray<BaseObj>& sharedAll()
{
    static KArray<BaseObj> list("PatternRep::getObjList");
    return list;
}

KArray<BaseObj>& sharedKind()
{
    static KArray<BaseObj> list("PatternRep::getObjList");
    return list;
}

// The kind code on the first line of a side file, or 0 when it has none.
int sideFileKind(const std::string& path)
{
    FILE* file = fileOpen(path.c_str(), "r");
    if (!file)
        return 0;
    int kind = 0;
    int version = 0;
    if (dbScan(file, "%d\t%d", &kind, &version) != 2)
        kind = 0;
    fclose(file);
    return kind;
}
}  // namespace

PatternRep::PatternRep(const char* text) : BaseObj(kKind, text) { linkChildren(); }

PatternRep::PatternRep(PatternRep* source) : BaseObj(kKind, nullptr)
{
    if (source) {
        source->BaseObj::copyTo(this);
        // A duplicate starts without an id and is shifted by 10 each way, so a source at 100, 100
        // gives a copy at 110, 110 that doesn't cover it.
        id = -1;
        patternOption = source->patternOption;
        iconX = source->iconX + 10;
        iconY = source->iconY + 10;
        source->formations.copyTo(formations);
        source->searchPaths.copyTo(searchPaths);
    }
    // Comes after the copying, so that setPattern runs on lists that already hold the copied
    // children.
    linkChildren();
}

PatternRep::~PatternRep()
{
    formations.deleteAll();
    searchPaths.deleteAll();
}

void PatternRep::linkChildren()
{
    setPattern(this);
    formations.owner = this;
    searchPaths.owner = this;
    formations.setPattern(this);
    searchPaths.setPattern(this);
}

void PatternRep::assignId()
{
    Root::assignId();
    objListAssignIds(formations.patterns);
    objListAssignIds(searchPaths.paths);
}

void PatternRep::clear()
{
    formations.deleteAll();
    searchPaths.deleteAll();
    BaseObj::clear();
}

void PatternRep::write(FILE* file)
{
    fprintf(file, "%d\n", patternOption);
    fprintf(file, "%d\t%d\n", iconX, iconY);
    BaseObj::write(file);
    formations.write(file);
    searchPaths.write(file);
}

void PatternRep::read(FILE* file, int version)
{
    // Set before the first field, so that an early return leaves readWhole answering 0; it is
    // cleared only at the end.
    damaged = 1;
    if (dbScan(file, "%d\n", &patternOption) != 1)
        return;
    if (dbScan(file, "%d\t%d\n", &iconX, &iconY) != 2)
        return;
    BaseObj::read(file, version);
    // Streams up to version 302 have no search path block, and its absence counts as whole. When
    // the formations fail, the search paths are not tried, as the stream position is no longer
    // reliable.
    const bool whole = formations.read(file, version) && (version <= 302 || searchPaths.read(file, version));
    linkChildren();
    damaged = whole ? 0 : 1;
}

Base* PatternRep::getSelected(int kind)
{
    // The pattern can answer only for its own kind, and only while its selectCount is above zero.
    if (kind == kKind && selectCount > 0)
        return this;
    return nullptr;
}

void PatternRep::relink()
{
    linkChildren();
    BaseObj::relink();
    objListRelink(formations.patterns);
    objListSortByName(formations.patterns);
    objListRelink(searchPaths.paths);
    objListSortByName(searchPaths.paths);
}

BaseObj* PatternRep::findByName(int wantedKind, const char* wanted)
{
    if (wantedKind == FormPattern::kKind || wantedKind == kAnyKind)
        return formations.find(wanted);
    if (wantedKind == SearchPathRep::kKind)
        return searchPaths.find(wanted);
    return nullptr;
}

BaseObj* PatternRep::findByKindId(int wantedKind, int wanted)
{
    // Formations are searched first, and the search paths only when nothing was found there.
    if (BaseObj* found = objListFindByKindId(formations.patterns, wantedKind, wanted))
        return found;
    return objListFindByKindId(searchPaths.paths, wantedKind, wanted);
}

KArray<BaseObj>* PatternRep::getObjList()
{
    KArray<BaseObj>& all = sharedAll();
    all.removeAll();
    for (int i = 0; i < formations.patterns.count; ++i)
        all.add(formations.patterns.items[i]);
    for (int i = 0; i < searchPaths.paths.count; ++i)
        all.add(searchPaths.paths.items[i]);
    objListSortByName(all);
    return &all;
}

KArray<BaseObj>* PatternRep::getObjList(int wantedKind)
{
    // This case hands back the other shared array, so it is overwritten by the next full request,
    // not by the next request for a single kind.
    if (wantedKind == kAnyKind)
        return getObjList();
    KArray<BaseObj>& kept = sharedKind();
    kept.removeAll();
    const ObjList* source = nullptr;
    if (wantedKind == FormPattern::kKind)
        source = &formations.patterns;
    else if (wantedKind == SearchPathRep::kKind)
        source = &searchPaths.paths;
    // An unknown kind leaves source null and yields an empty array, so callers can loop over the
    // result without a null test.
    if (source) {
        for (int i = 0; i < source->count; ++i)
            kept.add(source->items[i]);
        objListSortByName(kept);
    }
    return &kept;
}

void PatternRep::clearLists()
{
    formations.patterns.removeAll();
    searchPaths.paths.removeAll();
}

BaseObj* PatternRep::createChild(int wantedKind, int x, int y, const char* text)
{
    if (wantedKind == FormPattern::kKind)
        return formations.addNew(this, x, y, text);
    if (wantedKind == SearchPathRep::kKind)
        return searchPaths.addNew(this, x, y, text);
    return nullptr;
}

void PatternRep::addChild(BaseObj* record)
{
    if (!record)
        return;
    // Both the class and the kind code must match. A record that fits neither branch is ignored
    // and stays with the caller.
    if (auto* formation = dynamic_cast<FormPattern*>(record); formation && record->kind == FormPattern::kKind) {
        formation->setPattern(this);
        formations.add(formation);
    } else if (auto* path = dynamic_cast<SearchPathRep*>(record); path && record->kind == SearchPathRep::kKind) {
        path->setPattern(this);
        searchPaths.add(path);
    }
}

void PatternRep::removeChild(BaseObj* record)
{
    if (!record)
        return;
    if (record->kind == FormPattern::kKind)
        objListRemove(formations.patterns, record, 1);
    else if (record->kind == SearchPathRep::kKind)
        objListRemove(searchPaths.paths, record, 1);
}

PatternRep* PatternList::add(PatternRep* record)
{
    if (!record)
        return nullptr;
    // The answer of objListAddSorted is not passed on: the record is returned even when it was not
    // added.
    objListAddSorted(records, record);
    return record;
}

PatternRep* PatternList::addNew(const char* text)
{
    // New icons go 100 below the lowest one, with 50 as the floor: the first pattern lands at 150,
    // the next at 250.
    int lowest = 50;
    for (int i = 0; i < records.count; ++i) {
        const auto* record = static_cast<const PatternRep*>(records.items[i]);
        if (record->iconY > lowest)
            lowest = record->iconY;
    }
    auto* record = new PatternRep(text);
    record->iconX = 100;
    record->iconY = 100 + lowest;
    return add(record);
}

int PatternList::rename(const char* oldName, const char* newName)
{
    // The new name must be free, which also refuses renaming a record to the name it already has.
    // A result of 1 says that the name was free, even if no record had the old name.
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->Base::rename(newName, 0);
    return 1;
}

int PatternList::read(FILE* file, int version, const char* dir)
{
    deleteAll();
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        if (feof(file) || ferror(file))
            return 0;
        auto* record = new PatternRep("");
        record->setNameRaw("", 0);
        record->iconX = 100;
        // Default places in a column, 50 apart: the third record starts at 200 until its own data
        // replaces it.
        record->iconY = 100 + 50 * i;
        const long before = ftell(file);  // a record that takes no byte ends the list
        bool whole = true;
        if (!dir) {
            record->read(file, version);
            whole = record->readWhole();
        } else {
            const std::string sideName = dbReadToken(file);
            // A side file that can't be opened or holds another kind doesn't end the list: whole
            // stays true, and the name token has already moved the main stream on.
            if (FILE* side = record->openFile("r", dir, kPatternSideFile.extension, sideName.c_str())) {
                int kind = 0;
                int sideVersion = 0;
                // SQL database descriptions share the folder and the extension: read only
                // what says it is a pattern.
                if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2 && kind == kPatternSideFile.kindCode)
                    record->read(side, sideVersion);
                else
                    printf("Error PatternList::read(%s): not a pattern file!\n", sideName.c_str());
                fclose(side);
            }
        }
        // Only the failing record is deleted; those added before it remain in the list although
        // the result is 0.
        if (!whole || !streamMovedOn(file, before)) {
            delete record;
            return 0;
        }
        if (!records.add(record))  // made just now: no search for it
            delete record;
    }
    return 1;
}

void PatternList::write(FILE* file, const char* dir)
{
    fprintf(file, "%d\n", records.count);
    for (int i = 0; i < records.count; ++i) {
        BaseObj* record = records.items[i];
        if (!dir) {
            record->write(file);
            continue;
        }
        dbWriteToken(file, record->name);
        // One side file per name: a record named as an earlier one, or a file that holds
        // another kind, is overwritten; say so.
        const std::string path =
            joinSidePath(dir, (std::string(record->name) + "." + kPatternSideFile.extension).c_str());
        // Has to look before writeSideFile replaces the file. A kind of 0, from a missing file or
        // an unreadable first line, is no clash.
        const int existing = sideFileKind(path);
        bool clash = existing != 0 && existing != kPatternSideFile.kindCode;
        // Compares with earlier records only, so for the names a, b, a just the third one is
        // reported, and its data is what remains.
        for (int j = 0; j < i && !clash; ++j)
            clash = strcmp(records.items[j]->name, record->name) == 0;
        if (clash)
            printf("Warning PatternList::write(%s): side file %s is overwritten!\n", record->name, path.c_str());
        record->writeSideFile(dir, kPatternSideFile.extension, kPatternSideFile.kindCode);
    }
}

void PatternList::link()
{
    objListRelink(records);
    objListSortByName(records);
}

KArray<BaseObj>* PatternList::getAll(int kind) const
{
    return kind == PatternRep::kKind ? nullptr : new KArray<BaseObj>;
}
