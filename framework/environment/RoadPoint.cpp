/*
 * Carries a road point through creation, copying, saving, loading and small changes of state. Both
 * constructors announce the point to its manager once its fields are set; clone and the copy
 * constructor both run through copyTo, which takes over the data but not the ties to strips and
 * roads. The moved flag links the later steps: refile acts on it and clears it, and lock clears it
 * too.
 */
#include "environment/RoadPoint.h"

#include <cstring>
#include <string>

#include "dbmodel/TerrainLink.h"
#include "environment/RoadMgr.h"

namespace {

std::string numberedName(int n) { return "#" + std::to_string(n); }

}  // namespace

RoadPoint::RoadPoint(RoadMgr* owner, float x, float y) : Base(kRoadPointKind, ""), manager(owner)
{
    setNameRaw("#", 1);
    position = WCoord(x, y, 0, 0);
    if (owner) {
        scenario = owner->scenario;
        owner->attachPoint(this, 0, 1);
    }
}

RoadPoint::RoadPoint(const RoadPoint& source, RoadMgr* owner) : Base(kRoadPointKind, nullptr), manager(owner)
{
    source.copyTo(this, owner);
    if (owner)
        owner->attachPoint(this, 0, 1);
}

RoadPoint::~RoadPoint()
{
    // Set first, so that closing() holds and any retain or release during teardown leaves the
    // count alone.
    deleted = 1;
    delete roadsHere;
    roadsHere = nullptr;
}

void RoadPoint::copyTo(RoadPoint* dest, RoadMgr* owner) const
{
    if (!dest || dest == this)
        return;
    // The count tells how many strip ends use dest, so the source's count must not replace it.
    const int32_t keptUses = dest->auxWord;
    copyBaseTo(dest);
    dest->auxWord = keptUses;
    dest->position = position;
    dest->pointParam = pointParam;
    dest->junction = junction;
    dest->control = control;
    dest->nodeIndex = nodeIndex;
    dest->fixedAltitude = fixedAltitude;
    reaction.copyTo(&dest->reaction);
    dest->manager = owner;
    delete dest->roadsHere;
    dest->roadsHere = nullptr;
    dest->moved = moved;
}

Base* RoadPoint::clone() { return new RoadPoint(*this, manager); }

void RoadPoint::assignId()
{
    if (id >= 0)
        return;
    // Expects the point to be in the manager's list already, at its end: the third of three gets
    // id 2 and, unless its name starts with '#', the name "#3". With no manager the id becomes -1.
    const int n = manager ? manager->points.count : 0;
    id = n - 1;
    if (name[0] != '#')
        setNameRaw(numberedName(n).c_str(), 1);
}

void RoadPoint::setName(const char* text)
{
    if (!text || !*text)
        setNameRaw(numberedName(id + 1).c_str(), 1);
    else
        setNameRaw(text, 1);
}

void RoadPoint::write(FILE* file)
{
    Base::write(file);
    position.write(file);
    reaction.write(file);
    std::fprintf(file, "%d\t%d\t%f\t%d\n", junction, control, pointParam, fixedAltitude);
}

int RoadPoint::readRecord(FILE* file, int version)
{
    clear();
    Base::read(file, version);
    kind = kRoadPointKind;  // the record's class decides its kind, not the file
    if (!position.read(file))
        return 0;
    reaction.read(file, version);
    // Here control follows pointParam on a line of its own; the altitude flag is read only from
    // version 663 on.
    if (version < 573)
        return std::fscanf(file, "%d\t%f\n", &junction, &pointParam) == 2 && std::fscanf(file, "%d\n", &control) == 1;
    if (version < 663)
        return std::fscanf(file, "%d\t%d\t%f\n", &junction, &control, &pointParam) == 3;
    return std::fscanf(file, "%d\t%d\t%f\t%hd\n", &junction, &control, &pointParam, &fixedAltitude) == 4;
}

int RoadPoint::lock(int withAltitude)
{
    // With the flag dropped, a later refile does nothing until the point is marked moved again.
    moved = 0;
    protection = 1;
    if (withAltitude)
        fixedAltitude = 1;
    return 1;
}

int RoadPoint::unlock(int withAltitude)
{
    protection = 0;
    if (withAltitude)
        fixedAltitude = 0;
    return 0;
}

void RoadPoint::clampToTerrain()
{
    if (fixedAltitude || !manager)
        return;
    if (TerrainLink* ground = manager->terrain())
        position.z = ground->getAltitude(position);
}

int RoadPoint::refile()
{
    if (isSelected() && moved && manager) {
        manager->refilePoint(this);
        moved = 0;
    }
    return 0;
}

void RoadPoint::refreshJunctions()
{
    if (manager)
        manager->refreshJunctions(this);
}

const char* RoadPoint::junctionName() const
{
    switch (junction) {
    case 0: return "Way";
    case 1: return "Intersect";
    default: return "???";
    }
}

const char* RoadPoint::controlName() const
{
    switch (control) {
    case 0: return "Pass";
    case 1: return "Stop";
    case 4: return "T-Light";
    default: return "???";
    }
}
