/*
 * Holds the wind areas and tubes in two lists, and searches, projects, checks and copies them with
 * the areas first. Records that are read or newly made enter through addWind, which settles the
 * name, sets the manager and runs check. The stored form is a version line followed by a body, and
 * write emits the body alone, so a caller of write has to put the version in front for readStream
 * to accept it. Tubes reach the terrain through this manager's scenario pointer, so they can place
 * their map arrows only once it is set.
 */
#include "environment/WindMgr.h"

#include <cstring>
#include <string>

#include "environment/ReadLimits.h"
#include "environment/SectionFiles.h"

namespace {

// Each record holds at least its name, its number lines and a coordinate.
constexpr int kMinWindBytes = 24;

template <class T>
T* firstNamed(const Array<T>& list, const char* text)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && std::strcmp(list.items[i]->name, text) == 0)
            return list.items[i];
    return nullptr;
}

// Searches from the end by address, not by name, and removes at most one entry. It returns at once
// because the removal changes the count and the positions the loop relies on.
template <class T>
void dropFromEnd(Array<T>& list, T* record)
{
    for (int i = list.count - 1; i >= 0; --i)
        if (list.items[i] == record) {
            list.removeAt(i, 1);
            return;
        }
}

}  // namespace

WindMgr::WindMgr() : Root(kWindMgrKind, "WindMgr") {}

WindMgr::~WindMgr() { clear(); }

// Each record is cleared while the lists still hold it, and only then are the lists emptied. The
// scenario pointer stays, so the manager can be filled again.
void WindMgr::clear()
{
    for (int i = 0; i < areas.count; ++i)
        areas.items[i]->clear();
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->clear();
    areas.clear(1);
    tubes.clear(1);
}

void WindMgr::write(FILE* file)
{
    std::fprintf(file, "%d\n", areas.count);
    for (int i = 0; i < areas.count; ++i)
        areas.items[i]->write(file);
    std::fprintf(file, "%d\n", tubes.count);
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->write(file);
}

// Mirrors write: area count, areas, tube count, tubes. The old content goes first, and a failure
// part way leaves the records read so far in the lists: if the third area is damaged, the first
// two remain.
int WindMgr::readBody(FILE* file, int version)
{
    clear();
    int count = 0;
    // The count is tested against the file, at 24 bytes or more for each record, before the loop
    // allocates anything.
    if (std::fscanf(file, "%d\n", &count) != 1 || !countFits(file, count, kMinWindBytes))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* area = new WindArea(WCoord(0, 0, 0, 0), 0, 0, this);
        if (!area->readRecord(file, version)) {
            delete area;
            return 0;
        }
        // Added only after reading, so that addWind sees the name from the file. A second area
        // stored as "Area_1" is renamed to the first free number. A record not taken is still
        // owned here and is deleted.
        if (addWind(area) != 1)
            delete area;
    }
    if (std::fscanf(file, "%d\n", &count) != 1 || !countFits(file, count, kMinWindBytes))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* tube = new WindTube(WCoord(0, 0, 0, 0), this);
        if (!tube->readRecord(file, version)) {
            delete tube;
            return 0;
        }
        if (addWind(tube) != 1)
            delete tube;
    }
    return 1;
}

int WindMgr::readStream(FILE* file)
{
    int version = 0;
    if (std::fscanf(file, "%d\n", &version) != 1)
        return 0;
    return readBody(file, version);
}

// Builds its path with the same call as readFile, so the same three names lead back to the file.
int WindMgr::writeFile(const char* fileName, const char* folder, const char* subfolder)
{
    return writeManagerFile(*this, sideFilePath(folder, subfolder, fileName, "wnd"), kDbFormatVersion);
}

int WindMgr::readFile(const char* fileName, const char* folder, const char* subfolder)
{
    return readManagerFile(*this, sideFilePath(folder, subfolder, fileName, "wnd"), "wind file");
}

void WindMgr::writeRt(FILE* file)
{
    std::fprintf(file, "%d\n", kDbFormatVersion);
    write(file);
}

int WindMgr::writeRt(const char* folder, const char* fileName)
{
    return appendManagerRt(*this, runtimeFilePath(folder, fileName));
}

int WindMgr::readRt(FILE* file) { return readStream(file); }

// The kind decides the list and the cast, so it must match the record's real class. A return of 1
// also covers null and foreign kinds, which are not stored; only 0 reports a refusal.
int WindMgr::addWind(WindRep* record)
{
    if (!record)
        return 1;
    const bool isArea = record->kind == kWindAreaKind;
    if (!isArea && record->kind != kWindTubeKind)
        return 1;
    if (isArea ? areas.contains(static_cast<WindArea*>(record)) : tubes.contains(static_cast<WindTube*>(record)))
        return 0;
    // Tested before the record joins a list, since afterwards findByName would find the record
    // itself. Names are unique across both lists, so a tube may not share an area's name.
    if (findByName(record->name))
        record->nameAfter(isArea ? "Area" : "Tube");
    const int added =
        isArea ? areas.add(static_cast<WindArea*>(record), 1) : tubes.add(static_cast<WindTube*>(record), 1);
    if (!added)
        return 0;
    // The manager is set before check so that the record can already reach its scenario there.
    record->manager = this;
    record->check();
    return 1;
}

// The record is cleared before the search, so even one that neither list holds loses its contents.
void WindMgr::removeWind(WindRep* record)
{
    if (!record)
        return;
    record->clear();
    if (record->kind == kWindAreaKind)
        dropFromEnd<WindArea>(areas, static_cast<WindArea*>(record));
    else if (record->kind == kWindTubeKind)
        dropFromEnd<WindTube>(tubes, static_cast<WindTube*>(record));
}

WindArea* WindMgr::newArea(const WCoord& origin, float width, float height)
{
    auto* area = new WindArea(origin, static_cast<int>(width), static_cast<int>(height), this);
    char text[48];
    // Only a proposal: with Area_1 and Area_3 held, the count of 2 suggests Area_3, which is
    // taken, and addWind then settles on Area_2.
    std::snprintf(text, sizeof text, "%s_%d", "Area", areas.count + 1);
    area->setName(text);
    area->top = 1000.0f;
    area->bottom = 0;
    // Ten cells span the width: 5000 gives cells of 500.
    area->cellSize = width / 10;
    area->layerStep = 500.0f;
    if (addWind(area) != 1) {
        delete area;
        return nullptr;
    }
    return area;
}

WindTube* WindMgr::newTube(const WCoord& position)
{
    auto* tube = new WindTube(position, this);
    char text[48];
    std::snprintf(text, sizeof text, "%s_%d", "Tube", tubes.count + 1);
    tube->setName(text);
    tube->top = 1000.0f;
    tube->bottom = 0;
    if (addWind(tube) != 1) {
        delete tube;
        return nullptr;
    }
    return tube;
}

WindRep* WindMgr::findByName(const char* text) const
{
    if (!text)
        return nullptr;
    if (WindArea* area = firstNamed(areas, text))
        return area;
    return firstNamed(tubes, text);
}

WindRep* WindMgr::firstSelected() const
{
    for (int i = 0; i < areas.count; ++i)
        if (areas.items[i]->selectCount >= 1)
            return areas.items[i];
    for (int i = 0; i < tubes.count; ++i)
        if (tubes.items[i]->selectCount >= 1)
            return tubes.items[i];
    return nullptr;
}

void WindMgr::deselectAll()
{
    for (int i = 0; i < areas.count; ++i)
        areas.items[i]->select(0);
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->select(0);
}

// The array is a function static, so all managers share it, and a call on another manager empties
// it too. An unknown kind gives an empty array, not null.
Array<WindRep>* WindMgr::windsOfKind(int recordKind)
{
    static KArray<WindRep> shared;
    shared.removeAll();
    if (recordKind == kWindAreaKind)
        for (int i = 0; i < areas.count; ++i)
            shared.add(areas.items[i]);
    else if (recordKind == kWindTubeKind)
        for (int i = 0; i < tubes.count; ++i)
            shared.add(tubes.items[i]);
    return &shared;
}

// The first hit wins. Where records overlap, areas go before tubes, and within a list the earlier
// record decides.
WindPoint* WindMgr::windAt(const WCoord& at) const
{
    for (int i = 0; i < areas.count; ++i)
        if (WindPoint* point = areas.items[i]->windAt(at))
            return point;
    for (int i = 0; i < tubes.count; ++i)
        if (WindPoint* point = tubes.items[i]->windAt(at))
            return point;
    return nullptr;
}

void WindMgr::project()
{
    for (int i = 0; i < areas.count; ++i)
        areas.items[i]->project();
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->project();
}

void WindMgr::checkAll()
{
    for (int i = 0; i < areas.count; ++i) {
        areas.items[i]->check();
        areas.items[i]->updateFrame();
    }
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->check();
}

void WindMgr::resetAllValues()
{
    for (int i = 0; i < areas.count; ++i)
        areas.items[i]->resetValues();
    for (int i = 0; i < tubes.count; ++i)
        tubes.items[i]->resetValues();
}

// Replaces the target's content with clones. They go straight into the lists, without addWind's
// renaming and check, so a cloned tube keeps the id -1 until it is checked.
void WindMgr::copyTo(WindMgr* target) const
{
    if (!target || target == this)
        return;
    target->clear();
    copyRootTo(target);
    target->scenario = scenario;
    for (int i = 0; i < areas.count; ++i) {
        auto* copy = static_cast<WindArea*>(areas.items[i]->clone());
        // A clone can carry the source's manager, as WindRep::copyTo copies that pointer, so it is
        // redirected here.
        copy->manager = target;
        if (!target->areas.add(copy, 1))
            delete copy;
    }
    for (int i = 0; i < tubes.count; ++i) {
        auto* copy = static_cast<WindTube*>(tubes.items[i]->clone());
        copy->manager = target;
        if (!target->tubes.add(copy, 1))
            delete copy;
    }
}
