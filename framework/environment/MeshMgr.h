#pragma once
// The meshes of one scenario definition, one owning list per cell kind. The manager
// reads and writes them as the scenario's mesh section of the runtime database file and
// as a mesh file (".msh"), keeps their names unique, copies itself with the scenario
// and applies the mesh data records of the run time.
#include <cstdint>
#include <cstdio>
#include <span>

#include "dbmodel/Root.h"
#include "environment/MeshRep.h"
#include "foundation/Array.h"

class ScnRep;

inline constexpr int kMeshMgrKind = 130;

class MeshMgr : public Root {
public:
    MeshMgr();
    MeshMgr(const MeshMgr&) = delete;
    MeshMgr& operator=(const MeshMgr&) = delete;
    ~MeshMgr() override;

    void assignIds();
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override { readBody(file, version); }
    // The body after the version line; 0 when it is cut or damaged.
    int readBody(FILE* file, int version);

    // The mesh file folder/subfolder/name.msh; 1 done, 0 when it does not open or is damaged.
    int writeFile(const char* name, const char* folder, const char* subfolder);
    int readFile(const char* name, const char* folder, const char* subfolder);
    // The mesh file's content from any stream (a file, or bytes through fmemopen): the
    // version line and the body. 0 when it is cut or damaged.
    int readStream(FILE* file);
    // The runtime section: the version line and the body, at the stream's position.
    void writeRt(FILE* file);
    int readRt(FILE* file);
    // Appends the section to folder/name.rt; 0 when the file does not open.
    int writeRt(const char* folder, const char* name);

    // 1 when the mesh was taken into its kind list (the manager owns it from then on);
    // 0 when it stays the caller's (no cells, another kind, already held).
    int addMesh(MeshRep* mesh);
    void removeMesh(MeshRep* mesh);
    MeshRep* findByName(const char* text) const;
    MeshRep* findById(int wanted) const;
    MeshRep* firstSelected() const;
    void deselectAll();
    // Kind 1, 2 or 4: that list; any other: one shared, non-owning array of all meshes,
    // valid until the next such call.
    Array<MeshRep>* meshesOfKind(int kind);
    void relinkAll();
    void clearAllCellData();
    void project() {}
    void copyTo(MeshMgr* target) const;
    void clearQueue() { removalQueue.removeAll(); }
    int flushQueue();
    MeshRep* newMesh(const WCoord& corner1, const WCoord& corner2);
    // A mesh data record: created, renamed or deleted. A payload shorter than the fixed
    // part does nothing.
    void applyMeshData(std::span<const uint8_t> record);

    template <class F>
    void forEachMesh(F&& visit) const
    {
        for (const Array<MeshRep>* list : {&pathMeshes, &listMeshes, &dataMeshes})
            for (int i = 0; i < list->count; ++i)
                if (list->items[i])
                    visit(list->items[i]);
    }
    int meshCount() const { return pathMeshes.count + listMeshes.count + dataMeshes.count; }

    ScnRep* scenario = nullptr;  // not owned
    DArray<MeshRep> pathMeshes;
    DArray<MeshRep> listMeshes;
    DArray<MeshRep> dataMeshes;
    KArray<MeshRep> removalQueue;

private:
    int readList(FILE* file, int version, int keepEmpty);
    Array<MeshRep>* listOfKind(int kind);
};
