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

void installEnvironmentSections()
{
    dbSectionSetMaker(DbSectionKind::Meshes, [] { return static_cast<DbSection*>(new MeshSection); });
    dbSectionSetMaker(DbSectionKind::Winds, [] { return static_cast<DbSection*>(new WindSection); });
}

MeshMgr* scenarioMeshes(ScnRep* scenario)
{
    auto* section = scenario ? dynamic_cast<MeshSection*>(scenario->meshes.get()) : nullptr;
    return section ? &section->manager : nullptr;
}

WindMgr* scenarioWinds(ScnRep* scenario)
{
    auto* section = scenario ? dynamic_cast<WindSection*>(scenario->winds.get()) : nullptr;
    return section ? &section->manager : nullptr;
}
