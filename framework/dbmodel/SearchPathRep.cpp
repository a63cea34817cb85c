/*
 * Writes, reads, copies and renames search-path records, singly and as a list. A record goes to
 * file as its base part, the file-name token and the icon position, and is read back in that same
 * order. The list reads a count and then that many records, asking each one whether it read whole
 * before going on to the next.
 */
#include "dbmodel/SearchPathRep.h"

#include <cstring>

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"

namespace {
// The fewest bytes a search path takes in a file: its record base's first line.
constexpr int kLeastRecordBytes = 2;
}  // namespace

namespace {
// Text longer than 255 bytes is cut so that the terminator always fits; null text gives an empty
// name. memmove allows the text to overlap the destination.
void copyName(char (&dest)[256], const char* text)
{
    const size_t len = text ? strnlen(text, sizeof dest - 1) : 0;
    if (len)
        memmove(dest, text, len);
    dest[len] = '\0';
}
}  // namespace

SearchPathRep::SearchPathRep(int x, int y, const char* text)
    : BaseObj(kKind, text), iconX(static_cast<int16_t>(x)), iconY(static_cast<int16_t>(y))
{}

SearchPathRep::SearchPathRep(SearchPathRep* source) : BaseObj(kKind, nullptr)
{
    if (!source)
        return;
    iconX = source->iconX;
    iconY = source->iconY;
    spareA = source->spareA;
    spareB = source->spareB;
    copyName(spnFile, source->spnFile);
    // The id is assigned after the base copy, so nothing copied there can replace the new one.
    source->BaseObj::copyTo(this);
    assignId();
}

void SearchPathRep::write(FILE* file)
{
    BaseObj::write(file);
    dbWriteToken(file, spnFile);
    fprintf(file, "%d\t%d\n", iconX, iconY);
}

void SearchPathRep::read(FILE* file, int version)
{
    clear();
    // Set before the first field is read, so the early return below leaves the record marked as
    // incomplete; only a scan of both icon numbers clears it.
    damaged = 1;
    BaseObj::read(file, version);
    copyName(spnFile, dbReadToken(file));
    if (dbScan(file, "%hd\t%hd\n", &iconX, &iconY) != 2)
        return;
    damaged = 0;
}

void SearchPathRep::setSpnFile(const char* path)
{
    if (!path || !*path) {
        spnFile[0] = '\0';
        return;
    }
    copyName(spnFile, pathSetExtension(path, ".spn"));
}

SearchPathRep* SearchPathList::add(SearchPathRep* record)
{
    if (!record)
        return nullptr;
    objListAddSorted(paths, record);
    return record;
}

SearchPathRep* SearchPathList::addNew(BaseObj* owner, int x, int y, const char* text)
{
    auto* record = new SearchPathRep(x, y, text);
    record->setPattern(owner);
    return add(record);
}

int SearchPathList::rename(const char* oldName, const char* newName)
{
    // A taken new name is the one case that gives 0. An unknown old name changes nothing and still
    // gives 1.
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->Base::rename(newName, 0);
    return 1;
}

void SearchPathList::setPattern(BaseObj* owner)
{
    for (int i = 0; i < paths.count; ++i)
        paths.items[i]->setPattern(owner);
}

int SearchPathList::read(FILE* file, int version)
{
    int n = 0;
    // The count is checked before any record is created, so a damaged number does not start the
    // loop.
    if (dbScan(file, "%d\n", &n) != 1 || !streamHoldsCount(file, n, kLeastRecordBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* record = new SearchPathRep(0, 0, "");
        const long before = ftell(file);
        record->read(file, version);
        // A record that did not read whole, or read nothing, stops the list there.
        const bool whole = record->readWhole() && streamMovedOn(file, before);
        // An incomplete record is still offered to the list; only one the list refuses is deleted
        // here. That is why its state was taken beforehand.
        if (!paths.add(record))
            delete record;
        if (!whole)
            return 0;
    }
    return 1;
}

void SearchPathList::copyTo(SearchPathList& list) const
{
    // The copies are added to whatever the target list already holds; it is not emptied first.
    for (int i = 0; i < paths.count; ++i)
        list.paths.add(new SearchPathRep(static_cast<SearchPathRep*>(paths.items[i])));
}

KArray<BaseObj>* SearchPathList::getAll(int kind) const
{
    if (kind != SearchPathRep::kKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < paths.count; ++i)
        all->add(paths.items[i]);
    return all;
}
