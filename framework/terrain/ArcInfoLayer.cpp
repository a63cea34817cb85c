/*
 * Manages a map layer made of shape sets: loads them, keeps their common bounds and detail level,
 * answers picks and probes, and draws them. Most operations walk the list and hand the work to
 * each set. Loading fills the list first and then derives bounds, terrain links, thresholds and
 * concave marks from it. update() refreshes the view corners and projects the sets, while draw()
 * only reads. Probe results belong to the layer and are replaced by the next probe call.
 */
#include "terrain/ArcInfoLayer.h"

#include <cmath>
#include <cstring>

#include "foundation/PathHelpers.h"
#include "terrain/LayerLevel.h"
#include "terrain/TerrainRep.h"

ArcInfoLayer::~ArcInfoLayer() { clear(); }

void ArcInfoLayer::clear()
{
    // Deselecting walks the sets, so it has to come before they are dropped.
    deselectAll();
    freeProbes();
    probe.hits.clear();
    sets.clear();
    filePath[0] = '\0';
}

void ArcInfoLayer::update(float scale, int)
{
    // Without a terrain there is no window to measure, and the view corners keep their earlier
    // values.
    if (terrain) {
        const AppWindow& window = *terrain;
        viewMin = terrain->screenToWorld(0, 0, 0);
        viewMax = terrain->screenToWorld(window.width, window.height, 0);
        viewCentre = terrain->screenToWorld(window.width / 2, window.height / 2, 0);
    }
    // An empty layer keeps its stored level: it has nothing to thin.
    if (autoLevel && !sets.empty())
        setLevel(layerLevelForScale(scale));
    for (auto& set : sets)
        set->project();
}

void ArcInfoLayer::copyTo(ArcInfoLayer& other) const
{
    if (&other != this)
        other.sets.clear();
}

// A .shp path is imported as a further set beside those already held; any other path goes to
// readGeo(). The result is the reader's own.
int ArcInfoLayer::load(const char* path)
{
    int result;
    if (pathHasExtension(path, "shp")) {
        // Flat metres whatever the file holds: a file in degrees lands as metres.
        WCoord flat(0, 0, 0, 0);
        flat.zone = 24;
        flat.letter = 'N';
        result = importShp(path, flat);
    } else {
        result = readGeo(path);
    }
    computeBounds();
    for (auto& set : sets)
        set->terrain = terrain;
    // Looks like setting the level to itself, but it works out the threshold of each newly loaded
    // set, which depends on that set's bounds.
    setLevel(level);
    markConcaveAll();
    return result;
}

int ArcInfoLayer::importShp(const char* path, const WCoord& coordTemplate)
{
    auto set = std::make_unique<ShapeSet>(static_cast<int>(sets.size()), this);
    setFixedText(set->label, pathFileName(path));
    set->terrain = terrain;
    if (!set->importShapeFile(path, coordTemplate))
        return 0;
    // A file that reads well but holds no elements adds no set and still returns 1. Only a failed
    // read returns 0, and the unfinished set is then released with its owner.
    if (!set->elements.empty())
        sets.push_back(std::move(set));
    computeBounds();
    return 1;
}

void ArcInfoLayer::setTerrain(TerrainRep* owner)
{
    terrain = owner;
    for (auto& set : sets)
        set->terrain = owner;
}

void ArcInfoLayer::setLevel(int value)
{
    // The level is held within 1 to 100. It sets the threshold evenly from 0 up to a fiftieth of
    // the set's diagonal: with a diagonal of 5000, c is 100, so level 1 gives 0, level 50 about
    // 49.5 and level 100 gives 100.
    level = value < 1 ? 1 : (value > 100 ? 100 : value);
    for (auto& set : sets) {
        const WCoord& a = set->boundsMax;
        const WCoord& b = set->boundsMin;
        const double d = a.ctype == 2 ? a.geoDistanceTo(b) : std::sqrt(a.squaredDistanceTo(b.x, b.y, b.z));
        const float c = static_cast<float>(d / 50);
        set->threshold = (c * static_cast<float>(level) - c) / 99;
    }
}

void ArcInfoLayer::releaseSets()
{
    std::erase_if(sets, [](const std::unique_ptr<ShapeSet>& s) { return s->releasable != 0; });
}

void ArcInfoLayer::computeBounds()
{
    if (sets.empty())
        return;
    // The first set gives the starting corners as whole coordinates, and the others widen them in
    // x and y. With no sets the earlier bounds stay.
    boundsMin = sets[0]->boundsMin;
    boundsMax = sets[0]->boundsMax;
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const ShapeSet& s = *sets[i];
        boundsMin.x = std::min(boundsMin.x, s.boundsMin.x);
        boundsMin.y = std::min(boundsMin.y, s.boundsMin.y);
        boundsMax.x = std::max(boundsMax.x, s.boundsMax.x);
        boundsMax.y = std::max(boundsMax.y, s.boundsMax.y);
    }
}

void ArcInfoLayer::fillProbe(ShapeProbe& target, float radius)
{
    for (auto& set : sets)
        if (!set->hidden)
            set->pick(target.position, target, radius);
}

// Drops the former selection and hits even if the layer is not pickable, in which case the result
// is 0. The caller's point is itself converted to coordinate type 0.
int ArcInfoLayer::pickAt(WCoord& point, float radius)
{
    deselectAll();
    probe.hits.clear();
    point.convertTo(0);
    probe.position = point;
    if (pickable)
        fillProbe(probe, radius);
    return static_cast<int>(probe.hits.size());
}

// The returned pointer leads into the layer's own list and holds until the next probe call,
// freeProbes() or clear(). A radius below 1 gives null, with the old probes already gone.
ShapeProbe* ArcInfoLayer::probeAt(WCoord& point, float radius)
{
    freeProbes();
    point.convertTo(0);
    if (radius < 1)
        return nullptr;
    probes.resize(1);
    probes[0].position = point;
    fillProbe(probes[0], radius);
    probeCount = 1;
    return probes.data();
}

// Places a probe at each full spacing from the start, without one at the end: a distance of 95
// with spacing 10 gives 9.5 steps, so 9 probes at 0 to 80. The spacing also serves as the pick
// radius. Both points are converted in place.
ShapeProbe* ArcInfoLayer::probeAlong(WCoord& from, WCoord& to, float spacing)
{
    freeProbes();
    from.convertTo(0);
    to.convertTo(0);
    if (spacing < 1)
        return nullptr;
    const float d = static_cast<float>(std::sqrt(from.squaredDistanceTo(to.x, to.y, to.z)));
    const float steps = d / spacing;
    // Must come before the cast, since converting a float that does not fit an int is undefined.
    // Values just under kMostProbes + 1 are cut down to kMostProbes.
    if (!(steps < kMostProbes + 1.0f))
        return nullptr;  // also a distance that is infinite or not a number
    const int n = static_cast<int>(steps);
    if (n <= 0)
        return nullptr;
    const double heading = from.headingTo(to.x, to.y);
    probes.resize(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        probes[j].position = j == 0 ? from : *from.project(heading, 0, static_cast<double>(j) * spacing);
        fillProbe(probes[j], spacing);
    }
    probeCount = n;
    return probes.data();
}

void ArcInfoLayer::freeProbes()
{
    probes.clear();
    probeCount = 0;
}

void ArcInfoLayer::deselectAll()
{
    for (auto& set : sets)
        set->deselectAll();
}

void ArcInfoLayer::selectAll()
{
    for (auto& set : sets)
        set->selectAll();
}

void ArcInfoLayer::decimateAll()
{
    for (auto& set : sets)
        set->decimate();
}

void ArcInfoLayer::clipToBox(const WCoord& a, const WCoord& b)
{
    for (auto& set : sets)
        set->clipToBox(a, b);
    // Clipping can shrink the sets, so the layer's bounds are taken again from what is left.
    computeBounds();
}

int ArcInfoLayer::removeSetAt(int at)
{
    if (at < 0 || at >= static_cast<int>(sets.size()))
        return 0;
    sets.erase(sets.begin() + at);
    return 1;
}

void ArcInfoLayer::markConcaveAll()
{
    for (auto& set : sets)
        set->markConcave();
}

void ArcInfoLayer::draw(GlView& view) const
{
    for (const auto& set : sets) {
        // A hidden set is skipped whole, as it is in fillProbe(), so what is not drawn cannot be
        // picked either.
        if (set->hidden)
            continue;
        for (const auto& e : set->elements)
            if (!e->offScreen)
                e->drawDecimated(*set, view);
    }
}
