/*
 * Sets up, copies and empties a terrain with its ten layer members, and passes updates, altitude
 * queries, visibility and model clipping on to them. A copy runs in a fixed order: the terrain's
 * own fields, the members through copyMembers, the section's settings over them, and last
 * attachView, which makes the copied members point at their new owner. Updates pass through
 * updateMembers and updateOne, which also tells the static trace when one is set. The static
 * mapSettings is shared by all terrains and is filled when a view is attached while it is still
 * null.
 */
#include "terrain/TerrainRep.h"

#include <cstring>

GlMapSettings* TerrainRep::mapSettings = nullptr;
TerrainRep::UpdateTrace TerrainRep::updateTrace = nullptr;

namespace {

// A template, so that members of different slot types can be passed without a common base; a type
// only needs a matching update. The trace is told after the member has been updated.
template <class Layer>
void updateOne(Layer& layer, int kind, float value, int code)
{
    layer.update(value, code);
    if (TerrainRep::updateTrace)
        TerrainRep::updateTrace(kind, value, code);
}

}  // namespace

// The extent, scale and centre are set before the corners are derived from them. The unqualified
// width, height and scale are the terrain's own, not those of the window base.
TerrainRep::TerrainRep()
{
    elev.setHiddenHeight(0, 0);
    elev.setShading(0);
    elev.smoothColours = 0;
    map.clear();
    tiles.clear();
    width = height = 100.0f;
    scale = 1.0f;
    centre = WCoord(0, 0, 0, 0);
    setCornersFromExtent();
    syncGlobe();
    resetPan();
    attachView(nullptr);
}

// clearLayers is virtual, but a call made during destruction resolves to this class's version.
TerrainRep::~TerrainRep()
{
    clearLayers();
    map.mapFile[0] = '\0';
    map.hidden = 0;
}

// Both pointers are only stored; the destructor deletes neither.
void TerrainRep::setOwners(Database* root, ScnRep* owner)
{
    database = root;
    scenario = owner;
}

// An index below 0 or from kTerrainLayerCount on gives null. The svg, osgFrame and tiles members
// have no link, so they can't be reached by index.
TerrainLayerLink* TerrainRep::layer(int index)
{
    return index >= 0 && index < kTerrainLayerCount ? layerLinks[index] : nullptr;
}

// Does two jobs. The back pointers are set on every call, which is why the copying code calls it
// with null just to claim the members.
void TerrainRep::attachView(GlView* glView)
{
    elev.terrain = this;
    coast.setTerrain(this);
    map.terrain = this;
    svg.terrain = this;
    arcInfo.setTerrain(this);
    openFlt.setTerrain(this);
    navChart.setTerrain(this);
    wFrame.terrain = this;
    osgFrame.terrain = this;
    tiles.terrain = this;
    // A null view leaves the stored views of the terrain and its members as they are; it does not
    // detach them.
    if (!glView)
        return;
    view = glView;
    elev.view = coast.view = map.view = svg.view = arcInfo.view = glView;
    openFlt.view = navChart.view = wFrame.view = osgFrame.view = tiles.view = glView;
    // Later views do not replace settings already taken. The globe is synchronised again only when
    // they are taken here.
    if (!mapSettings) {
        mapSettings = glView->mapSettings;
        syncGlobe();
    }
}

void TerrainRep::clearLayers()
{
    slotClean(elev);
    slotClean(coast);
    slotClean(map);
    slotClean(tiles);
    slotClean(svg);
    slotClean(arcInfo);
    slotClean(openFlt);
    slotClean(navChart);
    slotClean(osgFrame);
    slotClean(wFrame);
}

// The kind passed along is only for the trace; the member itself gets the value and the code.
void TerrainRep::updateMembers(float value, int code, bool all)
{
    if (all || !elev.hidden)
        updateOne(elev, elev.kind, value, code);
    if (all || !coast.hidden)
        updateOne(coast, coast.kind, value, code);
    if (all || !map.hidden)
        updateOne(map, map.kind, value, code);
    // Tiles carry the opposite flag: they are updated when enabled is set, the other members when
    // hidden is 0.
    if (all || tiles.enabled)
        updateOne(tiles, tiles.kind, value, code);
    if (all || !svg.hidden)
        updateOne(svg, svg.kind, value, code);
    if (all || !arcInfo.hidden)
        updateOne(arcInfo, arcInfo.kind, value, code);
    if (all || !openFlt.hidden)
        updateOne(openFlt, openFlt.kind, value, code);
    if (all || !navChart.hidden)
        updateOne(navChart, navChart.kind, value, code);
    if (all || !osgFrame.hidden)
        updateOne(osgFrame, osgFrame.kind, value, code);
    if (all || !wFrame.hidden)
        updateOne(wFrame, wFrame.kind, value, code);
}

// The y factor and, after a resize, the pan are renewed before the members are updated, because
// viewValues hands out both and a member can reach it through its terrain pointer.
void TerrainRep::updateLayers(int code)
{
    updateYFactor();
    if (code == kLayerResized)
        resetPan();
    updateMembers(scale, code, false);
}

// The source is the first argument of slotCopy and the target the second. Back pointers are not
// settled here; the caller follows with attachView.
void TerrainRep::copyMembers(const TerrainRep& from)
{
    slotCopy(from.elev, elev, kElevPlace);
    slotCopy(from.coast, coast, kCoastPlace);
    slotCopy(from.map, map);
    slotCopy(from.tiles, tiles);
    slotCopy(from.svg, svg);
    slotCopy(from.arcInfo, arcInfo, kArcInfoPlace);
    slotCopy(from.openFlt, openFlt, kOpenFltPlace);
    slotCopy(from.navChart, navChart, kNavChartPlace);
    slotCopy(from.osgFrame, osgFrame, kOsgFramePlace);
    slotCopy(from.wFrame, wFrame, kWFramePlace);
}

// Must run after copyMembers, whose slotCopy calls would otherwise have the last word on these
// fields. The values are assigned directly, without the members' setters. A setting added to the
// section belongs in this list too, or copies may lose it. The hidden flags are not in it.
void TerrainRep::copySectionSettings(const TerrainRep& from)
{
    map.sizeLimit = from.map.sizeLimit;
    map.savedFlag = from.map.savedFlag;
    elev.useForAltitude = from.elev.useForAltitude;
    elev.hideHeight = from.elev.hideHeight;
    elev.hiddenHeight = from.elev.hiddenHeight;
    elev.shading = from.elev.shading;
    elev.shadeIntensity = from.elev.shadeIntensity;
    elev.lightHeight = from.elev.lightHeight;
    elev.lightPosition = from.elev.lightPosition;
    elev.reservedSetting = from.elev.reservedSetting;
    elev.rasterStep = from.elev.rasterStep;
    elev.useTileBitmaps = from.elev.useTileBitmaps;
    elev.smoothColours = from.elev.smoothColours;
    coast.step = from.coast.step;
    coast.autoStep = from.coast.autoStep;
    coast.pickable = from.coast.pickable;
    arcInfo.level = from.arcInfo.level;
    arcInfo.autoLevel = from.arcInfo.autoLevel;
    arcInfo.pickable = from.arcInfo.pickable;
    openFlt.keepModelCoordinates = from.openFlt.keepModelCoordinates;
    openFlt.altitudeMode = from.openFlt.altitudeMode;
    openFlt.useForAltitude = from.openFlt.useForAltitude;
    openFlt.altitudeOffset = from.openFlt.altitudeOffset;
    openFlt.lodLevel = from.openFlt.lodLevel;
    openFlt.autoLod = from.openFlt.autoLod;
    wFrame.useForAltitude = from.wFrame.useForAltitude;
    wFrame.settingA = from.wFrame.settingA;
    wFrame.settingB = from.wFrame.settingB;
    wFrame.settingC = from.wFrame.settingC;
    osgFrame.useForAltitude = from.osgFrame.useForAltitude;
    navChart.useForAltitude = from.navChart.useForAltitude;
    navChart.level = from.navChart.level;
    navChart.autoLevel = from.navChart.autoLevel;
    navChart.pickable = from.navChart.pickable;
    navChart.outlineAreas = from.navChart.outlineAreas;
}

// Returns a new terrain that the caller owns. The window's size and offsets stay as the
// constructor sets them; assignFrom is the one that copies those.
TerrainRep* TerrainRep::clone()
{
    auto* copy = new TerrainRep;
    copy->storedDistance = storedDistance;
    copy->centre = centre;
    copy->minCorner = minCorner;
    copy->maxCorner = maxCorner;
    copy->scale = scale;
    copy->verticalFactor = verticalFactor;
    copy->kindCode = kindCode;
    copy->span = span;
    copy->yFactor = yFactor;
    copy->zoom = zoom;
    copy->sightStep = sightStep;
    copy->scenario = scenario;
    copy->database = database;
    copy->view = view;
    // What the section carries besides, so that a copied scenario saves the same terrain.
    copy->rotation = rotation;
    copy->width = width;
    copy->height = height;
    copy->displayOption = displayOption;
    copy->wrapX = wrapX;
    copy->horizonCheck = horizonCheck;
    copy->geoCentre = geoCentre;
    reference.copyTo(copy->reference);
    copy->copyMembers(*this);
    // The layers' own copies take over only some of their settings; the section's go whole.
    copy->copySectionSettings(*this);
    // Null is enough here: the copy's own view was assigned above, and only the back pointers are
    // still to be set.
    copy->attachView(nullptr);
    // Updates hidden and disabled members as well, with the value 1 and not the copied scale.
    copy->updateMembers(1.0f, kLayerUpdate, true);
    return copy;
}

// Overwrites an existing terrain, including its window fields. Unlike clone it sends no update to
// the members.
void TerrainRep::assignFrom(const TerrainRep& other)
{
    // Without this check clearLayers would empty the source before it is copied.
    if (&other == this)
        return;
    // The qualified names reach the window base; a plain width, height or scale further down means
    // the terrain's.
    AppWindow::x = other.AppWindow::x;
    AppWindow::y = other.AppWindow::y;
    x2 = other.x2;
    y2 = other.y2;
    AppWindow::width = other.AppWindow::width;
    AppWindow::height = other.AppWindow::height;
    maxSize = other.maxSize;
    clientWidth = other.clientWidth;
    clientHeight = other.clientHeight;
    AppWindow::scale = other.AppWindow::scale;
    scrollY = other.scrollY;
    scrollX = other.scrollX;
    offsetY = other.offsetY;
    offsetX = other.offsetX;
    panY = other.panY;
    panX = other.panX;
    storedDistance = other.storedDistance;
    rotation = other.rotation;
    centre = other.centre;
    other.reference.copyTo(reference);
    scale = other.scale;
    verticalFactor = other.verticalFactor;
    kindCode = other.kindCode;
    displayOption = other.displayOption;
    wrapX = other.wrapX;
    horizonCheck = other.horizonCheck;
    span = other.span;
    yFactor = other.yFactor;
    zoom = other.zoom;
    sightStep = other.sightStep;
    width = other.width;
    height = other.height;
    geoCentre = other.geoCentre;
    minCorner = other.minCorner;
    maxCorner = other.maxCorner;
    scenario = other.scenario;
    database = other.database;
    view = other.view;
    // The old contents of the members go before the new ones are copied in.
    clearLayers();
    copyMembers(other);
    copySectionSettings(other);
    attachView(nullptr);
}

// The map is relinked and the tiles are applied before each gets its update. These two updates go
// out even when the map is hidden or the tiles are disabled; the other members get none here.
void TerrainRep::resetAfterLoad()
{
    syncGlobe();
    resetView();
    map.relink();
    updateOne(map, map.kind, 1.0f, kLayerUpdate);
    tiles.applyAfterLoad();
    updateOne(tiles, tiles.kind, 1.0f, kLayerUpdate);
    svg.resolveImages();
}

int TerrainRep::hasLayerData() const
{
    return elev.hasData() || coast.hasData() || map.hasData() || tiles.hasData() || svg.hasData() ||
                   arcInfo.hasData() || openFlt.hasData() || navChart.hasData() || osgFrame.hasData() ||
                   wFrame.hasData()
               ? 1
               : 0;
}

// The first member with data decides, in the order elev, wFrame, osgFrame, openFlt, navChart; it
// is not the minimum over all. With elev starting at 120 and wFrame at -5 the result is 120.
// Coast, map, svg, arcInfo and tiles are not asked, and with no data in the five the centre's
// altitude is returned.
float TerrainRep::lowestAltitude() const
{
    if (elev.hasData())
        return static_cast<float>(elev.minCorner.z);
    if (wFrame.hasData())
        return static_cast<float>(wFrame.minCorner.z);
    if (osgFrame.hasData())
        return static_cast<float>(osgFrame.minCorner.z);
    if (openFlt.hasData())
        return static_cast<float>(openFlt.minCorner.z);
    if (navChart.hasData())
        return static_cast<float>(navChart.boundsMin.z);
    return static_cast<float>(centre.z);
}

// Keeps the same order as lowestAltitude, so that both ends of the range come from the same
// member.
float TerrainRep::highestAltitude() const
{
    if (elev.hasData())
        return static_cast<float>(elev.maxCorner.z);
    if (wFrame.hasData())
        return static_cast<float>(wFrame.maxCorner.z);
    if (osgFrame.hasData())
        return static_cast<float>(osgFrame.maxCorner.z);
    if (openFlt.hasData())
        return static_cast<float>(openFlt.maxCorner.z);
    if (navChart.hasData())
        return static_cast<float>(navChart.boundsMax.z);
    return static_cast<float>(centre.z);
}

int TerrainRep::hasRelief() const
{
    auto differ = [](const WCoord& low, const WCoord& high) {
        return static_cast<float>(low.z) != static_cast<float>(high.z);
    };
    return differ(elev.minCorner, elev.maxCorner) || differ(wFrame.minCorner, wFrame.maxCorner) ||
                   differ(osgFrame.minCorner, osgFrame.maxCorner) || differ(openFlt.minCorner, openFlt.maxCorner) ||
                   differ(navChart.boundsMin, navChart.boundsMax)
               ? 1
               : 0;
}

// Only the first member with data is asked, and in another order than for the altitude range:
// wFrame, osgFrame and openFlt come before elev, then arcInfo. Either output may be null; both
// start at 0, which is the answer when no member has data.
void TerrainRep::surfaceQuery(void* arg, double value, double* out1, double* out2)
{
    if (out1)
        *out1 = 0;
    if (out2)
        *out2 = 0;
    // A callback set on the member replaces the member's own query; the two are never both run.
    auto ask = [&](auto& member) {
        if (member.queryCallback)
            member.queryCallback(arg, value, out1, out2);
        else
            member.surfaceQuery(arg, value, out1, out2);
    };
    if (wFrame.hasData())
        ask(wFrame);
    else if (osgFrame.hasData())
        ask(osgFrame);
    else if (openFlt.hasData())
        ask(openFlt);
    else if (elev.hasData())
        ask(elev);
    else if (arcInfo.hasData())
        ask(arcInfo);
}

// Models outside the corners are parked, not dropped; restoreModels is the counterpart that brings
// them back.
void TerrainRep::clipModels(const WCoord& lowCorner, const WCoord& highCorner)
{
    if (openFlt.models.count)
        openFlt.parkOutside(lowCorner, highCorner);
}

void TerrainRep::restoreModels() { openFlt.restoreParked(); }

// In modes 1 and 2 the culling works from the view's camera, which is therefore updated first. In
// the other modes the viewport is turned into a world rectangle.
void TerrainRep::setVisibleArea(GlView* glView)
{
    if (!glView)
        return;
    if (glView->mode == 1 || glView->mode == 2) {
        glView->updateCamera();
        map.cullSmall(glView);
        wFrame.clearMarks(glView);
        return;
    }
    WCoord low, high;
    // The viewport's two opposite corners: at 10, 20 with a size of 300 by 200 they are 10, 20 and
    // 310, 220. Only x and y are converted.
    screenToWorld2D(static_cast<float>(glView->viewportX), static_cast<float>(glView->viewportY), &low.x, &low.y);
    screenToWorld2D(static_cast<float>(glView->viewportX + glView->viewportWidth),
                    static_cast<float>(glView->viewportY + glView->viewportHeight), &high.x, &high.y);
    setVisibleRect(low, high);
}

void TerrainRep::setVisibleRect(const WCoord& low, const WCoord& high)
{
    map.cullOutside(low, high);
    wFrame.markVisible(low, high);
}

// Only elev and arcInfo have a preparing step; releaseLayers also covers openFlt.
void TerrainRep::prepareLayers()
{
    elev.prepare();
    arcInfo.prepare();
}

void TerrainRep::releaseLayers()
{
    elev.deleteFlagged();
    arcInfo.releaseSets();
    openFlt.removeMarked();
}

// A copy by value, so later changes of the terrain do not show in it. The three offsets keep one
// order in both arrays: scroll, offset, pan. Width and height are the terrain's extent, not the
// window's size.
TerrainViewValues TerrainRep::viewValues() const
{
    TerrainViewValues v;
    v.scale = scale;
    v.zoom = zoom;
    v.yFactor = yFactor;
    v.verticalFactor = verticalFactor;
    v.centre = centre;
    v.rotation = rotation;
    v.offsetX[0] = scrollX;
    v.offsetX[1] = offsetX;
    v.offsetX[2] = panX;
    v.offsetY[0] = scrollY;
    v.offsetY[1] = offsetY;
    v.offsetY[2] = panY;
    v.wrapX = wrapX;
    v.width = width;
    v.height = height;
    return v;
}
