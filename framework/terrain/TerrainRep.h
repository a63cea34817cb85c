#pragma once
// The terrain of a scenario database: at once the 2D map window of the terrain (the
// transform between world and screen coordinates) and the owner of one member per
// map-layer kind. It reads and writes them as the terrain section of the database files,
// and answers the ground-altitude, line-of-sight and horizon queries of the scenario.
// In the runtime programs no view is ever attached: the view-dependent settings keep
// their defaults and the transform is the plain linear one.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "dbmodel/BWin.h"
#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "display/AppWindow.h"
#include "foundation/Coord2D.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"
#include "terrain/SlotLayerLink.h"
#include "terrain/TerrainReference.h"
#include "terrain/TerrainSlots.h"

class Database;
class ScnRep;
class SectionReader;

// Update codes of the layers.
inline constexpr int kLayerUpdate = 1116;
inline constexpr int kLayerResized = 1117;
// The altitude that stands for no data.
inline constexpr float kNoAltitude = -9999999.0f;
// Coordinate type of an output point that is no point.
inline constexpr int kNoPoint = 99;

class TerrainRep : public AppWindow, public BWin, public TerrainLink {
public:
    // The version the section writer writes.
    static constexpr int kSectionVersion = 687;

    TerrainRep();
    ~TerrainRep() override;
    // The layer links point at this terrain's own members.
    TerrainRep(const TerrainRep&) = delete;
    TerrainRep& operator=(const TerrainRep&) = delete;

    // Record ----------------------------------------------------------------------------
    int kind() override { return kindCode; }
    int getKind() const { return kindCode; }
    void setOwners(Database* root, ScnRep* owner) override;
    // Sets every member's back pointer; a view, when given, is stored in the terrain and
    // its members, and the first view attached in the process gives the map settings.
    void attachView(GlView* glView) override;
    TerrainLayerLink* layer(int index) override;
    void clearLayers() override;
    void updateLayers(int code) override;
    TerrainRep* clone() override;
    // Every field of other, with deep copies of what the members own.
    void assignFrom(const TerrainRep& other);
    void resetAfterLoad() override;
    int hasLayerData() const;
    float lowestAltitude() const;
    float highestAltitude() const;
    int hasRelief() const;
    void surfaceQuery(void* arg, double value, double* out1, double* out2) override;
    void clipModels(const WCoord& lowCorner, const WCoord& highCorner) override;
    void restoreModels() override;
    void setVisibleArea(GlView* glView);
    void setVisibleRect(const WCoord& low, const WCoord& high);
    void prepareLayers();
    void releaseLayers();

    // Window: the slider pans fill the window's first offset pair.
    void setSize(int w, int h) override;
    void setPanY(float value);
    void setPanX(float value);
    void setScrollY(float value) override { setPanY(value); }
    void setScrollX(float value) override { setPanX(value); }
    void setViewOffsets(float x, float y) override
    {
        setOffsetX(x);
        setOffsetY(y);
    }

    // Transform --------------------------------------------------------------------------
    Coord2D toScreen(double x, double y) override;
    Coord2D toScreen(const WCoord& point) { return toScreen(point.x, point.y); }
    void toScreenXY(double x, double y, float* sx, float* sy) override;
    Coord2D toScreenPoint(const Coord2D& point) { return toScreen(point.x, point.y); }
    Coord3D toScreen3D(const Coord3D& point);
    Coord3D worldToScreen(double x, double y, double z) override;
    Coord3D worldToScreen(const WCoord& point) { return worldToScreen(point.x, point.y, point.z); }
    float screenX(double x) override;
    void screenToWorld2D(float sx, float sy, double* x, double* y) override;
    WCoord screenToWorld(int sx, int sy, int sz) override;

    float getScale() override;
    void setScaleFactor(float value) override { scale = value; }
    void setScale(float value, GlView* glView);
    void zoomBy(float delta, GlView* glView);
    void updateZoom();

    // A geodetic point given by reference is converted to flat metres in place.
    void setCentre(WCoord& point);
    void setCentre(const WCoord& point);
    void setExtent(double w, double h);
    // Orders the caller's two points, then takes them as the corners.
    void setCorners(WCoord& low, WCoord& high);
    void setCornersFromExtent();
    void setExtentFromCorners();
    // Corners and centre around every layer's data (and the scenario's entities); a
    // terrain without any keeps its view.
    void fitToLayers(int withEntities);
    void syncGlobe();
    void setGeoCentre(const WCoord& point);
    void updateYFactor();

    float metresPerPixelAt(const WCoord& point);
    float metresPerPixelAt(double x, double y);
    float metresPerPixelAtScreen(float sx, float sy);
    int isOnScreen(double x, double y);
    int contains(const WCoord& point) const;
    int overlaps(const WCoord& low, const WCoord& high) const;
    Coord3D screenCentre() const;
    void cornersToScreen(Coord2D* out1, Coord2D* out2);
    void cornersTo3D(Coord3D* out1, Coord3D* out2);
    void cornersXY(Coord2D* out1, Coord2D* out2) const;
    // The two corners and the other two corner points at the centre's altitude.
    void cornerPoints(WCoord out[4]) const;
    WCoord centreAs(int type) const { return centre.convertedTo(type); }
    WCoord minCornerAs(int type) const { return minCorner.convertedTo(type); }
    WCoord maxCornerAs(int type) const { return maxCorner.convertedTo(type); }
    // rect: two screen corners x1, y1, x2, y2.
    float viewScaleForRect(const int rect[4]);
    WCoord randomPoint() const;
    WCoord localToWorld(const WCoord& point, int withOrigin) override;
    WCoord localToWorld(const Coord3D& point, int withOrigin);
    WCoord worldToLocal(const WCoord& point, int withOrigin) override;

    TerrainViewValues viewValues() const override;
    GlView* glView() const override { return view; }

    // Section -------------------------------------------------------------------------
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int readReference(FILE* file, int version) override { return reference.read(file, version); }

    // Altitude, line of sight and horizon ---------------------------------------------
    float getAltitude(const WCoord& point) override;
    float getAltitudeAt(float x, float y) override;
    // 1 when `to` is visible from `from`; out is the blocking point, else type 99.
    int lineOfSight(const WCoord& from, const WCoord& to, WCoord* out, float step);
    // 1 when the Earth's horizon hides `to`; both points become geodetic in place.
    int horizonPoint(WCoord& from, WCoord& to, WCoord* out);
    float grazingHeight(const WCoord& a, const WCoord& b) const;
    float horizonDistance(const WCoord& point) const;

    // The process-wide map settings, taken from the first view attached (null at run
    // time); tests put it back.
    static GlMapSettings* mapSettings;
    // Test seam: told of every member update (the member's kind, the scale and the code).
    using UpdateTrace = void (*)(int kind, float scale, int code);
    static UpdateTrace updateTrace;

    float storedDistance = 900000.0f;
    float rotation = 0;
    WCoord centre;
    TerrainReference reference;
    float scale = 1.0f;
    float verticalFactor = 1.0f;
    std::int32_t kindCode = 44;
    std::int32_t displayOption = 0;
    std::int32_t wrapX = 0;
    std::int32_t horizonCheck = 0;
    float span = 0;
    float yFactor = 1.0f;
    float zoom = 1.0f;
    float sightStep = 0;
    float width = 100.0f;
    float height = 100.0f;
    WCoord geoCentre;
    WCoord minCorner;
    WCoord maxCorner;
    ScnRep* scenario = nullptr;  // not owned
    Database* database = nullptr;
    GlView* view = nullptr;  // not owned
    ElevSlot elev;
    CoastSlot coast;
    MapSlot map;
    SvgSlot svg;
    ArcInfoSlot arcInfo;
    OpenFltSlot openFlt;
    NavChartSlot navChart;
    WFrameSlot wFrame;
    OsgFrameSlot osgFrame;
    TileSlot tiles;

private:
    // The seven layers the scenario runtime cleans and loads, over this terrain's members,
    // in the order of their indices.
    SlotLayerLink<ElevSlot> elevLink{elev, kElevPlace};
    SlotLayerLink<ArcInfoSlot> arcInfoLink{arcInfo, kArcInfoPlace};
    SlotLayerLink<CoastSlot> coastLink{coast, kCoastPlace};
    MapSlotLayerLink mapLink{map};
    SlotLayerLink<OpenFltSlot> openFltLink{openFlt, kOpenFltPlace};
    SlotLayerLink<NavChartSlot> navChartLink{navChart, kNavChartPlace};
    SlotLayerLink<WFrameSlot> wFrameLink{wFrame, kWFramePlace};
    TerrainLayerLink* const layerLinks[kTerrainLayerCount] = {&elevLink,    &arcInfoLink,  &coastLink, &mapLink,
                                                              &openFltLink, &navChartLink, &wFrameLink};
    // The window's own size (the terrain's extent has the same names).
    int windowWidth() const { return AppWindow::width; }
    int windowHeight() const { return AppWindow::height; }
    float offsetXSum() const { return (panX + scrollX) + offsetX; }
    float offsetYSum() const { return (panY + scrollY) + offsetY; }
    float sightStepOf(float step) const;
    // Every member's update, in the layers' order; `all` ignores hidden and enabled.
    void updateMembers(float value, int code, bool all);
    // The settings of every member that the section carries.
    void copySectionSettings(const TerrainRep& from);
    void copyMembers(const TerrainRep& from);
    int horizonHides(WCoord from, WCoord to, WCoord* horizon) const;

    // The width and height of the rectangle of two corners, in metres, and the span they
    // give: what setExtentFromCorners takes.
    static float measure(const WCoord& low, const WCoord& high, float* w, float* h);
    // The line-of-sight step written: a measured terrain's is the one a reading derives
    // from the corners as written, with their six decimals.
    float sightStepAsRead() const;

    int readView(SectionReader& in, int v, int* globeFlag);
    int readImageMember(SectionReader& in, int v);
    int readElevation(SectionReader& in, int v);
    int readSvg(SectionReader& in, int v);
    void writeSvg(FILE* file) const;
};
