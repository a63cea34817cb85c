#include "environment/MeshMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "environment/MeshBlocks.h"
#include "environment/MeshDataRecord.h"
#include "environment/ReadLimits.h"
#include "environment/SectionFiles.h"
#include "foundation/IdCounter.h"

namespace {

// Each mesh record holds at least its name, its number lines, the mesh line, a
// corner and two code blocks: far more than this.
constexpr int kMinMeshBytes = 32;

// A size as the mesh file keeps it ("%f"): a mesh made from a record holds what its saved
// file will read back, so a size too small for the file builds no cells instead of a
// file that does not open again.
float asWritten(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return std::strtof(text, nullptr);
}

}  // namespace

MeshMgr::MeshMgr() : Root(kMeshMgrKind, "MeshMgr") {}

// The grid blocks kept for the next grid go with a manager: a scenario closed gives its
// meshes' memory back, its own grids without being kept on the way.
MeshMgr::~MeshMgr()
{
    const MeshBlocks::NotKeeping goingNow;
    clear();
    MeshBlocks::releaseKept();
}

void MeshMgr::assignIds()
{
    forEachMesh([](MeshRep* mesh) { mesh->id = idNext(); });
}

void MeshMgr::clear()
{
    forEachMesh([](MeshRep* mesh) { mesh->clear(); });
    pathMeshes.clear(1);
    listMeshes.clear(1);
    dataMeshes.clear(1);
    removalQueue.removeAll();
}

void MeshMgr::write(FILE* file)
{
    for (Array<MeshRep>* list : {&pathMeshes, &listMeshes, &dataMeshes}) {
        std::fprintf(file, "%d\n", list->count);
        for (int i = 0; i < list->count; ++i)
            list->items[i]->write(file);
    }
}

int MeshMgr::readList(FILE* file, int version, int keepEmpty)
{
    int count = 0;
    if (std::fscanf(file, "%d\n", &count) != 1 || !countFits(file, count, kMinMeshBytes))
        return 0;
    for (int i = 0; i < count; ++i) {
        MeshRep* mesh = MeshRep::forReading(this);
        if (!mesh->readRecord(file, version)) {
            delete mesh;
            return 0;
        }
        // A mesh the lists do not take is not kept.
        const bool offered = keepEmpty || static_cast<int64_t>(mesh->columns) * mesh->rows != 0;
        if (!offered || !addMesh(mesh))
            delete mesh;
    }
    return 1;
}

int MeshMgr::readBody(FILE* file, int version)
{
    clear();
    if (!readList(file, version, 0) || !readList(file, version, 0))
        return 0;
    if ((version >= 353 && version <= 369) || version >= 387)
        return readList(file, version, 0);
    return 1;
}

int MeshMgr::readStream(FILE* file)
{
    int version = 0;
    if (std::fscanf(file, "%d\n", &version) != 1)
        return 0;
    return readBody(file, version);
}

int MeshMgr::writeFile(const char* fileName, const char* folder, const char* subfolder)
{
    return writeManagerFile(*this, sideFilePath(folder, subfolder, fileName, "msh"), kDbFormatVersion);
}

int MeshMgr::readFile(const char* fileName, const char* folder, const char* subfolder)
{
    return readManagerFile(*this, sideFilePath(folder, subfolder, fileName, "msh"), "mesh file");
}

void MeshMgr::writeRt(FILE* file)
{
    std::fprintf(file, "%d\n", kDbFormatVersion);
    write(file);
}

int MeshMgr::writeRt(const char* folder, const char* fileName)
{
    return appendManagerRt(*this, runtimeFilePath(folder, fileName));
}

int MeshMgr::readRt(FILE* file)
{
    clear();
    int version = 0;
    if (std::fscanf(file, "%d\n", &version) != 1)
        return 0;
    return readList(file, version, 1) && readList(file, version, 1) && readList(file, version, 1);
}

Array<MeshRep>* MeshMgr::listOfKind(int cellKind)
{
    switch (cellKind) {
    case kPathCells: return &pathMeshes;
    case kListCells: return &listMeshes;
    case kDataCells: return &dataMeshes;
    default: return nullptr;
    }
}

int MeshMgr::addMesh(MeshRep* mesh)
{
    if (!mesh || !mesh->hasCells())
        return 0;
    Array<MeshRep>* list = listOfKind(mesh->cellKind);
    if (!list || list->contains(mesh))
        return 0;
    for (Array<MeshRep>* other : {&pathMeshes, &listMeshes, &dataMeshes})
        if (other != list && other->contains(mesh))
            other->remove(mesh, 0, 1);
    if (findByName(mesh->name))
        mesh->setDefaultName();
    if (!list->add(mesh, 1))
        return 0;
    mesh->manager = this;
    return 1;
}

void MeshMgr::removeMesh(MeshRep* mesh)
{
    if (!mesh)
        return;
    mesh->clear();
    removalQueue.remove(mesh, 0, 1);
    bool deleted = false;
    for (Array<MeshRep>* list : {&pathMeshes, &listMeshes, &dataMeshes}) {
        for (int i = list->count - 1; i >= 0; --i) {
            if (list->items[i] != mesh)
                continue;
            // Held once, deleted once.
            list->removeAt(i, deleted ? 0 : 1);
            deleted = true;
            break;
        }
    }
}

MeshRep* MeshMgr::findByName(const char* text) const
{
    if (!text)
        return nullptr;
    MeshRep* found = nullptr;
    forEachMesh([&](MeshRep* mesh) {
        if (!found && std::strcmp(mesh->name, text) == 0)
            found = mesh;
    });
    return found;
}

MeshRep* MeshMgr::findById(int wanted) const
{
    MeshRep* found = nullptr;
    forEachMesh([&](MeshRep* mesh) {
        if (!found && mesh->id == wanted)
            found = mesh;
    });
    return found;
}

MeshRep* MeshMgr::firstSelected() const
{
    MeshRep* found = nullptr;
    forEachMesh([&](MeshRep* mesh) {
        if (!found && mesh->selectCount >= 1)
            found = mesh;
    });
    return found;
}

void MeshMgr::deselectAll()
{
    forEachMesh([](MeshRep* mesh) { mesh->select(0); });
}

Array<MeshRep>* MeshMgr::meshesOfKind(int cellKind)
{
    if (Array<MeshRep>* list = listOfKind(cellKind))
        return list;
    static KArray<MeshRep> shared;
    shared.removeAll();
    forEachMesh([](MeshRep* mesh) { shared.add(mesh); });
    return &shared;
}

void MeshMgr::relinkAll()
{
    forEachMesh([](MeshRep* mesh) { mesh->updateLinks(); });
}

void MeshMgr::clearAllCellData()
{
    forEachMesh([](MeshRep* mesh) { mesh->clearCellData(0); });
}

void MeshMgr::copyTo(MeshMgr* target) const
{
    if (!target || target == this)
        return;
    target->clear();
    copyRootTo(target);
    target->scenario = scenario;
    forEachMesh([target](MeshRep* mesh) {
        auto* copy = static_cast<MeshRep*>(mesh->clone());
        copy->manager = target;
        Array<MeshRep>* list = target->listOfKind(copy->cellKind);
        if (!list || !list->add(copy, 1))
            delete copy;
    });
}

int MeshMgr::flushQueue()
{
    while (removalQueue.count > 0) {
        MeshRep* mesh = removalQueue.items[0];
        removalQueue.removeAt(0, 0);
        removeMesh(mesh);
    }
    return 0;
}

MeshRep* MeshMgr::newMesh(const WCoord& corner1, const WCoord& corner2)
{
    auto* mesh = new MeshRep(corner1, corner2, this);
    addMesh(mesh);
    mesh->select(1);
    return mesh;
}

void MeshMgr::applyMeshData(std::span<const uint8_t> record)
{
    if (record.size() < meshdata::kName)
        return;
    const int code = meshdata::code(record);
    const std::string text = meshdata::name(record);
    if (code == meshdata::kCreated) {
        // The corners take the type a mesh file would give them: what is saved reads back.
        const double x1 = meshdata::corner1X(record), y1 = meshdata::corner1Y(record);
        const double x2 = meshdata::corner2X(record), y2 = meshdata::corner2Y(record);
        WCoord c1(x1, y1, 0, WCoord::storedType(meshdata::coordType(record), x1, y1));
        WCoord c2(x2, y2, 0, WCoord::storedType(meshdata::coordType(record), x2, y2));
        auto* mesh = new MeshRep(c1, c2, this);
        mesh->cellSize = asWritten(meshdata::cellSize(record));
        mesh->width = asWritten(mesh->width);
        mesh->height = asWritten(mesh->height);
        mesh->cellKind = meshdata::cellKind(record);
        // A record without an id (-1) leaves the mesh the fresh one it was made with, as
        // a mesh read without one gets: saved with -1, it would read back under another.
        if (meshdata::id(record) != -1)
            mesh->id = meshdata::id(record);
        mesh->rename(text.c_str(), 1);
        mesh->buildCells(1);
        if (!addMesh(mesh))
            delete mesh;
    } else if (code == meshdata::kRenamed) {
        if (MeshRep* mesh = findById(meshdata::id(record)))
            mesh->rename(text.c_str(), 1);
    } else if (code == meshdata::kDeleted) {
        removeMesh(findById(meshdata::id(record)));
    }
}
