#pragma once
// The paths of a scenario ("Paths"): interactive creation, the feature and runtime
// files, the ".pth" import and export, and the path operations by name for user code.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "features/FeatureMgr.h"
#include "features/PathRep.h"

class PathMgr : public FeatureMgr {
public:
    PathMgr(const char* name, Database* database, EventRing* events);
    ~PathMgr() override;

    VFeature* newFeature() override { return new PathRep(nullptr, this); }
    const char* className() const override { return "PathMgr"; }
    // "Name the Path!" or "Already exist with this name!", else null with the new path
    // selected and added.
    const char* beginCreate(const char* name, int mode) override;
    int convertFile(const char*) override { return 0; }
    void clear() override { deleteAll(); }
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    // A path point leaves the selected path; any other feature the manager.
    void remove(VFeature* feature) override;
    // The number of paths read or written; 0 for another extension or a file that does
    // not open.
    int import(const char* path, const char* dir) override;
    const char* importFilter() const override { return "*.pth"; }
    int exportFile(const char* path, const char* dir) override;
    const char* exportFilter() const override { return "*.pth"; }

    // The ".pth" content of any stream; label names the input when reading stops.
    int importStream(FILE* file, const char* label);
    int importBytes(const void* bytes, std::size_t size);
    int exportStream(FILE* file);

    PathRep* findPath(const char* text) const;
};

// Operations by name for user code: 0 when the path (or the point) is missing.
int setPathPoint(PathMgr* mgr, const char* name, int index, const WCoord* position, float speed, int arrivalTime,
                 int speedMode, float reachDistance);
int updatePathPoint(PathMgr* mgr, const char* name, int index, const WCoord* position, float speed, int arrivalTime,
                    int speedMode, float reachDistance);
int setPathStyle(PathMgr* mgr, const char* name, int lineWidth, int color);
int setPathVisible(PathMgr* mgr, const char* name, int16_t flag);
int removePathPoint(PathMgr* mgr, const char* name, int index);
int removePathPointObject(PathMgr* mgr, const char* name, PathPoint* point);
int refreshPath(PathMgr* mgr, const char* name);
