/*
 * Looks up routes by name and edits them for user code, and guards how names are taken. The free
 * functions find a route through the manager, change it or one of its points, and let that route
 * or point post the change. A name already held is refused by beginCreate, while add gives the
 * newcomer another name if a feature file is being read, which readFea and readFeaMemory signal
 * through renameHeld. Moving an existing point leaves its route's lengths stale until a later
 * call, such as refreshTrajectory, measures them.
 */
#include "features/TrajMgr.h"

#include <cstring>
#include <string>

#include "features/FeatureMessage.h"

TrajMgr::TrajMgr(const char* text, Database* db, EventRing* ring) : FeatureMgr(FT_Trajectory, text, db, ring) {}

TrajMgr::~TrajMgr() { deleteAll(); }

VFeature* TrajMgr::newFeature() { return new TrajRep(nullptr, this); }

TrajRep* TrajMgr::trajectory(const char* text) const { return dynamic_cast<TrajRep*>(findByName(text)); }

const char* TrajMgr::beginCreate(const char* text, int mode)
{
    if (!text || !*text)
        return "Trajectory name is empty";
    for (int i = 0; i < features.count; ++i) {
        if (std::strcmp(features.items[i]->name, text) == 0) {
            // Static, so the returned pointer outlives the call; the next refusal overwrites the
            // text, so a caller that keeps it must copy it.
            static std::string refusal;
            refusal = std::string("Trajectory ") + text + " already exists";
            return refusal.c_str();
        }
    }
    auto* fresh = new TrajRep(text, this);
    deselectAll();
    fresh->setSelected(1);
    fresh->setCreating(1);
    fresh->createMode = mode;
    add(fresh);
    return nullptr;
}

int TrajMgr::readFea(const char* fileName, const char* dir, const char* sub)
{
    // The flag tells add to rename a held name during the read. It has to drop again afterwards,
    // or routes added later by code would be renamed too.
    renameHeld = true;
    const int ok = FeatureMgr::readFea(fileName, dir, sub);
    renameHeld = false;
    return ok;
}

int TrajMgr::readFeaMemory(const void* bytes, std::size_t size, const char* fileLabel)
{
    renameHeld = true;
    const int ok = readFeaBytes(bytes, size, fileLabel);
    renameHeld = false;
    return ok;
}

void TrajMgr::add(VFeature* feature)
{
    // The contains test keeps a trajectory that is already listed from finding its own name and
    // being renamed.
    if (renameHeld && feature && !features.contains(feature) && findByName(feature->name)) {
        feature->appendIdToName();
        // "<name>_<id>" may be held too: then the manager's next free name after it. The
        // name's filter may turn that one into a held name again ("#1" becomes "1"), so
        // it is the name left that must be free; the filtered name's next is kept.
        for (int tries = 0; tries <= features.count && findByName(feature->name); ++tries) {
            const char* free = uniqueName(feature->name);
            if (free == feature->name)
                break;
            feature->setName(free);
        }
    }
    FeatureMgr::add(feature);
}

void TrajMgr::clear() { deleteAll(); }

void TrajMgr::remove(VFeature* feature)
{
    // A point is taken out of the selected trajectory; with none selected the call does nothing.
    if (auto* point = dynamic_cast<TrajPoint*>(feature)) {
        if (auto* selected = dynamic_cast<TrajRep*>(findSelected()))
            selected->removePoint(point, 1);
        return;
    }
    FeatureMgr::remove(feature);
}

TrajRep* TrajMgr::createStraight(const char* text, const WCoord& from, const WCoord& to, int count)
{
    if (beginCreate(text, 1))
        return nullptr;
    auto* made = dynamic_cast<TrajRep*>(features.items[features.count - 1]);
    if (!made)
        return nullptr;
    // steps is the number of gaps: count 5 gives 4, so the loop adds points at 0.25, 0.5 and 0.75
    // between the two ends. A count below 2 still gives both ends.
    const int steps = count < 2 ? 1 : count - 1;
    made->addPoint(from);
    for (int i = 1; i < steps; ++i)
        made->addPoint(*from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
    made->addPoint(to);
    return made;
}

FeatureMgr* newTrajectoryMgr(const char* text)
{
    if (!text || std::strcmp(text, "Trajectories") != 0)
        return nullptr;
    return new TrajMgr(text, nullptr, nullptr);
}

// Functions for user code ---------------------------------------------------------------

namespace {

TrajRep* named(TrajMgr* mgr, const char* text) { return mgr ? mgr->trajectory(text) : nullptr; }

void storeSettings(TrajPoint* point, float speed, int arrivalTime, int speedMode, float reachDistance)
{
    point->speed = speed;
    point->arrivalTime = arrivalTime;
    point->speedMode = speedMode;
    point->reachDistance = reachDistance;
}

}  // namespace

// Creates what is missing: an unknown name gets a new route with one point, whatever index says,
// and an index without a point appends one. So index 7 on a route of three makes its fourth point.
int setTrajectoryPoint(TrajMgr* mgr, const char* text, int index, const WCoord* position, float speed, int arrivalTime,
                       int speedMode, float reachDistance)
{
    if (!mgr)
        return 0;
    const WCoord where = position ? *position : WCoord();
    TrajRep* route = named(mgr, text);
    if (!route) {
        route = new TrajRep(text, mgr);
        TrajPoint* point = route->addPoint(WCoord(where.x, where.y, where.z, 0));
        if (point)
            storeSettings(point, speed, arrivalTime, speedMode, reachDistance);
        // The point goes in before the route is announced, because notify posts one message per
        // point and would post nothing for an empty route.
        mgr->add(route);
        if (!mgr->silent)
            route->notify(FeatureMessage::Created);
        return 1;
    }
    TrajPoint* point = route->pointAt(index);
    if (point) {
        point->position = where;
        // An existing point moves without a new measure: refreshTrajectory does that.
        route->lengthsStale();
    } else {
        point = route->addPointAt(where);
    }
    if (!point)
        return 1;
    storeSettings(point, speed, arrivalTime, speedMode, reachDistance);
    if (!mgr->silent)
        point->notifyUpdate(FeatureMessage::Changed);
    return 1;
}

int updateTrajectoryPoint(TrajMgr* mgr, const char* text, int index, const WCoord* position, float speed,
                          int arrivalTime, int speedMode, float reachDistance)
{
    TrajRep* route = named(mgr, text);
    TrajPoint* point = route ? route->pointAt(index) : nullptr;
    if (!point)
        return 0;
    // Here -1 means keep: speed 20 with -1 for the rest and a null position changes the speed
    // alone.
    if (speed == -1.0f)
        speed = point->speed;
    if (arrivalTime == -1)
        arrivalTime = point->arrivalTime;
    if (speedMode == -1)
        speedMode = point->speedMode;
    if (reachDistance == -1.0f)
        reachDistance = point->reachDistance;
    const WCoord where = position ? *position : point->position;
    return setTrajectoryPoint(mgr, text, index, &where, speed, arrivalTime, speedMode, reachDistance);
}

int setTrajectoryStyle(TrajMgr* mgr, const char* text, int width, int color)
{
    TrajRep* route = named(mgr, text);
    if (!route)
        return 0;
    route->setLineWidth(width);
    route->setColor(color);
    route->notify(FeatureMessage::Display);
    return 1;
}

int setTrajectoryVisible(TrajMgr* mgr, const char* text, short flag)
{
    TrajRep* route = named(mgr, text);
    if (!route)
        return 0;
    route->visible = flag;
    route->notify(FeatureMessage::Display);
    return 1;
}

// On a route of three, index 1 removes the second point, index 5 returns 0 and index -1 removes
// the whole route. Points behind a removed one move down by one index.
int removeTrajectoryPoint(TrajMgr* mgr, const char* text, int index)
{
    TrajRep* route = named(mgr, text);
    if (!route)
        return 0;
    if (TrajPoint* point = route->pointAt(index)) {
        route->removePoint(point, 1);
        return 1;
    }
    // An index past the points names nothing: only a negative one removes the route.
    if (index >= 0)
        return 0;
    mgr->remove(route);
    return 1;
}

int removeTrajectoryPointObject(TrajMgr* mgr, const char* text, TrajPoint* point)
{
    TrajRep* route = named(mgr, text);
    if (!route)
        return 0;
    return route->removePoint(point, 1);
}

int refreshTrajectory(TrajMgr* mgr, const char* text)
{
    TrajRep* route = named(mgr, text);
    if (!route)
        return 0;
    // Changed posts the points and then measures the route, which brings the lengths up to date
    // after setTrajectoryPoint has moved existing points.
    route->notify(FeatureMessage::Changed);
    return 1;
}
