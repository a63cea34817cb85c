// The map view transform of a terrain: world to screen and back, extent, corners, zoom,
// slider pans, the latitude factors of geographic views and the globe frame. Factors are
// formed in single precision and the products taken in double, as the drawings of every
// layer and feature expect.
#include <algorithm>
#include <cmath>

#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "foundation/Random.h"
#include "terrain/TerrainRep.h"

namespace {

// Metres round the equator, the distance in x after which a map view repeats.
constexpr double kEarthCircumference = 40075016.0;
constexpr double kDegToRad = 0.017453292519943295;

// Without map settings this is false, so the callers here then take their geographic branch.
bool planar() { return TerrainRep::mapSettings && !TerrainRep::mapSettings->geographic; }

// A uniform draw of 0..n-1 from the 15-bit generator (n at most 32768).
int drawBelow(int n)
{
    // Drawing again keeps the values even, where a remainder would favour the low ones. With n =
    // 32001, the 767 values from 32001 to 32767 are thrown away. n must be at least 1, or the loop
    // never ends.
    int r;
    do {
        r = randNext();
    } while (r >= n);
    return r;
}

}  // namespace

// World to screen --------------------------------------------------------------------------

Coord2D TerrainRep::toScreen(double x, double y)
{
    double rx = x, ry = y;
    // The turn is made about the centre in world coordinates, before scaling, so screenToWorld2D
    // has to undo it last.
    if (rotation != 0)
        centre.rotateXY(rotation, x, y, rx, ry);
    // With zoom 0.01, scale 2, centre.x 1000 and an offset sum of 400, x = 6000 gives 0.02 * 5000
    // + 400 = 500. In y the product also takes yFactor.
    const float f = zoom * scale;
    Coord2D out;
    if (wrapX)
        out.x = screenX(rx);
    else
        out.x = static_cast<float>(static_cast<double>(f) * (rx - centre.x) + static_cast<double>(offsetXSum()));
    out.y = static_cast<float>(static_cast<double>(f) * (ry - centre.y) * static_cast<double>(yFactor) +
                               static_cast<double>(offsetYSum()));
    return out;
}

void TerrainRep::toScreenXY(double x, double y, float* sx, float* sy)
{
    const Coord2D p = toScreen(x, y);
    if (sx)
        *sx = p.x;
    if (sy)
        *sy = p.y;
}

Coord3D TerrainRep::toScreen3D(const Coord3D& point)
{
    const Coord2D p = toScreen(point.x, point.y);
    return Coord3D{p.x, p.y, zoom * scale * point.z * verticalFactor};
}

// Differs from toScreen3D in taking z as a double and rounding the product once at the end. Height
// has neither centre nor offset: only the scale factors apply.
Coord3D TerrainRep::worldToScreen(double x, double y, double z)
{
    const Coord2D p = toScreen(x, y);
    const float f = zoom * scale;
    return Coord3D{p.x, p.y, static_cast<float>(static_cast<double>(f) * z * static_cast<double>(verticalFactor))};
}

// Expects an x that is already rotated, as toScreen passes it. On a map view x = -1000 is placed
// as 40074016; without a view nothing is shifted.
float TerrainRep::screenX(double x)
{
    // Negative x are taken round the Earth on a map view; the globe has no seam.
    if (x < 0 && view && view->mode != 2)
        x += kEarthCircumference;
    const float f = zoom * scale;
    return static_cast<float>(static_cast<double>(f) * (x - centre.x) + static_cast<double>(offsetXSum()));
}

// Screen to world --------------------------------------------------------------------------

void TerrainRep::screenToWorld2D(float sx, float sy, double* x, double* y)
{
    // Undoes toScreen in reverse order: offset, factors, centre, then rotation. scale, zoom and
    // yFactor must not be zero. The shift made by screenX is not taken back, so a point drawn from
    // x = -1000 comes back as 40074016.
    double wx = static_cast<double>((sx - offsetXSum()) / (scale * zoom)) + centre.x;
    double wy = static_cast<double>((sy - offsetYSum()) / (scale * zoom * yFactor)) + centre.y;
    if (rotation != 0) {
        double rx = wx, ry = wy;
        centre.rotateXY(-rotation, wx, wy, rx, ry);
        wx = rx;
        wy = ry;
    }
    if (x)
        *x = wx;
    if (y)
        *y = wy;
}

WCoord TerrainRep::screenToWorld(int sx, int sy, int sz)
{
    WCoord out;
    screenToWorld2D(static_cast<float>(sx), static_cast<float>(sy), &out.x, &out.y);
    out.z = static_cast<double>(sz) / static_cast<double>(zoom * scale * verticalFactor);
    return out;
}

// Scale and zoom ---------------------------------------------------------------------------

float TerrainRep::getScale() { return view && view->mode != 0 ? view->scale : scale; }

// The floor of 0.01 keeps scale above zero, since screenToWorld2D and the pan methods divide by
// it. The view receives the limited value, so both stay equal.
void TerrainRep::setScale(float value, GlView* glView)
{
    scale = std::max(value, 0.01f);
    if (glView)
        glView->scale = scale;
}

// The step is added, not multiplied: from scale 0.5 a delta of -1 ends at the floor of 0.01.
void TerrainRep::zoomBy(float delta, GlView* glView) { setScale(scale + delta, glView); }

void TerrainRep::setSize(int w, int h)
{
    AppWindow::setSize(w, h);
    updateZoom();
}

void TerrainRep::updateZoom()
{
    // span is 1.1 times the longer side, so at scale 1 that side takes about 91 percent of
    // maxSize. With maxSize 1100 and a side of 10000, span is 11000, zoom 0.1 and the side 1000
    // pixels. A zero span keeps the former zoom.
    if (span != 0)
        zoom = static_cast<float>(maxSize) / span;
}

// Maps v = -100 to the low corner, 0 to the middle and 100 to the high corner. With corners 5000
// either side of the centre and zoom 0.1, v = 50 gives 250 and v = 100 gives 500. The scale
// cancels out, and v is not limited, so larger values run past the corners.
void TerrainRep::setPanY(float v)
{
    const float lo = static_cast<float>(minCorner.y - centre.y) / scale;
    const float hi = static_cast<float>(maxCorner.y - centre.y) / scale;
    scrollY = ((hi - lo) * v + 100 * hi + 100 * lo) / 200 * scale * zoom;
}

void TerrainRep::setPanX(float v)
{
    const float lo = static_cast<float>(minCorner.x - centre.x) / scale;
    const float hi = static_cast<float>(maxCorner.x - centre.x) / scale;
    // Same mapping as setPanY with the sign turned: v = 100 gives -500 for the same numbers.
    scrollX = -(((hi - lo) * v + 100 * hi + 100 * lo) / 200 * scale * zoom);
}

// Centre, extent and corners ---------------------------------------------------------------

void TerrainRep::setCentre(WCoord& point)
{
    // A geographic point is converted in place, so the caller's object changes; the const overload
    // passes a copy to avoid that.
    if (point.ctype == 2)
        point.convertTo(0);
    centre.x = point.x;
    centre.y = point.y;
    centre.z = point.z;
    // width and height stay, and the corners move with the centre. They are worked out from
    // centre, so it has to be set first.
    setCornersFromExtent();
    syncGlobe();
}

void TerrainRep::setCentre(const WCoord& point)
{
    WCoord copy = point;
    setCentre(copy);
}

// The corners follow the new size, but span and zoom keep their values, unlike in setCorners.
void TerrainRep::setExtent(double w, double h)
{
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    setCornersFromExtent();
}

void TerrainRep::setCornersFromExtent()
{
    const double hw = width / 2.0, hh = height / 2.0;
    // A planar map adds the half sizes to the coordinates directly; otherwise they are laid off as
    // metres from the centre.
    if (planar()) {
        maxCorner = *centre.offsetXY(hw, hh);
        minCorner = *centre.offsetXY(-hw, -hh);
    } else {
        maxCorner = *centre.offsetMetres(hw, hh);
        minCorner = *centre.offsetMetres(-hw, -hh);
    }
    // The corners are kept in type 0, the type cornerPoints gives them and the screen methods read
    // without converting.
    maxCorner.convertTo(0);
    minCorner.convertTo(0);
}

// Puts the arguments in order in place, so the caller's corners may come back swapped. syncGlobe
// is not called, so yFactor keeps its value.
void TerrainRep::setCorners(WCoord& low, WCoord& high)
{
    if (low.x > high.x)
        std::swap(low.x, high.x);
    if (low.y > high.y)
        std::swap(low.y, high.y);
    // Two geographic corners get an interpolated midpoint, converted afterwards, because averaging
    // their converted coordinates would not give the same point. Otherwise the plain mean serves:
    // x of 100 and 300 gives 200.
    if (low.ctype == 2 && high.ctype == 2) {
        WCoord mid = *low.interpolateGeo(high, 0.5);
        mid.convertTo(0);
        centre.x = mid.x;
        centre.y = mid.y;
        centre.z = mid.z;
        minCorner = low.convertedTo(0);
        maxCorner = high.convertedTo(0);
    } else {
        centre.x = (low.x + high.x) / 2;
        centre.y = (low.y + high.y) / 2;
        centre.z = (low.z + high.z) / 2;
        minCorner = low;
        maxCorner = high;
    }
    setExtentFromCorners();
}

void TerrainRep::setExtentFromCorners()
{
    span = measure(minCorner, maxCorner, &width, &height);
    sightStep = span / 100;
    // Equal corners can make span zero; zoom then stays as it was instead of becoming infinite.
    if (span != 0)
        zoom = static_cast<float>(maxSize) / span;
}

// Writes the sides through w and h, which must not be null, and returns the longer one with a
// tenth added as margin: 3000 by 2000 gives 3300.
float TerrainRep::measure(const WCoord& low, const WCoord& high, float* w, float* h)
{
    // The four edges as points: bottom from the low corner east, left from it north.
    WCoord bottomEnd = low;
    bottomEnd.x = high.x;
    WCoord topStart = low;
    topStart.y = high.y;
    auto geoLength = [](const WCoord& a, const WCoord& b) { return a.convertedTo(2).geoDistanceTo(b.convertedTo(2)); };
    if (!planar()) {
        // Lengths along the two horizontal edges differ with latitude, so the width is the mean of
        // both. The height is taken from the left edge alone. The high corner is brought to low's
        // type because the other edge points are built in it.
        const WCoord topEnd = high.convertedTo(low.ctype);
        *w = static_cast<float>((geoLength(low, bottomEnd) + geoLength(topStart, topEnd)) / 2);
        *h = static_cast<float>(geoLength(low, topStart));
    } else if (low.ctype == 2) {
        *w = static_cast<float>(geoLength(low, bottomEnd));
        *h = static_cast<float>(geoLength(low, topStart));
    } else {
        *w = static_cast<float>(std::fabs(high.x - low.x));
        *h = static_cast<float>(std::fabs(high.y - low.y));
    }
    return static_cast<float>(static_cast<double>(std::max(*w, *h)) * 1.1);
}

void TerrainRep::fitToLayers(int withEntities)
{
    // The box starts inside out, so the first point widened sets both its ends.
    WCoord low(999999999, 999999999, 0, 2);
    WCoord high(-999999999, -999999999, 0, 2);
    int found = 0;
    auto widen = [&](const WCoord& point) {
        // Layers may hold bounds in different types, so each point is made geographic before it is
        // compared.
        const WCoord g = point.convertedTo(2);
        low.x = std::min(low.x, g.x);
        low.y = std::min(low.y, g.y);
        high.x = std::max(high.x, g.x);
        high.y = std::max(high.y, g.y);
        found = 1;
    };
    // A layer without data is passed over, since its unset bounds would otherwise pull the box
    // out. The hidden setting plays no part here.
    auto bounds = [&](int has, const WCoord& a, const WCoord& b) {
        if (has) {
            widen(a);
            widen(b);
        }
    };
    bounds(map.hasData(), map.minBound, map.maxBound);
    bounds(tiles.hasData(), tiles.southWest, tiles.northEast);
    bounds(svg.hasData(), svg.minBound, svg.maxBound);
    bounds(elev.hasData(), elev.minCorner, elev.maxCorner);
    bounds(coast.hasData(), coast.boundsMin, coast.boundsMax);
    bounds(arcInfo.hasData(), arcInfo.boundsMin, arcInfo.boundsMax);
    bounds(openFlt.hasData(), openFlt.minCorner, openFlt.maxCorner);
    bounds(navChart.hasData(), navChart.boundsMin, navChart.boundsMax);
    bounds(wFrame.hasData(), wFrame.minCorner, wFrame.maxCorner);
    bounds(osgFrame.hasData(), osgFrame.minCorner, osgFrame.maxCorner);
    // An entity counts as a single point, without its size; empty entries and entities without a
    // placement are skipped.
    if (withEntities && scenario)
        for (int i = 0; i < scenario->entities.count; ++i)
            if (const EntRep* e = scenario->entities.items[i]; e && e->placement)
                widen(WCoord(e->placement->x(), e->placement->y(), e->placement->z(), 0));
    // Nothing to fit around: the start box would become the terrain.
    if (!found)
        return;
    // Same midpoint and conversion as the geographic case of setCorners. centre and corners must
    // be in type 0 before setExtentFromCorners measures them.
    WCoord mid = *low.interpolateGeo(high, 0.5);
    mid.convertTo(0);
    centre.x = mid.x;
    centre.y = mid.y;
    centre.z = mid.z;
    minCorner = low.convertedTo(0);
    maxCorner = high.convertedTo(0);
    setExtentFromCorners();
}

// Geographic factors -----------------------------------------------------------------------

void TerrainRep::syncGlobe()
{
    if (!mapSettings)
        return;
    setGeoCentre(centre);
}

void TerrainRep::setGeoCentre(const WCoord& point)
{
    if (!mapSettings)
        return;
    // wrapX follows the settings on each call, while geoCentre is refreshed only when one of the
    // two options below asks for it.
    wrapX = mapSettings->wrapX;
    if (mapSettings->trackCentre || mapSettings->stretchY) {
        geoCentre = point.convertedTo(2);
        // Has to come after geoCentre is set, because the factor is formed from its latitude.
        updateYFactor();
    }
}

void TerrainRep::updateYFactor()
{
    if (mapSettings && mapSettings->stretchY && mapSettings->geographic) {
        // x of a type 2 point is the latitude in degrees. 1/cos grows without limit towards the
        // poles, so the latitude stops at 70: 60 degrees gives 2, and anything from 70 up about
        // 2.92.
        const float lat = std::clamp(static_cast<float>(geoCentre.x), -70.0f, 70.0f);
        yFactor = static_cast<float>(1.0 / std::cos(lat * kDegToRad));
    } else {
        yFactor = 1.0f;
    }
}

// Returns the factor by which toScreen multiplies a world distance, so the value rises as the view
// zooms in. Geographic views divide it by the cosine of the latitude: 0.1 becomes 0.2 at 60
// degrees. The latitude is not limited here as it is in updateYFactor.
float TerrainRep::metresPerPixelAt(const WCoord& point)
{
    const float f = scale * zoom;
    if (planar())
        return f;
    return static_cast<float>(f / std::cos(point.getLat() * kDegToRad));
}

// The coordinates are taken as type 0.
float TerrainRep::metresPerPixelAt(double x, double y) { return metresPerPixelAt(WCoord(x, y, 0, 0)); }

float TerrainRep::metresPerPixelAtScreen(float sx, float sy)
{
    WCoord p;
    screenToWorld2D(sx, sy, &p.x, &p.y);
    return metresPerPixelAt(p);
}

// Small operations -------------------------------------------------------------------------

int TerrainRep::isOnScreen(double x, double y)
{
    const Coord2D p = toScreen(x, y);
    // The window's edges count as on screen, unlike the terrain's edges in contains.
    return p.x >= 0 && p.x <= windowWidth() && p.y >= 0 && p.y <= windowHeight() ? 1 : 0;
}

int TerrainRep::contains(const WCoord& point) const
{
    const WCoord p = point.ctype == minCorner.ctype ? point : point.convertedTo(minCorner.ctype);
    // All four comparisons are strict, so a point exactly on an edge is outside.
    return minCorner.x < p.x && p.x < maxCorner.x && minCorner.y < p.y && p.y < maxCorner.y ? 1 : 0;
}

// Compares raw coordinates, so low and high must be in the type of the terrain's corners and
// already in order. Boxes that only touch do not overlap.
int TerrainRep::overlaps(const WCoord& low, const WCoord& high) const
{
    return maxCorner.x > low.x && maxCorner.y > low.y && high.x > minCorner.x && high.y > minCorner.y ? 1 : 0;
}

Coord3D TerrainRep::screenCentre() const
{
    return Coord3D{static_cast<float>(windowWidth() * 0.5), static_cast<float>(windowHeight() * 0.5), 0};
}

// The corners pass through single precision first: beyond 16777216 a coordinate is rounded to a
// multiple of 2 or coarser before it is transformed.
void TerrainRep::cornersToScreen(Coord2D* out1, Coord2D* out2)
{
    if (out1)
        *out1 = toScreen(static_cast<float>(minCorner.x), static_cast<float>(minCorner.y));
    if (out2)
        *out2 = toScreen(static_cast<float>(maxCorner.x), static_cast<float>(maxCorner.y));
}

void TerrainRep::cornersTo3D(Coord3D* out1, Coord3D* out2)
{
    // Turned back first, so that they come out unrotated.
    double x1 = minCorner.x, y1 = minCorner.y, x2 = maxCorner.x, y2 = maxCorner.y;
    // toScreen3D turns each point by rotation, which cancels this opposite turn.
    if (rotation != 0) {
        centre.rotateXY(-rotation, minCorner.x, minCorner.y, x1, y1);
        centre.rotateXY(-rotation, maxCorner.x, maxCorner.y, x2, y2);
    }
    if (out1)
        *out1 = toScreen3D(Coord3D{static_cast<float>(x1), static_cast<float>(y1), 0});
    if (out2)
        *out2 = toScreen3D(Coord3D{static_cast<float>(x2), static_cast<float>(y2), 0});
}

void TerrainRep::cornersXY(Coord2D* out1, Coord2D* out2) const
{
    if (out1)
        *out1 = Coord2D{static_cast<float>(minCorner.x), static_cast<float>(minCorner.y)};
    if (out2)
        *out2 = Coord2D{static_cast<float>(maxCorner.x), static_cast<float>(maxCorner.y)};
}

// The order is two diagonal pairs, not a walk round the edge; an outline has to take them as 0, 2,
// 1, 3. Each point has the centre's height.
void TerrainRep::cornerPoints(WCoord out[4]) const
{
    out[0] = WCoord(minCorner.x, minCorner.y, centre.z, 0);
    out[1] = WCoord(maxCorner.x, maxCorner.y, centre.z, 0);
    out[2] = WCoord(minCorner.x, maxCorner.y, centre.z, 0);
    out[3] = WCoord(maxCorner.x, minCorner.y, centre.z, 0);
}

float TerrainRep::viewScaleForRect(const int rect[4])
{
    double x1, y1, x2, y2;
    screenToWorld2D(static_cast<float>(rect[0]), static_cast<float>(rect[1]), &x1, &y1);
    screenToWorld2D(static_cast<float>(rect[2]), static_cast<float>(rect[3]), &x2, &y2);
    const double dx = x2 - x1, dy = y2 - y1;
    // The larger ratio wins: a terrain 10000 by 10000 and a rectangle covering 2500 by 5000 give
    // max(4, 2) = 4. The small addend avoids a division by zero for an empty rectangle, which
    // yields a huge scale instead.
    return static_cast<float>(std::max(width / std::fabs(dx + 1e-7), height / std::fabs(dy + 1e-7)));
}

WCoord TerrainRep::randomPoint() const
{
    // Draws of 0..32000 divided by 32000 reach both edges. With width 10000 and centre.x 1000, r1
    // = 8000 gives 2500 - 5000 + 1000 = -1500. Separate declarators fix the order of the draws, so
    // the same generator state gives the same point.
    const double r1 = drawBelow(32001), r2 = drawBelow(32001);
    return WCoord(r1 / 32000 * width - width / 2.0 + centre.x, r2 / 32000 * height - height / 2.0 + centre.y, centre.z,
                  0);
}

// Globe frame ------------------------------------------------------------------------------

WCoord TerrainRep::localToWorld(const WCoord& point, int withOrigin)
{
    WCoord p = point;
    if (withOrigin && database && database->globe) {
        const WCoord origin = database->globe->globeOrigin();
        // The origin is added in the point's own kind of coordinates, degrees to degrees or flat
        // to flat, and so before the conversion to type 1.
        if (p.ctype == 2) {
            p.x += origin.x;
            p.y += origin.y;
            p.z += origin.z;
        } else {
            const WCoord flat = origin.convertedTo(0);
            p.x += flat.x;
            p.y += flat.y;
            p.z += flat.z;
        }
    }
    p.convertTo(1);
    // The result is still marked type 1 but holds thousandths; it must be multiplied by 1000
    // before another conversion, as worldToLocal does.
    p.x /= 1000;
    p.y /= 1000;
    p.z /= 1000;
    return p;
}

WCoord TerrainRep::localToWorld(const Coord3D& point, int withOrigin)
{
    return localToWorld(WCoord(point.x, point.y, point.z, 0), withOrigin);
}

// Reverses localToWorld step by step: scale up, convert, then subtract the origin. The answer is
// in type 0 even if the point began as geographic, and withOrigin must match the earlier call to
// get the same place back.
WCoord TerrainRep::worldToLocal(const WCoord& point, int withOrigin)
{
    WCoord p(point.x * 1000, point.y * 1000, point.z * 1000, 1);
    p.convertTo(0);
    if (withOrigin && database && database->globe) {
        const WCoord flat = database->globe->globeOrigin().convertedTo(0);
        p.x -= flat.x;
        p.y -= flat.y;
        p.z -= flat.z;
    }
    return p;
}
