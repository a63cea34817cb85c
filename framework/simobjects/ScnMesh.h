#pragma once
// The scenario's mesh runtime, bound to the mesh manager of the scenario definition.
// Interim form: it builds no mesh, so a find answers null and the life-cycle calls
// change nothing; the mesh runtime replaces it.
class MeshMgr;
class Ov_Event;
class Ov_Scenario;

class ScnMesh {
public:
    void bind(MeshMgr* meshes) { manager = meshes; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    void update() {}
    // The mesh of a name (object kind 59).
    void* findMesh(const char*) const { return nullptr; }

    MeshMgr* manager = nullptr;  // the definition's, not owned; null without one
};
