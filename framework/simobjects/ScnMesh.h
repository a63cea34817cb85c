#pragma once
// The scenario's mesh runtime: the run-time side of the scenario definition's grid
// meshes, one list per cell kind. A path mesh's run-time object finds shortest paths of
// cells with an A* search, straightens, measures and draws them. The database's own
// code makes the run-time objects (through its mesh factory) or creates meshes at run
// time; the GUI hears of those by "_MeshData".
#include <cstdint>
#include <memory>
#include <vector>

#include "environment/MeshCell.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class MeshMgr;
class MeshRep;
class MeshPathFinder;
class Ov_Event;
class Ov_Scenario;
class SnapshotStream;

// The run-time object of a mesh of list or data cells; the base of a path finder.
class MeshHandle {
public:
    explicit MeshHandle(MeshRep* rep) : mesh(rep) {}
    MeshHandle(const MeshHandle&) = delete;
    MeshHandle& operator=(const MeshHandle&) = delete;
    virtual ~MeshHandle() = default;

    // Renames the mesh and tells the GUI.
    void rename(const char* name);
    // The mesh leaves its manager (which deletes it) and this object forgets it.
    void release();
    // A cell at a random column and row; null without cells.
    MeshCell* randomCell() const;
    // Every cell's object list goes (the objects stay).
    void clearCellLists();
    // Every cell's data object is released by free, or by delete.
    void freeCellData();
    void deleteCellData();

    MeshRep* mesh;  // the manager's; null once released
};

// One point of a path: a cell's centre, with what annotation and the search give it.
struct MeshPathPoint {
    MeshPathFinder* finder = nullptr;
    PathCell* cell = nullptr;
    WCoord position;
    float turn = 0;
    float segmentLength = 0;
    float remainingLength = 0;
    int32_t cost = 0;  // step costs from the start
};
using MeshPath = std::vector<MeshPathPoint>;

// The cost of a step between neighbouring cells, given by the database's own code.
using MeshStepCost = int32_t (*)(const PathCell* from, const PathCell* to, int32_t parameter);

class MeshPathFinder : public MeshHandle {
public:
    explicit MeshPathFinder(MeshRep* rep);

    void refreshSize();
    // The shortest path from start to goal (points from start to goal: the start, every
    // turn, the goal), or null: no start or goal, a blocked or unreachable goal, no step
    // cost. The search leaves nothing behind but the path.
    std::unique_ptr<MeshPath> search(PathCell* from, PathCell* to, int32_t parameter);
    // The path again from the parents the last search left, or null when it left none.
    std::unique_ptr<MeshPath> buildPath(int32_t parameter);
    // The first cell on a straight walk between the two positions' cells in the state
    // (for 2: in 2 or 4); null when the walk arrives or cannot go on.
    PathCell* walk(const WCoord& from, const WCoord& to, int32_t wanted) const;
    PathCell* walkBetween(const PathCell* from, const PathCell* to, int32_t wanted) const;
    // The cell under a position of any coordinate type, or null.
    PathCell* cellOf(const WCoord& at) const;
    void freeLists();

    int32_t columns = 0;
    int32_t rows = 0;
    MeshStepCost stepCost = nullptr;
    PathCell* start = nullptr;
    PathCell* goal = nullptr;
    MeshPath* path = nullptr;     // the last path built; the caller's
    std::vector<PathCell*> open;  // by f, the earliest of equal ones first
    std::vector<PathCell*> closed;

private:
    void expand(PathCell* from, int32_t parameter);
    void insertOpen(PathCell* cell);
    void moveForward(PathCell* cell);
    void resetSearch();
};

// The database's mesh factory: the run-time object for a mesh, or null.
using MeshObjectFactory = MeshHandle* (*)(MeshRep* mesh);

class ScnMesh {
public:
    ScnMesh() = default;
    ScnMesh(const ScnMesh&) = delete;
    ScnMesh& operator=(const ScnMesh&) = delete;
    ~ScnMesh() { free(); }

    // Keeps the manager and asks the factory for a run-time object of every mesh.
    void bind(MeshMgr* meshes);
    void activate(Ov_Event*, Ov_Scenario*) {}
    // The path and list meshes clear their cells.
    void deactivate(int code);
    // After a view change the path finders take their meshes' sizes again.
    void project();
    void update() { project(); }
    void free();

    // The first run-time mesh of the name among path, list and data meshes.
    MeshHandle* find(const char* name) const;
    MeshHandle* findByName(int kind, const char* name) const;
    // Among the path and the list meshes.
    MeshHandle* findById(int32_t id) const;
    MeshPathFinder* newPathMesh(const WCoord& corner1, const WCoord& corner2, float cellSize);
    MeshHandle* newListMesh(const WCoord& corner1, const WCoord& corner2, float cellSize);
    MeshHandle* newDataMesh(const WCoord& corner1, const WCoord& corner2, float cellSize);
    // 1 when the object was removed with its mesh, 0 for none.
    int removeMesh(MeshHandle* object);

    // The path between two positions on the first path mesh holding the start; the
    // finder used goes to `finder`.
    std::unique_ptr<MeshPath> findPath(const WCoord& from, const WCoord& to, MeshPathFinder** finder,
                                       int32_t parameter);
    // Drops every point whose neighbours see each other across no blocked cell.
    void smoothPath(MeshPath& path) const;
    static void annotatePath(MeshPath& path);
    void drawPath(const MeshPath& path) const;

    int save(SnapshotStream&) { return 1; }
    void load(SnapshotStream&) {}
    void relink() {}

    MeshMgr* manager = nullptr;  // the definition's, not owned; null without one
    DArray<MeshHandle> pathMeshes;
    DArray<MeshHandle> listMeshes;
    DArray<MeshHandle> dataMeshes;

private:
    MeshHandle* create(int kind, const WCoord& corner1, const WCoord& corner2, float cellSize);
    DArray<MeshHandle>* listOf(int kind);
    MeshPathFinder* firstFinder() const;
};

// The "_MeshData" record of a mesh to the GUI.
void postMeshData(const MeshRep* mesh, int action, int coordType);
