#pragma once
// The mesh, wind and road managers as the scenario definition's sections, and the installer
// of their makers, which every program, database writer, test runtime and fuzz harness
// that reads or writes runtime database files calls at start-up (a static library's
// self-registering objects would be dropped by the linker).
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "environment/MeshMgr.h"
#include "environment/RoadMgr.h"
#include "environment/WindMgr.h"

class ScnRep;

class MeshSection : public DbSection {
public:
    MeshSection() : DbSection("Meshes") {}

    int read(FILE* file, int version, const char*) override { return manager.readBody(file, version); }
    void write(FILE* file, const char*) override { manager.write(file); }
    int readRt(FILE* file) override { return manager.readRt(file); }
    void writeRt(FILE* file) override { manager.writeRt(file); }
    void link() override { manager.relinkAll(); }
    void refresh() override { manager.project(); }
    void clear() override { manager.clear(); }
    Base* findByKindId(int kind, int id) override;
    int countOfKind(int kind) const override;
    void setScenario(ScnRep* scenario) override { manager.scenario = scenario; }
    DbSection* clone() const override;

    MeshMgr manager;
};

class WindSection : public DbSection {
public:
    WindSection() : DbSection("Winds") {}

    int read(FILE* file, int version, const char*) override { return manager.readBody(file, version); }
    void write(FILE* file, const char*) override { manager.write(file); }
    int readRt(FILE* file) override { return manager.readRt(file); }
    void writeRt(FILE* file) override { manager.writeRt(file); }
    void link() override { manager.checkAll(); }
    void refresh() override { manager.project(); }
    void clear() override { manager.clear(); }
    Base* findByKindId(int kind, int id) override;
    int countOfKind(int kind) const override;
    void setScenario(ScnRep* scenario) override { manager.scenario = scenario; }
    DbSection* clone() const override;

    WindMgr manager;
};

class RoadSection : public DbSection {
public:
    RoadSection() : DbSection("Roads") {}

    int read(FILE* file, int version, const char*) override { return manager.readBody(file, version); }
    void write(FILE* file, const char*) override { manager.write(file); }
    int readRt(FILE* file) override { return manager.readRt(file); }
    void writeRt(FILE* file) override { manager.writeRt(file); }
    void link() override { manager.relink(); }
    void refresh() override { manager.project(); }
    void clear() override { manager.clear(); }
    Base* findByKindId(int kind, int id) override;
    int countOfKind(int kind) const override;
    void setScenario(ScnRep* scenario) override { manager.setScenario(scenario); }
    DbSection* clone() const override;

    RoadMgr manager;
};

// Installs the makers of the scenarios' mesh, wind and road sections.
void installEnvironmentSections();
// The managers of a scenario definition, or null when its sections are not this library's.
MeshMgr* scenarioMeshes(ScnRep* scenario);
WindMgr* scenarioWinds(ScnRep* scenario);
RoadMgr* scenarioRoads(ScnRep* scenario);
