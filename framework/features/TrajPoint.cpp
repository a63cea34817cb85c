/*
 * Holds one route point's position, motion settings and reaction, saves and loads them, and
 * carries changes to and from the GUI. Moves made here mark the owning route's lengths stale
 * through markMoved; the measuring itself is left to TrajRep. The route is a borrowed pointer that
 * may be null, as may the manager, its scenario and the terrain, so ground height is applied where
 * that whole chain is present.
 */
#include "features/TrajPoint.h"

#include "dbmodel/GlView.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/TrajRep.h"

namespace {

TerrainLink* terrainOf(const FeatureMgr* manager)
{
    return manager && manager->scenario ? manager->scenario->terrain : nullptr;
}

}  // namespace

TrajPoint::TrajPoint(TrajRep* owner, float x, float y, float z, FeatureMgr* manager_)
    : VFeature(FT_TrajPoint, nullptr, manager_), position(x, y, z, 0), trajectory(owner)
{
    // origin is taken after followGround, so it holds the ground height rather than the z passed
    // in.
    followGround();
    origin = position;
}

TrajPoint::TrajPoint(TrajRep* owner) : TrajPoint(owner, 0, 0, 0, owner ? owner->manager : nullptr) {}

TrajPoint::~TrajPoint() = default;

void TrajPoint::followGround()
{
    if (!trajectory || !trajectory->followTerrain)
        return;
    if (TerrainLink* terrain = terrainOf(manager))
        position.z = terrain->getAltitude(position);
}

void TrajPoint::write(FILE* file)
{
    position.write(file);
    // load reads these lines back in the same order and with the same field counts, so the two
    // have to change together.
    std::fprintf(file, "%f\n", markSize);
    std::fprintf(file, "%d\t%f\t%d\t%hd\t%f\n", speedMode, speed, arrivalTime, reachUnit, reachDistance);
    reaction.write(file);
    VFeature::write(file);
}

int TrajPoint::load(FILE* file, int level, int version)
{
    if (!position.read(file))
        return 0;
    if (std::fscanf(file, "%f\n", &markSize) != 1)
        return 0;
    if (std::fscanf(file, "%d\t%f\t%d\t%hd\t%f\n", &speedMode, &speed, &arrivalTime, &reachUnit, &reachDistance) != 5)
        return 0;
    // The unsigned cast covers both sides with one test: 5 is above 4, and -1 becomes 65535, so
    // either falls back to 0.
    if (static_cast<uint16_t>(reachUnit) > 4)
        reachUnit = 0;
    reaction.read(file, version);
    if (std::ferror(file))
        return 0;
    return VFeature::load(file, level, version);
}

void TrajPoint::afterLoad()
{
    VFeature::afterLoad();
    origin = position;
}

// The offsets are ignored and the copy still names the source's trajectory: TrajRep::copyTo points
// it at the new route, and TrajRep::cloneAt does the shift.
VFeature* TrajPoint::cloneAt(float, float)
{
    auto* copy = new TrajPoint(trajectory);
    copyTo(copy);
    return copy;
}

VFeature* TrajPoint::hitTest(const Coord2D&)
{
    editState = 0;
    return nullptr;
}

int TrajPoint::endDrag(float, float)
{
    editState = 0;
    return 0;
}

void TrajPoint::copySettingsFrom(const TrajPoint& other)
{
    speedMode = other.speedMode;
    arrivalTime = other.arrivalTime;
    speed = other.speed;
    reachDistance = other.reachDistance;
    reachUnit = other.reachUnit;
    other.reaction.copyTo(&reaction);
}

void TrajPoint::copyTo(VFeature* dest) const
{
    auto* to = dynamic_cast<TrajPoint*>(dest);
    if (!to || to == this)
        return;
    copyBaseFields(to);
    to->position = position;
    to->copySettingsFrom(*this);
    to->trajectory = trajectory;
    // Copied along so that a cloned route can take over the source's measured flag without a new
    // pass.
    to->segmentLength = segmentLength;
    to->markSize = markSize;
    to->origin = origin;
    VFeature::copyTo(to);
}

void TrajPoint::notifyUpdate(int code)
{
    if (!isManagerRunning())
        return;
    FeatureMessage message;
    // The id is the point's, but kind and name are the trajectory's: TrajRep::onGuiMessage
    // likewise matches the route by name before the point is sought by id.
    message.id = id;
    message.featureKind = FT_Trajectory;
    message.managerKind = FT_Trajectory;
    message.code = code;
    message.setName(trajectory ? trajectory->name : name);
    char text[FeatureMessage::kTextSize];
    std::snprintf(text, sizeof text, "%.3f\t%d\t%d\t%.3f", speed, arrivalTime, speedMode, reachDistance);
    message.setText(text);
    message.x = static_cast<float>(position.x);
    message.y = static_cast<float>(position.y);
    message.z = static_cast<float>(position.z);
    post("_UpdateFea", message);
}

void TrajPoint::setPosition(int type, double x, double y, double z)
{
    position.x = x;
    position.y = y;
    position.z = z;
    position.ctype = type;
    // Converted before followGround, so that the terrain height is looked up for the coordinate
    // that is kept.
    position.convertTo(0);
    followGround();
    markMoved();
    notifyUpdate(FeatureMessage::Changed);
}

void TrajPoint::moveBy(double dx, double dy)
{
    // A fixed point ignores relative moves, but setPosition still moves it.
    if (fixed)
        return;
    position.x += dx;
    position.y += dy;
    markMoved();
    notifyUpdate(FeatureMessage::Changed);
    project();
}

void TrajPoint::clampToGround()
{
    if (TerrainLink* terrain = terrainOf(manager))
        position.z = terrain->getAltitude(position);
    markMoved();
}

void TrajPoint::markMoved()
{
    if (trajectory)
        trajectory->lengthsStale();
}

void TrajPoint::updateFromGui(const FeatureMessage& message)
{
    position = WCoord(message.x, message.y, message.z, 0);
    // A message built in place may fill its text field to the end.
    char text[FeatureMessage::kTextSize + 1] = {};
    for (std::size_t i = 0; i < FeatureMessage::kTextSize && message.text[i]; ++i)
        text[i] = message.text[i];
    // sscanf stops at the first field it can't read, and the rest keep their values: a text with
    // two numbers sets speed and arrivalTime. The lengths are not marked here because
    // TrajRep::updateFromGui measures afterwards.
    std::sscanf(text, "%f\t%d\t%d\t%f", &speed, &arrivalTime, &speedMode, &reachDistance);
    followGround();
    project();
}

void TrajPoint::drawMark(GlView* target)
{
    TerrainLink* terrain = terrainOf(manager);
    if (!target || !terrain)
        return;
    const Coord3D at = terrain->worldToScreen(position.x, position.y, position.z);
    const float side = reachDistance * target->axisScale[1];
    if (target->mode == 1 || target->mode == 2)
        target->drawWireCube(at.x, at.y, static_cast<float>(position.z) + 1.0f, side);
    else
        target->drawSquare(at.x, at.y, side);
}

void TrajPoint::draw(GlView* target) { drawMark(target); }

const char* TrajPoint::toKml(int)
{
    // A point adds no KML of its own, as TrajRep::toKml writes the coordinates; the buffer is
    // emptied so that no earlier text stays in it.
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
    return "";
}
