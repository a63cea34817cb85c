/*
 * Keeps the viewer descriptions, answers questions about the active one and stores the list. Most
 * queries go through firstOfKind or firstActive, which take the first match in list order. The
 * activate method sets the enabled flags that these queries read. Storage goes either straight
 * into the database file or into a side file that the database only names, with the same body in
 * both cases.
 */
#include "dbmodel/ViewerList.h"

#include <cstring>
#include <string>

#include "dbmodel/ViewerKinds.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr const char* kSideFileName = "viewers.db";
// Heads the side file, and is the same number ViewerRep.cpp gives its records.
constexpr int kViewerRecordKind = 65;
}  // namespace

ViewerList::~ViewerList() { records.clear(1); }

ViewerRep* ViewerList::find(const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < records.count; ++i)
        if (strcmp(records.items[i]->name, name) == 0)
            return at(i);
    return nullptr;
}

// Takes over the record and gives it an id if it still has -1, as copies made by ViewerRep do.
// Sorting afterwards can move records, so an index taken before the call may no longer fit.
ViewerRep* ViewerList::add(ViewerRep* record)
{
    if (!record)
        return nullptr;
    if (record->id == -1)
        record->assignId();
    records.add(record);
    objListSortByName(records);
    return record;
}

ViewerRep* ViewerList::addNew(int x, int y, int kind)
{
    auto* record = add(new ViewerRep(x, y, kind));
    // A kind without a class yields a record with no viewer, and then the current activation stays
    // untouched.
    if (record->viewer)
        activate(record->viewer);
    return record;
}

ViewerRep* ViewerList::firstOfKind(int kind) const
{
    for (int i = 0; i < records.count; ++i)
        if (at(i)->viewer && at(i)->viewer->kind == kind)
            return at(i);
    return nullptr;
}

Viewer* ViewerList::findByKind(int kind) const
{
    ViewerRep* record = firstOfKind(kind);
    return record ? record->viewer : nullptr;
}

// Only the first record of the kind is judged; a later one is not looked at.
Viewer* ViewerList::findEnabledByKind(int kind) const
{
    ViewerRep* record = firstOfKind(kind);
    return (record && record->isEnabled()) ? record->viewer : nullptr;
}

// Enabled alone is not enough: the record must have a viewer, and that viewer must not be busy.
ViewerRep* ViewerList::firstActive() const
{
    for (int i = 0; i < records.count; ++i) {
        ViewerRep* record = at(i);
        if (record->enabled && record->viewer && record->viewer->isBusy() == 0)
            return record;
    }
    return nullptr;
}

// Usually enables one viewer and disables the others, with exceptions for kinds that work
// together. If 12 is enabled and 5 is activated, both stay enabled; without an enabled 11 or 12,
// activating 5 goes on to the loop and switches off its rivals.
void ViewerList::activate(Viewer* viewer)
{
    if (!viewer || !viewer->owner)
        return;
    const int kind = viewer->kind;
    // Ocean and sky layers run beside any viewer.
    if (kind == 10 || kind == 13) {
        viewer->owner->enabled = 1;
        return;
    }
    if (kind == 2 || kind == 5) {
        viewer->owner->enabled = 1;
        if (findEnabledByKind(12) || findEnabledByKind(11))
            return;
    }
    if (kind == 14) {
        viewer->owner->enabled = 1;
        if (findEnabledByKind(12))
            return;
    }
    for (int i = 0; i < records.count; ++i) {
        ViewerRep* d = at(i);
        if (!d->viewer || d->viewer->kind == 10 || d->viewer->kind == 13)
            continue;
        // Activating 11 or 12 leaves the flags of kinds 2 and 5 as they are, since these can run
        // together with it.
        if ((kind == 11 || kind == 12) && (d->viewer->kind == 2 || d->viewer->kind == 5))
            continue;
        d->enabled = d->viewer == viewer ? 1 : 0;
    }
}

// Returns 0 if any record already has the new name, even the one to be renamed. A 1 says only that
// the name was free; it also comes back when oldName matches nothing.
int ViewerList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (ViewerRep* record = find(oldName))
        record->rename(newName, 0);
    return 1;
}

void ViewerList::collectInto(Array<BaseObj>& array) const
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i])
            array.add(records.items[i], 1);
}

void ViewerList::copyTo(ViewerList& dst) const
{
    if (&dst == this)
        return;
    dst.records.removeAll();
    for (int i = 0; i < records.count; ++i) {
        // Each copy has its own viewer and id -1. Adding straight to records keeps the source's
        // order and assigns no id.
        auto* copy = new ViewerRep(at(i));
        if (!dst.records.add(copy))
            delete copy;
    }
}

int ViewerList::activeKindIs(int kind) const
{
    ViewerRep* active = firstActive();
    return (active && active->viewer->kind == kind) ? 1 : 0;
}

int ViewerList::enabledFlagOfKind(int kind) const
{
    ViewerRep* record = firstOfKind(kind);
    return record ? record->enabled : 0;
}

int ViewerList::activeUsesOpenGl() const
{
    ViewerRep* active = firstActive();
    if (!active)
        return 0;
    switch (active->viewer->kind) {
    case 2:
    case 12: return 1;
    // makeViewer builds a VwrQt for kind 11, which is what makes the cast valid.
    case 11: return static_cast<VwrQt*>(active->viewer)->openGl;
    default: return 0;
    }
}

int ViewerList::activeOwnsMainLoop() const
{
    ViewerRep* active = firstActive();
    return (active && active->viewer->ownsMainLoop() == 1) ? 1 : 0;
}

void ViewerList::writeBody(FILE* file)
{
    writeHeader(file);
    fprintf(file, "%d\n", option);
    fprintf(file, "%d\n", records.count);
    for (int i = 0; i < records.count; ++i) {
        ViewerRep* record = at(i);
        // A description without a viewer keeps the number of a kind without a class.
        fprintf(file, "%d\n", record->viewer ? record->viewer->kind : 8);
        record->write(file);
    }
}

// The reader must be called with dir null or set in the same way, because with a folder the
// database holds just the file name.
void ViewerList::write(FILE* db, const char* dir)
{
    if (!dir) {
        writeBody(db);
        return;
    }
    dbWriteToken(db, kSideFileName);
    FILE* side = openFile("w", dir, kSideFileName);
    if (!side)
        return;
    // The side file carries its own version. 687 lies above every version test in the
    // ViewerKinds.cpp readers, so they expect the newest layout; a changed layout needs a higher
    // number here and a matching test there.
    fprintf(side, "%d\t%d\n", kViewerRecordKind, 687);
    writeBody(side);
    fclose(side);
}

void ViewerList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    int count = 0;
    if (dbScan(file, "%d\n", &option) != 1 || dbScan(file, "%d\n", &count) != 1)
        return;
    // The kind comes ahead of each record because the constructor needs it to create the viewer
    // that then reads its own part. Records are appended in file order, without sorting.
    for (int i = 0; i < count && !feof(file); ++i) {
        int kind = 0;
        if (dbScan(file, "%d\n", &kind) != 1)
            return;
        auto* record = new ViewerRep(0, 0, kind);
        if (!record->viewer) {
            // Nothing says how such an entry is laid out: the rest cannot be read.
            printf("Error ViewerList::read(): viewer kind %d has no class, the rest of the list is skipped!\n", kind);
            delete record;
            return;
        }
        record->read(file, version);
        if (!records.add(record))
            delete record;
    }
}

void ViewerList::read(FILE* db, int version, const char* dir)
{
    if (!dir) {
        readBody(db, version);
        return;
    }
    const std::string fileName = dbReadToken(db);
    FILE* side = openFile("r", dir, fileName.c_str());
    if (!side)
        return;
    int kind = 0;
    int sideVersion = 0;
    // The first number is only read past. The second replaces the database's version, as the side
    // file may be of another age.
    if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2)
        readBody(side, sideVersion);
    fclose(side);
}
