/*
 * Builds a column of wind points from the tube's band and wind values, keeps them under its
 * position, and finds the one nearest in altitude to a query. Changes to position go through
 * project, which carries the points along and refreshes their arrows. Changed wind values reach
 * the points only when buildLayers makes them anew. Reading restores the stored points instead of
 * building them.
 */
#include "environment/WindTube.h"

#include <cmath>

#include "dbmodel/TerrainLink.h"
#include "environment/ReadLimits.h"
#include "foundation/Geometry3D.h"
#include "foundation/IdCounter.h"
#include "foundation/IntRange.h"

namespace {

// The arrow of a point on the map, from its screen position.
void projectPoint(TerrainLink* ground, WindPoint* point, int length)
{
    const Coord3D screen = ground->worldToScreen(point->position.x, point->position.y, point->position.z);
    point->screenX = screen.x;
    point->screenY = screen.y;
    point->screenZ = screen.z;
    const Coord3D arrow = *geoMove3f(screen, point->direction, 0, static_cast<float>(length));
    point->arrowX = arrow.x;
    point->arrowY = arrow.y;
    point->arrowZ = arrow.z;
}

}  // namespace

WindTube::WindTube(const WCoord& at, WindMgr* owner) : WindRep(kWindTubeKind, nullptr, owner), position(at) {}

WindTube::WindTube(const WindTube& source) : WindRep(kWindTubeKind, nullptr, source.manager) { source.copyTo(this); }

WindTube::~WindTube() { deletePoints(); }

void WindTube::deletePoints() { layers.clear(1); }

// Each point is duplicated, so the two tubes share none. The id becomes -1, and check later gives
// the copy a number of its own.
void WindTube::copyTo(WindTube* target) const
{
    if (!target || target == this)
        return;
    WindRep::copyTo(target);
    target->position = position;
    target->radius = radius;
    target->displayValue = displayValue;
    target->deletePoints();
    for (int i = 0; i < layers.count; ++i) {
        auto* copy = new WindPoint(*layers.items[i]);
        if (!target->layers.add(copy))
            delete copy;
    }
    target->id = -1;
}

// Empties the points only; the tube's own band, radius and wind values stay, which lets
// buildLayers call this first and then build from them.
void WindTube::clear()
{
    resetValues();
    deletePoints();
}

int WindTube::check()
{
    if (id == -1)
        id = idNext();
    return 1;
}

void WindTube::resetValues()
{
    for (int i = 0; i < layers.count; ++i)
        layers.items[i]->resetValues();
}

void WindTube::moveBy(double dx, double dy, double dz)
{
    position.x += dx;
    position.y += dy;
    position.z += dz;
    project();
}

// Without a terrain there is no way back from screen to world, and the tube stays where it is.
void WindTube::moveTo(int x, int y)
{
    TerrainLink* ground = terrain();
    if (!ground)
        return;
    position = ground->screenToWorld(x, y, 0);
    project();
}

void WindTube::setPosition(const WCoord& at)
{
    position = at;
    project();
}

void WindTube::project()
{
    TerrainLink* ground = terrain();
    for (int i = 0; i < layers.count; ++i) {
        WindPoint* point = layers.items[i];
        // Only x and y follow the tube; each point keeps its own altitude. This happens even
        // without a terrain, when the screen fields stay as they were.
        point->position.x = position.x;
        point->position.y = position.y;
        // The arrow is four units long per unit of speed: a speed of 10 gives 40.
        if (ground)
            // A speed read from a file may lie far beyond what an arrow's length in screen
            // units can be: it stops at the int range's ends.
            projectPoint(ground, point, toIntInRange(point->speed * 100 / 25));
    }
}

int WindTube::buildLayers()
{
    clear();
    const int n = layerCount();
    if (n < 0)
        return 1;
    for (int i = 0; i < n; ++i) {
        WCoord at = position;
        // Points sit at the lower edge of their layers: bottom 0, top 1000 and step 500 give
        // points at 0 and 500, none at 1000.
        at.z = i * layerStep + bottom;
        auto* point = new WindPoint(at);
        point->radius = radius;
        point->direction = direction;
        point->speed = speed;
        point->temperature = temperatureAt(static_cast<float>(at.z));
        point->pressure = pressureAt(static_cast<float>(at.z));
        // If the list refuses a point, the layers built so far stay and the result is still 0.
        if (!layers.add(point)) {
            delete point;
            break;
        }
    }
    project();
    return 0;
}

// Both ends of the altitude band belong to the tube, but a distance equal to the radius is
// outside.
WindPoint* WindTube::windAt(const WCoord& at) const
{
    if (layers.count == 0 || at.z < bottom || at.z > top)
        return nullptr;
    if (!(position.distance(at) < radius))
        return nullptr;
    WindPoint* best = nullptr;
    double nearest = 1000000000;
    for (int i = 0; i < layers.count; ++i) {
        const double gap = std::abs(layers.items[i]->position.z - at.z);
        // The strict comparison lets the earlier layer win a tie: between points at 0 and 500, an
        // altitude of 250 gets the one at 0.
        if (gap < nearest) {
            nearest = gap;
            best = layers.items[i];
        }
    }
    return best;
}

// The order must match readRecord's newest branch. Here bottom comes before top and speed before
// direction, whereas a point's own line has direction before speed.
void WindTube::write(FILE* file)
{
    Root::write(file);
    std::fprintf(file, "%f\t%f\n", bottom, top);
    std::fprintf(file, "%d\t%d\t%d\n", option1, option2, option3);
    code.write(file);
    position.write(file);
    std::fprintf(file, "%f\t%f\t%d\n", layerStep, radius, displayValue);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", speed, direction, temperature, pressure);
    std::fprintf(file, "%d\n", layers.count);
    for (int i = 0; i < layers.count; ++i)
        layers.items[i]->write(file);
}

// A failure may leave fields and points partly read, so the caller should discard the tube, as
// WindMgr::readBody does.
int WindTube::readRecord(FILE* file, int version)
{
    clear();
    Root::read(file, version);
    kind = kWindTubeKind;  // the record's class decides its kind, not the file
    // These versions carry one wind point ahead of the band; it is scanned only to move past it.
    if (version < 453) {
        WindPoint old;
        if (!old.read(file, version))
            return 0;
    }
    if (std::fscanf(file, "%f\t%f\n", &bottom, &top) != 2)
        return 0;
    if (version >= 255) {
        if (std::fscanf(file, "%d\t%d\t%d\n", &option1, &option2, &option3) != 3)
            return 0;
        code.read(file, version);
    }
    // Older records end here, with no position or layers. Version 300 holds the point, band,
    // options and code; version 254 only the point and band.
    if (version <= 452)
        return !std::ferror(file);
    if (!position.read(file))
        return 0;
    // Before version 572 the line has no display value, and the field keeps what it had.
    if (version < 572) {
        if (std::fscanf(file, "%f\t%f\n", &layerStep, &radius) != 2)
            return 0;
    } else if (std::fscanf(file, "%f\t%f\t%d\n", &layerStep, &radius, &displayValue) != 3) {
        return 0;
    }
    int n = 0;
    if (std::fscanf(file, "%f\t%f\t%f\t%f\n", &speed, &direction, &temperature, &pressure) != 4 ||
        std::fscanf(file, "%d\n", &n) != 1)
        return 0;
    if (!countFits(file, n, kMinWindPointBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* point = new WindPoint;
        if (!point->read(file, version) || !layers.add(point)) {
            delete point;
            return 0;
        }
    }
    return 1;
}
