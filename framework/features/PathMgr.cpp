#include "features/PathMgr.h"

#include <cstring>
#include <string>

#include "features/FeatureFilePath.h"
#include "features/FeatureMessage.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "os/MemoryStream.h"

PathMgr::PathMgr(const char* text, Database* db, EventRing* ring) : FeatureMgr(FT_Path, text, db, ring) {}

PathMgr::~PathMgr() { deleteAll(); }

PathRep* PathMgr::findPath(const char* text) const { return dynamic_cast<PathRep*>(findByName(text)); }

const char* PathMgr::beginCreate(const char* text, int mode)
{
    if (!text || !*text)
        return "Name the Path!";
    for (int i = 0; i < features.count; ++i)
        if (std::strcmp(features.items[i]->name, text) == 0)
            return "Already exist with this name!";
    auto* path = new PathRep(text, this);
    deselectAll();
    path->setSelected(1);
    path->setCreating(1);
    path->createMode = mode;
    add(path);
    return nullptr;
}

void PathMgr::remove(VFeature* feature)
{
    if (feature && feature->featureKind == FT_PathPoint) {
        if (auto* path = dynamic_cast<PathRep*>(findSelected()))
            path->removePoint(static_cast<PathPoint*>(feature));
        return;
    }
    FeatureMgr::remove(feature);
}

int PathMgr::importStream(FILE* file, const char* label) { return importRecordFile(file, label); }

int PathMgr::importBytes(const void* bytes, std::size_t size)
{
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int n = importStream(file, "the path file");
    std::fclose(file);
    return n;
}

int PathMgr::import(const char* path, const char* dir)
{
    const std::string where = featureFilePath(path, dir, "pth");
    if (!strEqual(pathExtension(where.c_str(), 0), "pth"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "r");
    if (!file)
        return 0;
    const int n = importStream(file, where.c_str());
    std::fclose(file);
    return n;
}

int PathMgr::exportStream(FILE* file) { return exportRecordFile(file); }

int PathMgr::exportFile(const char* path, const char* dir)
{
    const std::string where = featureFilePath(path, dir, "pth");
    if (!strEqual(pathExtension(where.c_str(), 0), "pth"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "w");
    if (!file)
        return 0;
    const int n = exportStream(file);
    std::fclose(file);
    return n;
}

namespace {

void setRouteValues(PathPoint* point, float speed, int arrivalTime, int speedMode, float reachDistance)
{
    point->speed = speed;
    point->arrivalTime = arrivalTime;
    point->speedMode = speedMode;
    point->reachDistance = reachDistance;
}

}  // namespace

int setPathPoint(PathMgr* mgr, const char* name, int index, const WCoord* position, float speed, int arrivalTime,
                 int speedMode, float reachDistance)
{
    if (!mgr || !name || !position)
        return 0;
    PathRep* path = mgr->findPath(name);
    if (!path) {
        path = new PathRep(name, mgr);
        PathPoint* point = path->addPoint(WCoord(position->x, position->y, position->z, 0));
        if (point)
            setRouteValues(point, speed, arrivalTime, speedMode, reachDistance);
        mgr->add(path);
        path->notify(FeatureMessage::Created);
        path->rebuildCurve();
        return 1;
    }
    PathPoint* point = index >= 0 && index < path->points.count ? path->points.items[index] : nullptr;
    if (!point)
        point = path->addPoint(*position);
    if (!point)
        return 0;
    point->position = *position;
    setRouteValues(point, speed, arrivalTime, speedMode, reachDistance);
    point->notifyUpdate(FeatureMessage::Changed);
    path->rebuildCurve();
    return 1;
}

int updatePathPoint(PathMgr* mgr, const char* name, int index, const WCoord* position, float speed, int arrivalTime,
                    int speedMode, float reachDistance)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path || index < 0 || index >= path->points.count)
        return 0;
    const PathPoint* point = path->points.items[index];
    return setPathPoint(mgr, name, index, position, speed == -1.0f ? point->speed : speed,
                        arrivalTime == -1 ? point->arrivalTime : arrivalTime,
                        speedMode == -1 ? point->speedMode : speedMode,
                        reachDistance == -1.0f ? point->reachDistance : reachDistance);
}

int setPathStyle(PathMgr* mgr, const char* name, int lineWidth, int color)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path)
        return 0;
    path->setLineWidth(lineWidth);
    path->setColor(color);
    path->notify(FeatureMessage::Display);
    return 1;
}

int setPathVisible(PathMgr* mgr, const char* name, int16_t flag)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path)
        return 0;
    path->visible = flag;
    path->notify(FeatureMessage::Display);
    return 1;
}

int removePathPoint(PathMgr* mgr, const char* name, int index)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path)
        return 0;
    if (index >= path->points.count)
        return 0;  // no such point: the path stays whole
    if (index >= 0)
        path->removePoint(path->points.items[index]);
    else
        mgr->remove(path);
    return 1;
}

int removePathPointObject(PathMgr* mgr, const char* name, PathPoint* point)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path)
        return 0;
    return path->removePoint(point);
}

int refreshPath(PathMgr* mgr, const char* name)
{
    PathRep* path = mgr ? mgr->findPath(name) : nullptr;
    if (!path)
        return 0;
    path->notify(FeatureMessage::Changed);
    return 1;
}
