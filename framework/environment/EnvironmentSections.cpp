/*
 * Adapts the mesh, wind and road managers to the database's section interface, so that their
 * records can be found, counted and copied through it. Lookups and counts take a kind, with
 * kAnyKind covering what the section holds, and a foreign kind gives null or 0. The installer
 * registers the makers of the sections, and the scenario functions lead from a scenario's section
 * back to its manager.
 */
#include "environment/EnvironmentSections.h"

#include "dbmodel/ScnRep.h"

Base* MeshSection::findByKindId(int kind, int id)
{
    return (kind == kMeshKind || kind == kAnyKind) ? manager.findById(id) : nullptr;
}

int MeshSection::countOfKind(int kind) const
{
    return (kind == kMeshKind || kind == kAnyKind) ? manager.meshCount() : 0;
}

// The caller gets a newly allocated section and has to take ownership of it.
DbSection* MeshSection::clone() const
{
    auto* copy = new MeshSection;
    manager.copyTo(&copy->manager);
    return copy;
}

Base* WindSection::findByKindId(int kind, int id)
{
    if (kind == kWindAreaKind || kind == kAnyKind)
        for (int i = 0; i < manager.areas.count; ++i)
            if (manager.areas.items[i]->id == id)
                return manager.areas.items[i];
    // With kAnyKind this runs only after no area matched, so an area hides a tube with the same
    // id.
    if (kind == kWindTubeKind || kind == kAnyKind)
        for (int i = 0; i < manager.tubes.count; ++i)
            if (manager.tubes.items[i]->id == id)
                return manager.tubes.items[i];
    return nullptr;
}

int WindSection::countOfKind(int kind) const
{
    int n = 0;
    if (kind == kWindAreaKind || kind == kAnyKind)
        n += manager.areas.count;
    if (kind == kWindTubeKind || kind == kAnyKind)
        n += manager.tubes.count;
    return n;
}

DbSection* WindSection::clone() const
{
    auto* copy = new WindSection;
    manager.copyTo(&copy->manager);
    return copy;
}

Base* RoadSection::findByKindId(int kind, int id)
{
    if (kind == kRoadKind || kind == kAnyKind)
        if (RoadRep* road = manager.findRoadById(id))
            return road;
    if (kind == kRoadPointKind || kind == kAnyKind)
        if (RoadPoint* point = manager.pointById(id))
            return point;
    // Strips come last in the order, so their lookup can return its result directly, null
    // included.
    if (kind == kRoadStripKind || kind == kAnyKind)
        return manager.findStripById(id);
    return nullptr;
}

int RoadSection::countOfKind(int kind) const
{
    int n = 0;
    if (kind == kRoadKind || kind == kAnyKind)
        n += manager.roads.count;
    if (kind == kRoadPointKind || kind == kAnyKind)
        n += manager.points.count;
    // Strips are held by their roads, so they are summed road by road: two roads with 2 and 3
    // strips add 5.
    if (kind == kRoadStripKind || kind == kAnyKind)
        for (int i = 0; i < manager.roads.count; ++i)
            n += manager.roads.items[i]->strips.count;
    return n;
}

DbSection* RoadSection::clone() const
{
    auto* copy = new RoadSection;
    // A copy deselects the network it copies, as the editor's copy does.
    const_cast<RoadMgr&>(manager).copyTo(&copy->manager);
    return copy;
}

void installEnvironmentSections()
{
    dbSectionSetMaker(DbSectionKind::Meshes, [] { return static_cast<DbSection*>(new MeshSection); });
    dbSectionSetMaker(DbSectionKind::Winds, [] { return static_cast<DbSection*>(new WindSection); });
    dbSectionSetMaker(DbSectionKind::Roads, [] { return static_cast<DbSection*>(new RoadSection); });
}

MeshMgr* scenarioMeshes(ScnRep* scenario)
{
    // A null scenario, an empty slot and a section of another type all end as null, since
    // dynamic_cast passes a null pointer through.
    auto* section = scenario ? dynamic_cast<MeshSection*>(scenario->meshes.get()) : nullptr;
    return section ? &section->manager : nullptr;
}

WindMgr* scenarioWinds(ScnRep* scenario)
{
    auto* section = scenario ? dynamic_cast<WindSection*>(scenario->winds.get()) : nullptr;
    return section ? &section->manager : nullptr;
}

// The pointer leads into the scenario's own section, so it must not be deleted or kept beyond that
// section's life.
RoadMgr* scenarioRoads(ScnRep* scenario)
{
    auto* section = scenario ? dynamic_cast<RoadSection*>(scenario->roads.get()) : nullptr;
    return section ? &section->manager : nullptr;
}
