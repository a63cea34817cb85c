#include "features/PathPoint.h"

#include <cstdint>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/PathRep.h"
#include "features/RouteSettings.h"
#include "features/ViewModes.h"

PathPoint::PathPoint(PathRep* owner, float x, float y, float z, FeatureMgr* mgr)
    : VFeature(FT_PathPoint, nullptr, mgr), path(owner)
{
    position.x = x;
    position.y = y;
    position.z = z;
    followTerrain();
}

PathPoint::PathPoint(PathRep* owner) : PathPoint(owner, 0, 0, 0, owner ? owner->manager : nullptr) {}

void PathPoint::followTerrain()
{
    if (path && path->followTerrain)
        clampToGround();
}

void PathPoint::clampToGround()
{
    if (TerrainLink* t = terrain())
        position.z = t->getAltitude(position);
}

void PathPoint::write(FILE* file)
{
    position.write(file);
    std::fprintf(file, "%f\n", markSize);
    std::fprintf(file, "%d\t%f\t%d\t%hd\t%f\n", speedMode, speed, arrivalTime, reachUnit, reachDistance);
    reaction.write(file);
    VFeature::write(file);
}

int PathPoint::load(FILE* file, int level, int version)
{
    if (!position.read(file))
        return 0;
    if (std::fscanf(file, "%f\n", &markSize) != 1)
        return 0;
    if (std::fscanf(file, "%d\t%f\t%d\t%hd\t%f\n", &speedMode, &speed, &arrivalTime, &reachUnit, &reachDistance) != 5)
        return 0;
    // Unit codes are compared as unsigned: a negative one is no unit either.
    if (static_cast<uint16_t>(reachUnit) > 4)
        reachUnit = 0;
    reaction.read(file, version);
    if (std::ferror(file) || std::feof(file))
        return 0;
    return VFeature::load(file, level, version);
}

void PathPoint::draw(GlView* v)
{
    if (!v)
        return;
    view = v;
    const Coord3D s = worldToScreen(position.x, position.y, position.z);
    const float side = static_cast<float>(static_cast<int>(markSize));
    if (is3DView(v))
        v->drawWireCube(s.x, s.y, static_cast<float>(position.z) + 1, side);
    else
        v->drawSquare(s.x, s.y, side);
}

VFeature* PathPoint::cloneAt(float, float)
{
    auto* copy = new PathPoint(path);
    copyTo(copy);
    return copy;
}

void PathPoint::copyTo(VFeature* dest) const
{
    auto* d = dynamic_cast<PathPoint*>(dest);
    if (!d || d == this)
        return;
    d->position = position;
    copyRouteSettings(*this, *d);
    d->path = path;
    d->markSize = markSize;
    VFeature::copyTo(d);
}

void PathPoint::notifyUpdate(int code)
{
    if (!isManagerRunning())
        return;
    FeatureMessage m = path ? path->message(id, code) : FeatureMessage{};
    if (!path) {
        m.id = id;
        m.featureKind = FT_Path;
        m.managerKind = manager ? manager->kind : 0;
        m.code = code;
    }
    char text[FeatureMessage::kTextSize];
    std::snprintf(text, sizeof text, "%.3f\t%d\t%d\t%.3f", speed, arrivalTime, speedMode, reachDistance);
    m.setText(text);
    m.x = static_cast<float>(position.x);
    m.y = static_cast<float>(position.y);
    m.z = static_cast<float>(position.z);
    post("_UpdateFea", m);
}

void PathPoint::setPosition(int ctype, double x, double y, double z)
{
    position.x = x;
    position.y = y;
    position.z = z;
    position.ctype = ctype;
    position.convertTo(0);
    followTerrain();
    notifyUpdate(FeatureMessage::Changed);
}

void PathPoint::moveBy(double dx, double dy)
{
    if (fixed)
        return;
    position.x += dx;
    position.y += dy;
    notifyUpdate(FeatureMessage::Changed);
    project();
}

void PathPoint::updateFromGui(const FeatureMessage& m)
{
    position.x = m.x;
    position.y = m.y;
    position.z = m.z;
    position.ctype = 0;
    std::sscanf(m.text, "%f\t%d\t%d\t%f", &speed, &arrivalTime, &speedMode, &reachDistance);
    followTerrain();
    if (path)
        path->rebuildCurve();
    project();
}
