#include "terrain/CoastLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dbmodel/GlView.h"
#include "foundation/Color.h"
#include "foundation/Geometry2D.h"
#include "foundation/NumberFormat.h"
#include "terrain/LayerFile.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr long kPointBytes = 4;  // "0\t0\n"
constexpr float kPickPixels = 5;

// A latitude as a text that reads back to itself. Read, it becomes flat metres, and
// degrees again at the next save; the flat offset that round trip adds and takes away
// moves a latitude of billions of degrees by a sixth decimal, so the next save differed.
// Such a latitude is written as the text the round trip settles on (one more turn of it
// has been enough); a latitude of the earth's range is its own text and is written as it
// is, without the round trips' cost at every point of a save.
double settledLatitude(double latitude)
{
    if (!(std::fabs(latitude) > 90))
        return latitude;
    constexpr int kRounds = 4;
    char text[400];  // "%f" of the largest double
    char back[400];
    for (int round = 0; round < kRounds; ++round) {
        std::snprintf(text, sizeof text, "%f", latitude);
        const double written = std::strtod(text, nullptr);
        WCoord read(written, 0, 0, 2);
        convertCoastPoint(read, 0);
        convertCoastPoint(read, 2);
        std::snprintf(back, sizeof back, "%f", read.x);
        if (std::strcmp(text, back) == 0)
            return written;
        latitude = read.x;
    }
    return latitude;
}

}  // namespace

int CoastLine::read(SectionReader& in, int version)
{
    points.clear();
    coordType = 2;
    if (version > 0) {
        in.scan(3, "%d\t%d\t%d\n", &lineWidth, &colourCode, &extraCode);
    } else {
        lineWidth = 1;
        colourCode = kOldColour;
    }
    colorToFloats(colourCode, &colour[0], &colour[1], &colour[2]);
    int n = -1;
    in.scan(1, "%d\n", &n);
    if (!countFits(in, n, kPointBytes))
        return 0;
    points.resize(static_cast<std::size_t>(n));
    for (CoastPoint& p : points)
        if (!in.scan(2, "%lf\t%lf\n", &p.x, &p.y))
            return 0;
    if (version > 101) {
        in.coord(boundsMin);
        in.coord(boundsMax);
    } else {
        in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &boundsMin.x, &boundsMin.y, &boundsMax.x, &boundsMax.y);
        boundsMin.ctype = boundsMax.ctype = 2;
    }
    return in.ok();
}

void CoastLine::write(FILE* file, int step) const
{
    const int size = static_cast<int>(points.size());
    int s = step < 1 ? 1 : step;
    int n = size / s;
    if (n <= 2 && size >= 3) {
        s = size / 3;
        n = 3;
    }
    std::fprintf(file, "%d\t%d\t%d\n", lineWidth, colourCode, extraCode);
    std::fprintf(file, "%d\n", n);
    for (int i = 0; i < n; ++i) {
        const CoastPoint& p = points[static_cast<std::size_t>(i == n - 1 ? size - 1 : i * s)];
        const double latitude = coordType == 2 ? settledLatitude(p.x) : p.x;
        std::fprintf(file, "%f\t%f\n", unsignedZeroF(latitude), unsignedZeroF(p.y));
    }
    writeCoastCoord(file, boundsMin);
    writeCoastCoord(file, boundsMax);
}

std::unique_ptr<CoastLine> CoastLine::clone() const
{
    auto copy = std::make_unique<CoastLine>();
    copyTo(*copy);
    return copy;
}

void CoastLine::copyTo(CoastLine& other) const
{
    if (&other != this)
        other = *this;
}

void CoastLine::setColour(std::int32_t code)
{
    colourCode = code;
    colorToFloats(code, &colour[0], &colour[1], &colour[2]);
}

void convertCoastPoint(WCoord& point, int type)
{
    // A point of another type, or flat beyond half a turn east or west, reaches flat
    // metres through degrees, as saving it and reading it back take it: its longitude
    // comes within one turn on the way.
    static const double halfTurn = WCoord(0, 180, 0, 2).convertedTo(0).x;
    const bool farRound = point.ctype == 0 && std::isfinite(point.x) && std::fabs(point.x) > halfTurn;
    if (type == 0 && (point.ctype == 1 || point.ctype == 3 || farRound))
        point.convertTo(2);
    if (point.ctype == 2 && type != 2)
        point.y = WCoord::withinOneTurn(point.y);
    point.convertTo(type);
    // Flat metres far round the earth become a longitude beyond a turn.
    if (point.ctype == 2)
        point.y = WCoord::withinOneTurn(point.y);
}

void writeCoastCoord(FILE* file, const WCoord& point)
{
    WCoord written = point;
    written.x = unsignedZeroF(point.ctype == 2 ? settledLatitude(point.x) : point.x);
    written.y = unsignedZeroF(point.y);
    written.write(file);
}

void CoastLine::toGeodetic() { convertTo(2); }

void CoastLine::toFlat() { convertTo(0); }

void CoastLine::convertTo(int type)
{
    if (coordType == type)
        return;
    for (CoastPoint& p : points) {
        WCoord c(p.x, p.y, 0, coordType);
        convertCoastPoint(c, type);
        p.x = c.x;
        p.y = c.y;
    }
    convertCoastPoint(boundsMin, type);
    convertCoastPoint(boundsMax, type);
    coordType = type;
}

int CoastLine::isOutside(const WCoord& point, const WCoord& a, const WCoord& b) const
{
    return point.convertedTo(coordType).inBox(a, b) ? 0 : 1;
}

void CoastLine::project()
{
    if (!terrain)
        return;
    for (CoastPoint& p : points) {
        const Coord3D s = terrain->worldToScreen(p.x, p.y, 0);
        p.screenX = s.x;
        p.screenY = s.y;
    }
}

int CoastLine::pick(float sx, float sy)
{
    if (!terrain)
        return 0;
    WCoord at(0, 0, 0, 0);
    terrain->screenToWorld2D(sx, sy, &at.x, &at.y);
    if (coordType == 2)
        at.flatToGeo();
    if (!at.inBox(boundsMin, boundsMax))
        return 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CoastPoint& a = points[i - 1];
        const CoastPoint& b = points[i];
        if (geoDistPointSegment(sx, sy, a.screenX, a.screenY, b.screenX, b.screenY) < kPickPixels) {
            selected = 1;
            return 1;
        }
    }
    return 0;
}

void CoastLine::draw(GlView& view, int step) const
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    const std::size_t s = step < 1 ? 1 : static_cast<std::size_t>(step);
    view.lineWidth = static_cast<float>(lineWidth);
    view.colorR = colour[0];
    view.colorG = colour[1];
    view.colorB = colour[2];
    std::size_t i = 0;
    bool drew = false;
    for (; i + s < n; i += s) {
        view.drawLine(points[i].screenX, points[i].screenY, points[i + s].screenX, points[i + s].screenY);
        drew = true;
    }
    // Thinned, the line still reaches its last point.
    if (s >= 2 && drew)
        view.drawLine(points[i].screenX, points[i].screenY, points[n - 1].screenX, points[n - 1].screenY);
}

void CoastLine::boundsFromPoints()
{
    if (points.empty())
        return;
    boundsMin = WCoord(points[0].x, points[0].y, 0, coordType);
    boundsMax = boundsMin;
    for (const CoastPoint& p : points) {
        boundsMin.x = std::min(boundsMin.x, p.x);
        boundsMin.y = std::min(boundsMin.y, p.y);
        boundsMax.x = std::max(boundsMax.x, p.x);
        boundsMax.y = std::max(boundsMax.y, p.y);
    }
}
