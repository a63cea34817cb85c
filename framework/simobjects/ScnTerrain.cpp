/*
 * Answers altitude, sight-line and horizon queries, and posts a message before a map layer is
 * cleaned or loaded. Record queries go through terrainRecord(), so they can use the owner's
 * definition even before bind(). The layer pointers are filled only by bind(), and until then
 * cleaning and loading do nothing. A set altitude callback replaces the record in lineOfSight and
 * groundAltitude, while getAltitude reads the record alone.
 */
#include "simobjects/ScnTerrain.h"

#include <cmath>
#include <cstring>

#include "dbmodel/ScnRep.h"
#include "environment/RoadMgr.h"
#include "foundation/LeField.h"
#include "environment/RoadRep.h"
#include "environment/RoadStrip.h"
#include "foundation/Coord3D.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

constexpr double kEarthRadius = 6378137.0;
constexpr int kLayerPayloadSize = 264;  // a "sim" record's whole payload

struct LayerMessage {
    int32_t code;
    const char* target;
};

// By TerrainLayerIndex.
constexpr LayerMessage kLayerMessages[kTerrainLayerCount] = {
    {kLayerCodeElevation, ""},  {kLayerCodeArcInfo, ""},  {kLayerCodeCoast, ""},     {kLayerCodeMap, "Raster"},
    {kLayerCodeOpenFlight, ""}, {kLayerCodeNavChart, ""}, {kLayerCodeWireFrame, ""},
};

// A strip without altitude samples asks the running scenario's terrain when the strip
// belongs to it, so that the database's own altitude callback counts there too.
float roadGroundAltitude(const RoadStrip* strip, const WCoord& at)
{
    ControllerLink* c = runContext().controller;
    const Ov_Scenario* running = c ? c->currentScenario : nullptr;
    RoadMgr* roads = strip ? strip->manager() : nullptr;
    const ScnRep* owner = roads ? roads->scenario : nullptr;
    // A strip with no known owner also counts as the running scenario's. A strip of another
    // definition reads its own manager's terrain record, where the running scenario's callback has
    // no say.
    if (running && (!owner || running->definition == owner))
        return static_cast<float>(running->terrain.groundAltitude(at));
    TerrainLink* ground = roads ? roads->terrain() : nullptr;
    return ground ? ground->getAltitude(at) : 0.0f;
}

}  // namespace

void ScnTerrain::bind(TerrainLink* record)
{
    terrain = record;
    // The layer pointers are cached here, so a null record clears them even when terrainRecord()
    // can still fall back to the definition.
    for (int i = 0; i < kTerrainLayerCount; ++i)
        layers[i] = record ? record->layer(i) : nullptr;
    roadSetAltitudeFallback(roadGroundAltitude);
}

ScnTerrain* ScnTerrain::clone() const
{
    // Only the owner and a cloned record carry over; the copy starts without altitude callbacks
    // and with terrain option 0.
    auto* copy = new ScnTerrain(scenario);
    TerrainLink* record = terrainRecord();
    copy->bind(record ? record->clone() : nullptr);
    return copy;
}

void ScnTerrain::attachView(GlView* view)
{
    if (TerrainLink* record = terrainRecord())
        record->attachView(view ? view : runContext().defaultView);
}

TerrainLink* ScnTerrain::terrainRecord() const
{
    if (terrain)
        return terrain;
    return scenario && scenario->definition ? scenario->definition->terrain : nullptr;
}

double ScnTerrain::getAltitude(const WCoord* at) const
{
    TerrainLink* record = terrainRecord();
    return at && record ? static_cast<double>(record->getAltitude(*at)) : 0.0;
}

int ScnTerrain::lineOfSight(const WCoord& fromPoint, const WCoord& toPoint, WCoord* out, float step) const
{
    WCoord from = fromPoint;
    WCoord to = toPoint;
    const bool geodetic = from.ctype == 2;
    const double d = geodetic ? from.geoDistanceTo(to) : std::sqrt(from.squaredDistanceTo(to.x, to.y, to.z));
    const double heading = geodetic ? from.bearingTo(to) : from.headingTo(to.x, to.y);
    const double pitch = from.pitchTo(to);
    if (step <= 0) {
        // The default step is a twentieth of the horizontal distance but is walked along the
        // slanted line, so steep lines get more samples. In plane coordinates, 300 across and 400
        // up gives d = 500 and step 15, hence 33 samples, from 15 to 495.
        const double horizontal =
            geodetic ? from.geoDistanceTo(WCoord(to.x, to.y, from.z, 2))
                     : std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        step = static_cast<float>(horizontal / 20);
    }
    // Set before any return, so type 99 tells the caller that no blocked sample was found.
    if (out)
        *out = WCoord(0, 0, 0, 99);
    // A vertical line has no horizontal step: nothing between its ends is sampled.
    if (d < 1 || !(step > 0))
        return 1;
    // Raising the start lifts every sample by 1, and the test below allows 1 more. Where the
    // original line is at 100, the sample is at 101 and only ground above 102 blocks it.
    from.z += 1;
    to.z += 1;
    TerrainLink* record = callback ? nullptr : terrainRecord();
    for (int k = 1;; ++k) {
        const double l = k * static_cast<double>(step);
        if (!(l < d))
            break;
        const WCoord p = *from.project(heading, pitch, l);
        const float ground = callback ? callback(callbackContext, p, 0.0) : (record ? record->getAltitude(p) : 0.0f);
        if (static_cast<double>(ground) > p.z + 1) {
            if (out)
                *out = p;
            return 0;
        }
    }
    return 1;
}

float ScnTerrain::horizonDistance(const WCoord& at)
{
    // Tangent length from height h to a sphere: h = 100 gives about 35,716. Expects a height of 0
    // or more, as a slightly negative one makes the root NaN.
    const double h = at.z;
    return static_cast<float>(std::sqrt(2 * kEarthRadius * h + h * h));
}

float ScnTerrain::hiddenHeight(const WCoord& observer, const WCoord& target)
{
    const float a = static_cast<float>(observer.geoDistanceTo(target));
    double b = kEarthRadius / (observer.z + kEarthRadius);
    // An observer below height 0 makes the ratio exceed 1, where acos would return NaN; clamped,
    // its horizon angle is 0.
    b = b < -1 ? -1 : (b > 1 ? 1 : b);
    // The angle left after subtracting the observer's horizon angle. For an observer at height 0
    // and a target 10,000 away, the hidden height is about 7.8.
    const double delta = a / kEarthRadius - std::acos(b);
    return static_cast<float>(kEarthRadius * (1 / std::cos(delta) - 1));
}

const Plane* ScnTerrain::groundPlane() const
{
    TerrainLink* record = terrainRecord();
    if (!record)
        return nullptr;
    const TerrainViewValues v = record->viewValues();
    const auto x = static_cast<float>(v.centre.x), y = static_cast<float>(v.centre.y),
               z = static_cast<float>(v.centre.z);
    // The three points share the centre's z, so the plane is level whatever the relief.
    return geoPlaneFromPoints3f(Coord3D{x, y, z}, Coord3D{x + v.width, y, z}, Coord3D{x, y + v.height, z});
}

void ScnTerrain::layerQuery(void* object, double value, double* out1, double* out2) const
{
    if (!object)
        return;
    if (TerrainLink* record = terrainRecord()) {
        record->surfaceQuery(object, value, out1, out2);
        return;
    }
    if (out1)
        *out1 = 0;
    if (out2)
        *out2 = 0;
}

void ScnTerrain::cleanLayer(int index)
{
    // layer() also rejects an out-of-range index, so this check must precede the kLayerMessages
    // lookup.
    TerrainLayerLink* target = layer(index);
    if (!target)
        return;
    int32_t payload[2] = {kLayerMessages[index].code, kLayerActionClean};
    if (ControllerLink* c = runContext().controller)
        c->postSimTo("_CleanLayer", kLayerMessages[index].target, payload, sizeof payload);
    target->clean();
}

int ScnTerrain::loadLayer(int index, const char* path)
{
    TerrainLayerLink* target = layer(index);
    if (!target)
        return 0;
    // The raster layer's load keeps the clean's action code: the GUI reads it so.
    const int32_t action = index == kLayerMap ? kLayerActionClean : kLayerActionLoad;
    unsigned char payload[kLayerPayloadSize] = {};
    le::put<int32_t>(payload, 0, kLayerMessages[index].code);
    le::put<int32_t>(payload, 4, action);
    // The message has room for 264 - 88 - 1 = 175 path characters, and the zeroed buffer keeps the
    // terminator. A longer path is cut only in the message; load() receives it whole.
    if (path)
        std::strncpy(reinterpret_cast<char*>(payload + kLayerPathAt), path, kLayerPayloadSize - kLayerPathAt - 1);
    if (ControllerLink* c = runContext().controller)
        c->postSimTo("_LoadLayer", kLayerMessages[index].target, payload, sizeof payload);
    return target->load(path);
}
