/*
 * Holds one drawing as polylines of points whose x, y and z are in the object's own coordinate
 * mode, and derives everything else from them. For the screen, project passes each point through
 * flatPosition, which turns it into flat metres, and stores the result beside the source
 * coordinates. The bounds are taken from the stored coordinates without that conversion. Neither
 * result is refreshed by an edit, so callers run computeBounds and project again after changing
 * points.
 */
#include "terrain/OsgFrameObject.h"

#include <cmath>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest point line a file can hold: "0 0 0".
constexpr long kMinPointBytes = 6;
constexpr long kMinPolylineBytes = 2;

}  // namespace

OsgFrameObject::OsgFrameObject(const char* text, OsgFrameLayer* owner) : layer(owner)
{
    std::snprintf(name, sizeof name, "%s", text ? text : "");
    minCorner = WCoord(999999999, 999999999, 999999999, 0);
    maxCorner = WCoord(-999999999, -999999999, -999999999, 0);
}

void OsgFrameObject::copyTo(OsgFrameObject& other) const
{
    if (&other != this)
        other = *this;
}

OsgFrameObject* OsgFrameObject::clone() const { return new OsgFrameObject(*this); }

void OsgFrameObject::write(std::FILE* file) const
{
    dbWriteToken(file, name);
    std::fprintf(file, "%d\t%f\t%d\t%f\n", color, width, coordMode, heading);
    origin.write(file);
    std::fprintf(file, "%d\n", static_cast<int>(polylines.size()));
    for (const FramePolyline& line : polylines) {
        std::fprintf(file, "%d\n", static_cast<int>(line.size()));
        for (const FramePoint& p : line)
            std::fprintf(file, "%f\t%f\t%f\n", p.x, p.y, p.z);
    }
}

int OsgFrameObject::read(RecordReader& in, int version)
{
    polylines.clear();
    if (!in.tokenInto(name, sizeof name))
        return 0;
    // Records up to version 100 hold only colour and width on this line and have no origin line.
    // Mode, heading and origin then keep the values the object had, which for a new one means flat
    // coordinates.
    if (version > 100) {
        if (!in.scan(4, "%d\t%f\t%d\t%f", &color, &width, &coordMode, &heading) || !in.coord(origin))
            return 0;
    } else if (!in.scan(2, "%d\t%f", &color, &width)) {
        return 0;
    }
    int lines = 0;
    if (!in.count(lines, kMinPolylineBytes, "polyline"))
        return 0;
    polylines.resize(static_cast<std::size_t>(lines));
    for (FramePolyline& line : polylines) {
        int points = 0;
        // The count is tested against the bytes left before the resize, so a damaged number cannot
        // ask for a huge block: 100 points need at least 600 bytes.
        if (!in.count(points, kMinPointBytes, "point"))
            return 0;
        line.resize(static_cast<std::size_t>(points));
        for (FramePoint& p : line)
            if (!in.scan(3, "%f\t%f\t%f", &p.x, &p.y, &p.z))
                return 0;
    }
    return 1;
}

void OsgFrameObject::computeBounds()
{
    // The corners start inverted, minimum above maximum, so the first point counted sets both.
    // When no polyline has two points they stay inverted, and merging them into the layer's
    // corners changes nothing.
    minCorner = WCoord(999999999, 999999999, 999999999, 0);
    maxCorner = WCoord(-999999999, -999999999, -999999999, 0);
    for (const FramePolyline& line : polylines) {
        if (line.size() < 2)
            continue;
        // The last point is left out.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const FramePoint& p = line[i];
            minCorner.x = std::min(minCorner.x, static_cast<double>(p.x));
            minCorner.y = std::min(minCorner.y, static_cast<double>(p.y));
            minCorner.z = std::min(minCorner.z, static_cast<double>(p.z));
            maxCorner.x = std::max(maxCorner.x, static_cast<double>(p.x));
            maxCorner.y = std::max(maxCorner.y, static_cast<double>(p.y));
            maxCorner.z = std::max(maxCorner.z, static_cast<double>(p.z));
        }
    }
}

void OsgFrameObject::translate(float dx, float dy, float dz)
{
    for (FramePolyline& line : polylines)
        for (FramePoint& p : line)
            p.x += dx, p.y += dy, p.z += dz;
}

// Cuts a polyline wherever two neighbouring points lie further apart than maxLength; the long
// segment itself disappears and no point is lost. With x values 0, 1, 10, 11 and a limit of 5, the
// gap of 9 leaves 0, 1 in place and appends 10, 11 as a new polyline. Every cut leaves at least
// one point on each side, so the pieces keep shrinking and the outer loop ends.
void OsgFrameObject::splitLongSegments(float maxLength)
{
    // Polylines appended here are split in their turn.
    for (std::size_t k = 0; k < polylines.size(); ++k) {
        FramePolyline& line = polylines[k];
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const FramePoint& a = line[i];
            const FramePoint& b = line[i + 1];
            const double d =
                std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) + static_cast<double>(b.y - a.y) * (b.y - a.y) +
                          static_cast<double>(b.z - a.z) * (b.z - a.z));
            if (!(d > maxLength))
                continue;
            FramePolyline rest(line.begin() + static_cast<std::ptrdiff_t>(i + 1), line.end());
            line.resize(i + 1);
            // This may move the vector's storage, after which the reference line is no longer
            // valid. The loop must therefore be left right here; the appended rest is reached
            // later through its index.
            polylines.push_back(std::move(rest));
            break;
        }
    }
}

int OsgFrameObject::flatPosition(const FramePoint& p, WCoord& out) const
{
    switch (coordMode) {
    case kFrameFlat: out = WCoord(p.x, p.y, p.z, 0); return 1;
    case kFrameGeodetic:
        out = WCoord(p.x, p.y, p.z, 2);
        out.convertTo(0);
        return 1;
    case kFrameLocal: {
        // The origin may be stored in another type, so it is first brought to type 2, the geodetic
        // one, to serve as the reference point for fromLocal.
        const WCoord o = origin.convertedTo(2);
        out = WCoord(p.x, p.y, p.z, 0);
        out.fromLocal(Point3d{o.x, o.y, o.z}, heading);
        out.convertTo(0);
        return 1;
    }
    default: return 0;
    }
}

void OsgFrameObject::project(TerrainRep* terrain)
{
    if (!terrain)
        return;
    for (FramePolyline& line : polylines)
        for (FramePoint& p : line) {
            WCoord w;
            // In a mode that is not drawn, the point keeps its former screen position.
            if (!flatPosition(p, w))
                continue;
            const Coord3D s = terrain->worldToScreen(w);
            p.sx = s.x, p.sy = s.y, p.sz = s.z;
        }
}
