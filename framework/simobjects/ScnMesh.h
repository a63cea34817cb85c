#pragma once
// The scenario's mesh runtime, bound to the mesh section of the scenario definition.
// Interim form: it builds no mesh, so a find answers null and the life-cycle calls
// change nothing; the mesh runtime replaces it.
class DbSection;
class Ov_Event;
class Ov_Scenario;

class ScnMesh {
public:
    void bind(DbSection* meshes) { section = meshes; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    void update() {}
    // The mesh of a name (object kind 59).
    void* findMesh(const char*) const { return nullptr; }

    DbSection* section = nullptr;  // not owned
};
